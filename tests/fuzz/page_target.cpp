// What a page from the network brings: its markup, laid out at two widths,
// painted and tapped, with the pictures it shows. The input is the page,
// then, after a line "--picture--", the bytes of every picture it asks for.
#include <cstdint>
#include <string>
#include <string_view>

#include "gpu_driver.hpp"
#include "platform/offscreen.hpp"
#include "platform/web_page.hpp"

namespace {

// One window and one page for the whole run, as a web view keeps its page
// from one address to the next: opening them for each input would be most
// of the time. Each input is another address, so nothing of the last one's
// pictures is kept.
struct Target {
    [[maybe_unused]] bool prepared = tam::fuzz::prepare();
    tam::platform::OffscreenPlatform screen{400, 240};
    std::string picture;
    tam::platform::WebPage page{screen.window().sdlRenderer(),
                                1.5F,
                                {.resource = [this](const std::string& /*url*/, bool isPicture) -> const std::string* {
                                     return isPicture ? &picture : nullptr;
                                 },
                                 .link = [](const std::string& /*url*/) {}}};
    long long serial = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Target t;
    const std::string_view input(reinterpret_cast<const char*>(data), size);  // NOLINT(*-reinterpret-cast)
    constexpr std::string_view cut = "\n--picture--\n";
    const auto at = input.find(cut);
    t.picture = at == std::string_view::npos ? std::string() : std::string(input.substr(at + cut.size()));
    const std::string base = "https://maker.test/" + std::to_string(++t.serial) + "/index.html";
    if (!t.page.setHtml(std::string(input.substr(0, at)), base)) {
        return 0;
    }
    t.page.layout(400, 240);
    t.page.paint();
    t.page.tap(20, 20);
    t.page.tap(200, 100);
    (void)t.page.anchorTop("end");
    t.page.layout(97, 50);
    t.page.paint();
    return 0;
}

// What a page from the network brings: its markup, laid out at two widths,
// painted and tapped, with the pictures it shows. The input is the page,
// then, after a line "--picture--", the bytes of every picture it asks for.
#include <cstdint>
#include <string>
#include <string_view>

#include "gpu_driver.hpp"
#include "platform/offscreen.hpp"
#include "platform/web_page.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One window for the whole run: opening one an input would be most of the time.
    [[maybe_unused]] static const bool driverKept = tam::fuzz::prepare();
    static tam::platform::OffscreenPlatform screen(400, 240);
    const std::string_view input(reinterpret_cast<const char*>(data), size);  // NOLINT(*-reinterpret-cast)
    constexpr std::string_view cut = "\n--picture--\n";
    const auto at = input.find(cut);
    const std::string html(input.substr(0, at));
    const std::string picture(at == std::string_view::npos ? std::string_view() : input.substr(at + cut.size()));
    tam::platform::WebPage page(screen.window().sdlRenderer(), 1.5F,
                                {.resource = [&](const std::string& /*url*/, bool isPicture) -> const std::string* {
                                     return isPicture ? &picture : nullptr;
                                 },
                                 .link = [](const std::string& /*url*/) {}});
    if (!page.setHtml(html, "https://maker.test/more-apps/index.html")) {
        return 0;
    }
    page.layout(400, 240);
    page.paint();
    page.tap(20, 20);
    page.tap(200, 100);
    (void)page.anchorTop("end");
    page.layout(97, 50);
    page.paint();
    return 0;
}

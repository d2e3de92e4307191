// A picture from the network, as a page shows it: in an <img> and as a
// background, its size read from its header before anything is decoded.
#include <cstdint>
#include <string>

#include "engine/web.hpp"
#include "gpu_driver.hpp"
#include "platform/offscreen.hpp"
#include "platform/web_page.hpp"

namespace {

// One window and one page for the whole run; each input is another address.
struct Target {
    [[maybe_unused]] bool prepared = tam::fuzz::prepare();
    tam::platform::OffscreenPlatform screen{200, 120};
    std::string picture;
    tam::platform::WebPage page{screen.window().sdlRenderer(),
                                1,
                                {.resource = [this](const std::string& /*url*/, bool isPicture) -> const std::string* {
                                    return isPicture ? &picture : nullptr;
                                }}};
    long long serial = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Target t;
    t.picture.assign(reinterpret_cast<const char*>(data), size);  // NOLINT(*-reinterpret-cast)
    (void)tam::engine::readPictureHeader(t.picture);
    (void)tam::engine::pictureChunksFit(t.picture);
    t.page.setHtml(
        R"(<img src="a.png"><img src="b.png" width=7><div style="background-image:url(c.png);height:30px">x</div>)",
        "https://maker.test/" + std::to_string(++t.serial) + "/");
    t.page.layout(200, 120);
    t.page.paint();
    return 0;
}

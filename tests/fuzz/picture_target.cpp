// A picture from the network, as a page shows it: in an <img> and as a
// background, its size read from its header before anything is decoded.
#include <cstdint>
#include <string>

#include "engine/web.hpp"
#include "gpu_driver.hpp"
#include "platform/offscreen.hpp"
#include "platform/web_page.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    [[maybe_unused]] static const bool driverKept = tam::fuzz::prepare();
    static tam::platform::OffscreenPlatform screen(200, 120);
    const std::string picture(reinterpret_cast<const char*>(data), size);  // NOLINT(*-reinterpret-cast)
    (void)tam::engine::readPictureHeader(picture);
    tam::platform::WebPage page(screen.window().sdlRenderer(), 1,
                                {.resource = [&](const std::string& /*url*/, bool isPicture) -> const std::string* {
                                    return isPicture ? &picture : nullptr;
                                }});
    page.setHtml(
        R"(<img src="a.png"><img src="b.png" width=7><div style="background-image:url(c.png);height:30px">x</div>)",
        "https://maker.test/");
    page.layout(200, 120);
    page.paint();
    return 0;
}

// The banner's information file as the network brings it, and the
// addresses it gives, through every check the app makes of them.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/web.hpp"
#include "navigation/menus/more_apps_banner.hpp"
#include "toolkit/network.hpp"

// Reads the input as an information file once for each of three store names, then sends the
// addresses found through the engine's address functions. Results are thrown away, since only a
// crash, a sanitizer report or a hang counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);  // NOLINT(*-reinterpret-cast)
    for (const char* store : {"ios", "googleplay", "amazon"}) {
        const auto info = tam::navigation::readAppInfo(body, store);
        for (const auto* url : {&info.icon, &info.moreAppsUrl}) {
            if (!*url) {
                continue;
            }
            const std::string& u = **url;
            (void)tam::engine::parseUrl(u);
            // Stamping and site settings are tried only on allowed addresses; parseUrl above must
            // withstand any text.
            if (tam::engine::isAllowedUrl(u)) {
                (void)tam::engine::withTimeStamp(u, 1767000000);
                (void)tam::engine::mayLoadFrom(u, tam::engine::resolveUrl(u, "../icon.png"));
                tam::toolkit::NetworkSettings settings;
                settings.forSite(u);
            }
        }
        // The icon may be relative, so it is resolved against the page unchecked.
        if (info.icon && info.moreAppsUrl) {
            (void)tam::engine::resolveUrl(*info.moreAppsUrl, *info.icon);
        }
    }
    return 0;
}

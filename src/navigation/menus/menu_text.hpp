/*
 * Chooses the connection messages by language and turns a text with newlines into a group of grey
 * lines, stacked evenly around the group's origin.
 */
#pragma once
// The menus' short grey messages: lines centred under each other, and the
// wording by language.

#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "navigation/store.hpp"

namespace tam::navigation {

inline constexpr float messageSize = 19;
inline constexpr float messageGrey = 0.3F;

struct ConnectionTexts {
    std::string offline;
    std::string checking;
};

[[nodiscard]] inline ConnectionTexts connectionTexts(Language language)
{
    // Every language other than Swedish gets the English wording.
    if (language == Language::swedish) {
        return {"Ingen internet-anslutning.", "Internetanslutning krävs. Kontrollerar..."};
    }
    return {"This page can't be displayed because\nyour device appears to be offline.\nPlease check your internet "
            "connection and try again.",
            "Internet connection required. Checking..."};
}

// A group of centred lines, its origin at the middle of the block.
[[nodiscard]] inline std::shared_ptr<engine::Group> messageBlock(engine::Engine& engine, std::string_view text)
{
    auto group = engine.newGroup();
    std::size_t start = 0;
    float y = 0;
    // The <= lets an empty text still give one empty line, and a closing newline an empty last
    // one.
    while (start <= text.size()) {
        // On the last line find returns npos, which is cut to the text's size. Without that, end +
        // 1 would wrap to 0 and the loop would start over for ever.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        auto line = engine.newText(std::string(text.substr(start, end - start)), "Andika", messageSize);
        line->setFillColor(messageGrey, messageGrey, messageGrey);
        line->y = y;
        y += messageSize * 1.35F;
        group->insert(line);
        start = end + 1;
    }
    // y has gone one line too far, so one step comes off before halving. Three lines end with y at
    // 76.95 and shift by 25.65, which puts them at -25.65, 0 and 25.65.
    const float shift = (y - messageSize * 1.35F) / 2;
    for (const auto& line : group->children()) {
        line->y -= shift;
    }
    return group;
}

}  // namespace tam::navigation

#pragma once
// The theme park's figure builders. The level builds its pieces with them,
// and lends them to its book and its completion photos. Each returns a fresh
// figure, not inserted, with no body or drop region.

#include <memory>
#include <string>

#include "levels/frame/art.hpp"

namespace tam::levels::theme_park {

// Where the level's fixed furniture stands; the builders that place a figure
// beside the tent or on the background read them.
struct Layout {
    static constexpr float tentW = 586;
    static constexpr float tentH = 450;
    // 2 from the content's right edge, 20 above its bottom.
    static constexpr float tentX = 800 - tentW / 2 - 2;
    static constexpr float tentY = 480 - tentH / 2 - 20;
    // The background's lower middle, about which it is scaled.
    static constexpr float backX = 400;
    static constexpr float backY = 405;
    static constexpr float backW = 800;
    static constexpr float backH = 404;
};

class Figures {
public:
    explicit Figures(Art art) : art_(std::move(art)) {}

    // The night-fair picture in a group standing on its lower middle at
    // (400, 405), scaled uniformly to cover the visible screen.
    [[nodiscard]] std::shared_ptr<engine::Group> back() const;
    // Coaster car 1 or 2, anchored on its wheels, left of the picture of a
    // background standing at backgroundX.
    [[nodiscard]] std::shared_ptr<engine::Image> coaster(int n, float backgroundX = Layout::backX) const;
    [[nodiscard]] std::shared_ptr<engine::Image> moon() const;
    [[nodiscard]] std::shared_ptr<engine::Image> balloon() const;
    [[nodiscard]] std::shared_ptr<engine::Image> tent() const;
    // Beside the tent's left pole, on the ground; transparent unless shown.
    [[nodiscard]] std::shared_ptr<engine::Image> basket(bool shown, float tentX = Layout::tentX) const;
    [[nodiscard]] std::shared_ptr<engine::Image> gift(float scale = 1) const;
    [[nodiscard]] std::shared_ptr<engine::Image> duck() const;
    [[nodiscard]] std::shared_ptr<engine::Image> cover() const;

    [[nodiscard]] std::shared_ptr<engine::Image> own(const std::string& file, float w, float h) const
    {
        return art_.own(file, w, h);
    }
    [[nodiscard]] std::shared_ptr<engine::Image> shared(const std::string& file, float w, float h) const
    {
        return art_.shared(file, w, h);
    }

private:
    Art art_;
};

}  // namespace tam::levels::theme_park

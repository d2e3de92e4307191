#pragma once
// The shop's figures, drawn from their image parts and nothing else: the
// fifteen kinds of goods (one picture each, or a few side by side), the
// cart, the children sitting in it, the blurred shelf units of the back
// wall, the cashier and the question mark of the list. The level and its
// book build fresh ones as they need; nothing here is inserted.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "levels/frame/figure_parts.hpp"
#include "toolkit/common.hpp"

namespace tam::levels::grocery {

using ObjectPtr = std::shared_ptr<engine::Object>;

// The fifteen kinds, in the order the front shelves stock them.
enum class Product {
    peppers,
    tomatoes,
    orangeJuice,
    strJam,
    apples,
    pears,
    pumpkin,
    eggplant,
    cabbage,
    milk,
    carots,
    onions,
    orangeJam,
    watermelon,
    bananas
};
inline constexpr std::size_t productCount = 15;

// A table with a row a kind, each naming its kind, in the kinds' order.
template <class Row>
constexpr bool keyedByProduct(const std::array<Row, productCount>& rows)
{
    std::size_t i = 0;
    return std::all_of(rows.begin(), rows.end(), [&i](const Row& r) { return r.kind == static_cast<Product>(i++); });
}

// The kind's name: its word key, its list entry and its drop name.
[[nodiscard]] std::string_view kindName(Product p);
[[nodiscard]] std::optional<Product> productNamed(std::string_view name);

// One piece of a kind that comes several to a group.
enum class Single { pepper, tomato, orangeJuice, strJam, apple, pear, aubergine, milk, carrot, onion, orangeJam };

// A cart: the goods lie behind the cart's picture, the thought bubble above.
struct CartFigure {
    GroupPtr group;
    GroupPtr grocery;
    ImagePtr cart;
    GroupPtr bubble;
    ImagePtr bubbleSmall;
    ImagePtr bubbleLarge;
};

// A child who stands until it sits in its cart.
struct KidFigure {
    GroupPtr group;
    toolkit::StandingFigure stand;
    GroupPtr seated;  // back leg, front leg, body, arm, head
    ImagePtr backLeg;
    ImagePtr frontLeg;
    ImagePtr body;
    ImagePtr arm;
    GroupPtr head;
};

class Figures {
public:
    Figures(engine::Engine& engine, toolkit::Common& common, std::string imgDir, std::string cImgDir)
        : engine_(&engine), common_(&common), imgDir_(std::move(imgDir)), cImgDir_(std::move(cImgDir))
    {
    }

    [[nodiscard]] ImagePtr image(const std::string& file, float w, float h, bool shared = false) const;

    // One piece, moved by x and y and scaled where given.
    [[nodiscard]] ImagePtr single(Single s, float x = 0, float y = 0, std::optional<float> scale = {}) const;
    // The kind as it stands on a shelf: its pieces side by side, bottom to top.
    [[nodiscard]] GroupPtr product(Product p, float x = 0, float y = 0, std::optional<float> scale = {}) const;
    // One of the kind, as the bubble and the list show it: a single piece, or
    // the whole group of a kind that comes one to a group.
    [[nodiscard]] ObjectPtr oneOf(Product p) const;

    [[nodiscard]] ImagePtr cart() const { return image("grocery_cart.png", 290, 237); }
    [[nodiscard]] CartFigure cartFigure() const;
    [[nodiscard]] KidFigure girl() const;
    [[nodiscard]] KidFigure boy() const;
    // A blurred unit of the back wall, standing on its bottom edge at x, y.
    [[nodiscard]] GroupPtr shelfUnit(int variant, float x, float y) const;
    [[nodiscard]] ImagePtr cashier() const { return image("grocery_cashier.png", 102, 97); }
    [[nodiscard]] ImagePtr questionMark() const { return image("grocery_question_mark.png", 45, 51); }

private:
    engine::Engine* engine_;
    toolkit::Common* common_;
    std::string imgDir_;
    std::string cImgDir_;
};

}  // namespace tam::levels::grocery

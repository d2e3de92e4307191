/*
 * Supplies the book frame with its pages and its backdrop. The page table holds recipes rather
 * than finished pictures: each item carries a function that builds its figure when called, next to
 * its place, its words in two languages, its reaction and its word key. These functions draw
 * through the book's own Figures, so they must not be called once the book is gone.
 */
#include "levels/grocery/grocery_book.hpp"

namespace tam::levels::grocery {

namespace {

const ReactionSpec shake{.kind = Reaction::shake, .v1 = -11, .v2 = 11, .spd = 12, .times = 4};
const ReactionSpec spin{.kind = Reaction::spin, .dur = 600};
const ReactionSpec wobble{.kind = Reaction::wobble, .v1 = -10, .v2 = 10, .spd = 10, .decr = 3};
const ReactionSpec pulse{.kind = Reaction::pulse, .v1 = 1.3, .v2 = 1.1, .spd = 6};

// How a page draws one kind: its pieces shifted inside the group, then the
// group scaled.
struct Look {
    float shiftX = 0;
    float shiftY = 0;
    std::optional<float> scale;
};

}  // namespace

// The base is built before figures_, which is why imgDir() can already be asked here.
GroceryBook::GroceryBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook)
    : BookScene(nav, commonBook, "grocery book"),
      figures_(nav.engine(), nav.common(), imgDir(), nav.common().folders.cImgDir)
{
}

std::vector<PageSpec> GroceryBook::pageTable()
{
    const toolkit::Metrics& m = metrics();
    const Figures* f = &figures_;
    // Gives back a builder that holds its own copies of p and look, so it stays good after
    // pageTable has returned. Each call makes a fresh group.
    auto kind = [this, f](Product p, Look look) {
        return [this, f, p, look]() -> std::shared_ptr<engine::Object> {
            auto group = shifted(f->product(p), look.shiftX, look.shiftY);
            // A finger between two jars touches them too.
            const engine::Bounds b = group->contentBounds();
            auto pad = engine().newRect(b.width(), b.height());
            pad->setPosition((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            // An invisible object gets no touches unless it is marked hit testable, so both lines
            // are needed.
            pad->isVisible = false;
            pad->isHitTestable = true;
            group->insert(0, pad);
            if (look.scale) {
                group->setScale(*look.scale);
            }
            return group;
        };
    };
    // The key is the name from the kinds table, not the English word: the page reads "carrots"
    // while its key is "carots".
    auto item = [](std::function<std::shared_ptr<engine::Object>()> figure, float x, float y, const char* en,
                   const char* sv, float offX, float offY, const ReactionSpec& reaction, const char* key) {
        return PageItem{.figure = std::move(figure),
                        .x = x,
                        .y = y,
                        .english = en,
                        .swedish = sv,
                        .offX = offX,
                        .offY = offY,
                        .reaction = reaction,
                        .wordKey = key};
    };
    // Built ahead of the table because it also needs a sound key, which item() does not set. It is
    // one picture without gaps, so it takes no pad.
    PageItem cart = item([f] { return std::shared_ptr<engine::Object>(f->cart()); }, m.halfW, m.halfH - 90,
                         "shopping cart", "kundvagn", 25, -15, shake, "cart");
    cart.soundKey = "cart";
    // Each of the fifteen kinds appears once and the cart closes the book. Most shifts centre a
    // row on its origin: peppers at 0, 50 and 100 move to -50, 0 and 50, then to -55, 0 and 55 at
    // scale 1.1. The onions stay unshifted and have 30 taken from their x instead.
    return {
        {item(kind(Product::orangeJuice, {.shiftX = -27.5F}), 210, 130, "orange juice", "apelsinjuice", 0, 0, wobble,
              "orangeJuice"),
         item(kind(Product::milk, {.shiftX = -45}), 545, 142, "milk", "mjölk", 0, 8, wobble, "milk")},
        {item(kind(Product::peppers, {.shiftX = -50, .scale = 1.1F}), 185, 150, "peppers", "paprikor", 0, 27, spin,
              "peppers"),
         item(kind(Product::tomatoes, {.shiftX = -25, .shiftY = 5, .scale = 1.1F}), 550, 160, "tomatoes", "tomater", 4,
              10, wobble, "tomatoes")},
        {item(kind(Product::watermelon, {}), m.halfW, 148, "watermelon", "vattenmelon", 0, 0, spin, "watermelon")},
        {item(kind(Product::onions, {.scale = 1.1F}), 210 - 30, 155, "onions", "lök", 30, 15, shake, "onions"),
         item(kind(Product::carots, {.scale = 1.1F}), 560, 148 + 15, "carrots", "morötter", -12, 5, pulse, "carots")},
        {item(kind(Product::cabbage, {.scale = 1.1F}), 225, 155, "cabbage", "kål", 0, 10, spin, "cabbage"),
         item(kind(Product::eggplant, {.scale = 1.1F}), 550, 148, "eggplants", "aubergine", 4, 16, wobble, "eggplant")},
        {item(kind(Product::strJam, {.shiftX = -35, .scale = 1.1F}), m.halfW - 25, 150, "strawberry jam",
              "jordgubbsmarmelad", 0, 15, shake, "strJam")},
        {item(kind(Product::pumpkin, {}), 200, 135, "pumpkin", "pumpa", 0, 10, spin, "pumpkin"),
         item(kind(Product::bananas, {}), 550, 132, "bananas", "bananer", 0, 10, wobble, "bananas")},
        {item(kind(Product::apples, {.shiftX = -25, .shiftY = 11, .scale = 1.1F}), 225, 160, "apples", "äpplen", 0, 10,
              spin, "apples"),
         item(kind(Product::pears, {.shiftX = -25, .scale = 1.1F}), 550, 148, "pears", "päron", 4, 10, wobble,
              "pears")},
        {item(kind(Product::orangeJam, {.shiftX = -35, .scale = 1.1F}), m.halfW - 25, 150, "orange jam",
              "apelsinmarmelad", 0, 15, shake, "orangeJam")},
        {cart},
    };
}

void GroceryBook::buildDecor()
{
    const toolkit::Metrics& m = metrics();
    // The units stand 168 apart and their hollows are 195 wide, so neighbours overlap by 27, the
    // later over the earlier.
    const std::pair<int, float> units[] = {{1, 229}, {2, 397}, {1, 565}};
    for (const auto& [variant, x] : units) {
        // The foot lies 160 below the bottom edge, so 91 of the hollow's 251 show above it.
        view().insert(figures_.shelfUnit(variant, x, m.botEdge + 160));
    }
}

}  // namespace tam::levels::grocery

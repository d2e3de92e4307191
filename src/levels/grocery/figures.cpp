/*
 * Turns two fixed tables into the shop's pictures: one gives each single piece its file and size,
 * the other says which pieces, or which one whole picture, make up a kind. A kind's row is looked
 * up by its Product, and the same row serves the full group, the lone piece and the name. Carts
 * and children are put together from fixed sizes and offsets, and their structs keep pointers to
 * the parts so that callers can move them one by one. Each build makes new objects and leaves
 * Figures unchanged.
 */
#include "levels/grocery/figures.hpp"

#include <algorithm>
#include <vector>

namespace tam::levels::grocery {

namespace {

// The size is the one the picture is drawn at, before scaling. A shared picture comes from the
// common image folder, the rest from the level's own.
struct SinglePicture {
    const char* file;
    float w;
    float h;
    bool shared;
};

// By Single, in its order.
constexpr std::array<SinglePicture, 11> singles{{
    {"grocery_pepper.png", 62, 72, false},
    {"grocery_tomato.png", 62, 62, false},
    {"grocery_orange_juice.png", 60, 167, false},
    {"grocery_strawbery_jam.png", 68, 77, true},
    {"grocery_apple.png", 70, 82, true},
    {"grocery_pear.png", 62, 103, false},
    {"grocery_aubergine.png", 115, 100, false},
    {"grocery_milk.png", 55, 126, false},
    {"grocery_carot.png", 150, 76, false},
    {"grocery_onion.png", 60, 92, false},
    {"grocery_orange_jam.png", 63, 82, false},
}};

// The offset is measured from the group's origin, with y growing downwards, so a negative y raises
// the piece.
struct Piece {
    Single single;
    float x;
    float y;
};

// A kind that comes one to a group: its own picture.
struct Whole {
    const char* file;
    float w;
    float h;
};

// A row fills either whole or pieces. Figures::oneOf decides by whether pieces is empty, while
// Figures::product would draw both if both were filled.
struct KindParts {
    Product kind;
    const char* name;
    std::optional<Whole> whole;
    std::vector<Piece> pieces;  // bottom to top
};

// Built on the first call and kept until the program ends, so references to its rows, and the
// names in them, stay valid for callers.
const std::array<KindParts, productCount>& kinds()
{
    static const std::array<KindParts, productCount> table{{
        {Product::peppers, "peppers", {}, {{Single::pepper, 0, 0}, {Single::pepper, 50, 0}, {Single::pepper, 100, 0}}},
        {Product::tomatoes,
         "tomatoes",
         {},
         {{Single::tomato, 25, -27}, {Single::tomato, 0, 0}, {Single::tomato, 50, 0}}},
        {Product::orangeJuice, "orangeJuice", {}, {{Single::orangeJuice, 0, 0}, {Single::orangeJuice, 55, 0}}},
        {Product::strJam, "strJam", {}, {{Single::strJam, 0, 0}, {Single::strJam, 70, 0}}},
        {Product::apples, "apples", {}, {{Single::apple, 25, -22}, {Single::apple, 0, 0}, {Single::apple, 50, 0}}},
        {Product::pears, "pears", {}, {{Single::pear, 0, 0}, {Single::pear, 50, 0}}},
        {Product::pumpkin, "pumpkin", Whole{"grocery_pumkin.png", 130, 125}, {}},
        {Product::eggplant, "eggplant", {}, {{Single::aubergine, 50, 0}, {Single::aubergine, 0, 0}}},
        {Product::cabbage, "cabbage", Whole{"grocery_cabbage.png", 115, 98}, {}},
        {Product::milk, "milk", {}, {{Single::milk, 0, 0}, {Single::milk, 45, 0}, {Single::milk, 90, 0}}},
        {Product::carots, "carots", {}, {{Single::carrot, 25, -22}, {Single::carrot, 0, 0}, {Single::carrot, 38, 0}}},
        {Product::onions, "onions", {}, {{Single::onion, 0, 0}, {Single::onion, 50, 0}}},
        {Product::orangeJam, "orangeJam", {}, {{Single::orangeJam, 0, 0}, {Single::orangeJam, 70, 0}}},
        {Product::watermelon, "watermelon", Whole{"grocery_watermelon.png", 120, 139}, {}},
        {Product::bananas, "bananas", Whole{"grocery_bananas.png", 145, 126}, {}},
    }};
    return table;
}

// The result of the search is dereferenced unchecked, so a new Product needs its row in kinds()
// before anything asks for it.
const KindParts& partsOf(Product p)
{
    const auto& table = kinds();
    return *std::find_if(table.begin(), table.end(), [p](const KindParts& k) { return k.kind == p; });
}

}  // namespace

std::string_view kindName(Product p)
{
    return partsOf(p).name;
}

// The match is exact and uses the table's own spelling: "carots" gives Product::carots, "carrots"
// gives nothing.
std::optional<Product> productNamed(std::string_view name)
{
    const auto& table = kinds();
    const auto* it = std::find_if(table.begin(), table.end(), [&](const KindParts& k) { return name == k.name; });
    return it == table.end() ? std::nullopt : std::optional<Product>(it->kind);
}

// Folder and file are joined as they are, with no separator put between them.
ImagePtr Figures::image(const std::string& file, float w, float h, bool shared) const
{
    return engine_->newImageRect((shared ? cImgDir_ : imgDir_) + file, w, h);
}

ImagePtr Figures::single(Single s, float x, float y, std::optional<float> scale) const
{
    // The enum value is the row number, so singles must keep the order of Single. Swapped rows
    // would show the wrong picture without any error; only a number past the end makes at() throw.
    const SinglePicture& sp = singles.at(static_cast<std::size_t>(s));
    auto img = image(sp.file, sp.w, sp.h, sp.shared);
    img->x += x;
    img->y += y;
    if (scale) {
        img->setScale(*scale);
    }
    return img;
}

GroupPtr Figures::product(Product p, float x, float y, std::optional<float> scale) const
{
    const KindParts& k = partsOf(p);
    auto group = engine_->newGroup();
    if (k.whole) {
        group->insert(image(k.whole->file, k.whole->w, k.whole->h));
    }
    // Later pieces cover earlier ones. The tomatoes start with the raised one at 25, -27, so the
    // two at the front, at 0 and 50, overlap it.
    for (const Piece& piece : k.pieces) {
        group->insert(single(piece.single, piece.x, piece.y));
    }
    // Place and scale go on the group, so the gaps scale with the pieces: peppers 50 apart stand
    // 55 apart at 1.1. The origin is not the group's middle, as peppers run from 0 to 100.
    group->setPosition(x, y);
    if (scale) {
        group->setScale(*scale);
    }
    return group;
}

ObjectPtr Figures::oneOf(Product p) const
{
    // A kind of pieces is shown by one of them; a whole kind by itself.
    if (const KindParts& k = partsOf(p); !k.pieces.empty()) {
        // The piece's offset from the table is left out: the eggplant row begins with a piece at x
        // 50, yet the one returned here stands at 0.
        return single(k.pieces.front().single);
    }
    return product(p);
}

CartFigure Figures::cartFigure() const
{
    CartFigure c{.group = engine_->newGroup(),
                 .grocery = engine_->newGroup(),
                 .cart = cart(),
                 .bubble = engine_->newGroup(),
                 .bubbleSmall = image("bed_bubble_small.png", 54, 54, true),
                 .bubbleLarge = image("bed_bubble_large.png", 277, 192, true)};
    stackParts(*c.group, c.grocery, c.cart, c.bubble);
    // The large bubble goes in second and so lies over the small one where they meet.
    c.bubble->insert(c.bubbleSmall);
    c.bubble->insert(c.bubbleLarge);
    return c;
}

// Standing and seated figures share one group, so moving that group carries both, whichever is
// showing.
KidFigure Figures::girl() const
{
    KidFigure k{.group = engine_->newGroup(),
                .stand = common_->girlStand({.offY = -25}),
                .seated = engine_->newGroup(),
                .backLeg = at(image("grocery_girl_leg.png", 84, 96), 32, 28),
                .frontLeg = at(image("grocery_girl_leg.png", 84, 96), 15, 32),
                .body = at(image("grocery_girl_body.png", 147, 158), 28, -85),
                .arm = at(image("grocery_girl_arm.png", 62, 115), -1, -47),
                .head = at(common_->girlHead().group, -2, -63)};
    k.stand.group->setScale(1.1F);
    if (auto* head = k.stand.head.group.get()) {
        head->setScale(0.89F);
    }
    // The arm turns about this point, not its middle: 0.4032 of 62 and 0.1739 of 115 put it 25
    // from the left and 20 from the top. A new picture size needs new fractions.
    k.arm->setAnchor(0.4032F, 0.1739F);
    // Anchored at the middle of the top edge, legs and body hang down from their y: the body, 158
    // high at -85, reaches to 73.
    for (auto* part : {k.backLeg.get(), k.frontLeg.get(), k.body.get()}) {
        part->setAnchor(0.5F, 0);
    }
    // The order is the stacking, back leg lowest and head on top. The list is typed as ObjectPtr
    // because the head is a group and the others are images.
    for (const ObjectPtr& part : std::initializer_list<ObjectPtr>{k.backLeg, k.frontLeg, k.body, k.arm, k.head}) {
        k.seated->insert(part);
    }
    // Hidden in two ways, so showing the seated child takes both isVisible and a raised alpha.
    k.seated->isVisible = false;
    k.seated->alpha = 0;
    k.group->insert(k.stand.group);
    k.group->insert(k.seated);
    return k;
}

KidFigure Figures::boy() const
{
    KidFigure k{.group = engine_->newGroup(),
                .stand = common_->boyStand(),
                .seated = engine_->newGroup(),
                .backLeg = at(image("grocery_boy_leg.png", 78, 117), -3, 16),
                .frontLeg = at(image("grocery_boy_leg.png", 78, 117), -15, 24),
                .body = at(image("grocery_boy_body.png", 156, 132), 13, -73),
                .arm = at(image("grocery_boy_arm.png", 60, 114), -31, -33),
                .head = at(common_->boyHead().group, -20, -82)};
    k.stand.group->setScale(1.2F);
    if (auto* head = k.stand.head.group.get()) {
        head->setScale(0.89F);
    }
    // The boy's arm turns 17 from the left and 11 from the top of its 60 by 114 picture.
    k.arm->setAnchor(0.2833F, 0.0964F);
    for (auto* part : {k.backLeg.get(), k.frontLeg.get(), k.body.get()}) {
        part->setAnchor(0.5F, 0);
    }
    for (const ObjectPtr& part : std::initializer_list<ObjectPtr>{k.backLeg, k.frontLeg, k.body, k.arm, k.head}) {
        k.seated->insert(part);
    }
    k.seated->isVisible = false;
    k.seated->alpha = 0;
    k.group->insert(k.stand.group);
    k.group->insert(k.seated);
    return k;
}

GroupPtr Figures::shelfUnit(int variant, float x, float y) const
{
    auto group = engine_->newGroup();
    // Any variant but 2 gives the first picture; the hollow over it is the same for both.
    auto unit = image(variant == 2 ? "grocery_blured_selve2.jpg" : "grocery_blured_selve1.jpg", 164, 221);
    unit->setAnchor(0.5F, 1);
    // Sets the picture inside the hollow: it spans -235 to -14 in height, the hollow -251 to 0,
    // which leaves a rim of 16 above and 14 below.
    unit->setPosition(-1, -14);
    auto hollow = image("grocery_blured_selve1_hollow.png", 195, 251);
    hollow->setAnchor(0.5F, 1);
    group->insert(unit);
    group->insert(hollow);
    group->setPosition(x, y);
    return group;
}

}  // namespace tam::levels::grocery

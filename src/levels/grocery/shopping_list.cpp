// The five shopping lists, one a trip in turn, each entry with its resting
// place in the cart; and the cardboard list at the right edge, whose
// question marks turn into the goods as they go into the carts.

#include "levels/grocery/grocery_scene.hpp"

namespace tam::levels::grocery {

namespace {

using P = Product;

// The order inside a list is the order of the wishes: wishIndex_ counts from 1, so wish 3 of the
// first list reads entry 2, the carots. No kind stands twice in one list. The three numbers are
// the goal of the flight that sendToCart starts.
constexpr std::array<ShoppingList, 5> lists{{
    {{{P::bananas, -27, -38, 70},
      {P::orangeJuice, -52, -64, 0},
      {P::carots, 37, -23, 0},
      {P::pumpkin, 65, -55, 0},
      {P::milk, -46, -51, 0},
      {P::apples, -35, -30, 0},
      {P::watermelon, -20, -51, 0},
      {P::eggplant, 34, -44, 0},
      {P::orangeJam, 30, -31, -10},
      {P::peppers, -45, -13, -10}}},
    {{{P::eggplant, -38, -40, 0},
      {P::apples, -45, -22, -10},
      {P::cabbage, 20, -33, 0},
      {P::pears, -60, -78, -10},
      {P::onions, 55, -44, 0},
      {P::milk, 10, -48, -10},
      {P::tomatoes, -53, -53, 0},
      {P::orangeJam, 35, -30, -10},
      {P::orangeJuice, -45, -65, 0},
      {P::watermelon, 82, -68, 0}}},
    {{{P::watermelon, -20, -50, 0},
      {P::peppers, -45, -13, -10},
      {P::tomatoes, 60, -30, 0},
      {P::pears, -65, -73, -10},
      {P::onions, 60, -83, 0},
      {P::pumpkin, 80, -56, 0},
      {P::strJam, -45, -28, 0},
      {P::eggplant, 30, -103, 0},
      {P::orangeJam, -45, -88, 0},
      {P::cabbage, 15, -38, 0}}},
    {{{P::orangeJam, -47, -28, 0},
      {P::onions, -47, -28, 0},
      {P::tomatoes, -47, -83, 0},
      {P::apples, 48, -45, 0},
      {P::cabbage, 85, -45, 0},
      {P::bananas, 75, -68, -60},
      {P::carots, 50, -28, 0},
      {P::orangeJuice, -45, -63, 0},
      {P::pumpkin, 70, -83, 0},
      {P::peppers, -30, -18, -10}}},
    {{{P::orangeJuice, -50, -63, 0},
      {P::pumpkin, -18, -43, 0},
      {P::milk, -55, -48, 0},
      {P::watermelon, 78, -66, 0},
      {P::bananas, 75, -68, -60},
      {P::pears, 58, -50, 0},
      {P::apples, -45, -30, 0},
      {P::carots, -20, -93, 0},
      {P::cabbage, 85, -43, 0},
      {P::eggplant, -20, -33, 0}}},
}};

// The values at which a revealed icon comes to rest; placeListPanel starts it narrower and
// transparent.
struct IconLook {
    Product kind;
    float scale;
    float rotation;
};

// Rows are found by the number of the kind, not by searching, so a new product needs its row at
// the matching position.
constexpr std::array<IconLook, productCount> icons{{
    {Product::peppers, 0.6F, 0},
    {Product::tomatoes, 0.6F, 0},
    {Product::orangeJuice, 0.35F, 60},
    {Product::strJam, 0.5F, 0},
    {Product::apples, 0.5F, 0},
    {Product::pears, 0.6F, 60},
    {Product::pumpkin, 0.4F, 0},
    {Product::eggplant, 0.45F, 0},
    {Product::cabbage, 0.4F, 0},
    {Product::milk, 0.45F, 60},
    {Product::carots, 0.45F, 0},
    {Product::onions, 0.6F, 60},
    {Product::orangeJam, 0.5F, 0},
    {Product::watermelon, 0.35F, 0},
    {Product::bananas, 0.35F, 0},
}};
static_assert(keyedByProduct(icons));

// Keys for the tweens of one reveal. Those of the mark and the icon are stored on the panel too,
// so they need numbers apart from the panel's own slide.
struct PanelSlot {
    static constexpr int show = 1;
    static constexpr int question = 2;
    static constexpr int grocScale = 3;
    static constexpr int grocAlpha = 4;
    static constexpr int grocRot = 5;
};

constexpr float stripW = 138;
constexpr float entryStep = 45;
constexpr double slideMs = 400;
// Counted from the end of the slide in, so the panel starts to leave 400 + 2200 = 2600 ms after
// the reveal began. The longest icon tween ends at 1000 + 1120 = 2120 ms, while the panel still
// stands.
constexpr double shownMs = 2200;
constexpr double revealDelay = 1000;

}  // namespace

// Takes a random list on the first trip and the following number on later ones. It also clears the
// state of the wishes, so it has to run before placeListPanel and before nextWish picks a cart.
void GroceryScene::chooseShoppingList()
{
    int number = 0;
    if (lastListNumber_) {
        number = *lastListNumber_ + 1;
        // After list 5 comes 5 + 1 = 6, which wraps to 1.
        if (number == 6) {
            number = 1;
        }
    } else {
        number = engine().random().between(1, 5);
    }
    lastListNumber_ = number;
    // Zero means that no wish is open yet; the opened bubble raises it to 1.
    wishIndex_ = 0;
    wishMet_ = false;
    wishCart_ = nullptr;
    shoppingList_ = lists.at(static_cast<std::size_t>(number - 1));
}

std::string GroceryScene::listStripPath()
{
    return common().folders.cImgDir + "border_cardboard.png";
}

engine::TextureRef GroceryScene::listStripPicture()
{
    return engine().images().picture(listStripPath(), stripW, 800).texture;
}

// Builds a fresh panel for the current shoppingList_ and parks it off the right edge, with
// question marks showing and the goods transparent.
void GroceryScene::placeListPanel()
{
    const toolkit::Metrics& m = metrics();
    // The old panel's tweens are stopped before it goes, so none of them works on removed objects.
    if (grocList_) {
        common().cancelAllTrans(grocList_.get());
        for (const auto& icon : listIcons_) {
            common().cancelAllTrans(icon.get());
        }
        grocList_->removeSelf();
    }
    listIcons_.clear();
    listMarks_.clear();
    grocList_ = engine().newGroup();
    common().createTransitions(*grocList_);
    fields(*grocList_).myName = "grocList";
    auto strip = engine().newImageRect(listStripPath(), stripW, 800);
    strip->setHeight(m.screenH);
    grocList_->insert(strip);
    const float n = static_cast<float>(shoppingList_.size());
    for (std::size_t i = 0; i < shoppingList_.size(); ++i) {
        const Product kind = shoppingList_.at(i).kind;
        auto entry = engine().newGroup();
        // Centres the column a little below the panel's middle: with ten entries the first lies at
        // 45 - 202.5 - 40 = -197.5 and the last at 207.5.
        entry->y = entryStep * static_cast<float>(i + 1) - (n - 1) * entryStep / 2 - 40;
        auto icon = figures_.oneOf(kind);
        const IconLook look = icons.at(static_cast<std::size_t>(kind));
        icon->alpha = 0;
        icon->rotation = look.rotation;
        // Only the width starts small; the height already has its final value, so the reveal seems
        // to unfold the icon sideways.
        icon->xScale = 0.1F;
        icon->yScale = look.scale;
        auto mark = figures_.questionMark();
        mark->setScale(0.6F);
        entry->insert(icon);
        entry->insert(mark);
        grocList_->insert(entry);
        // Icons and marks are kept in list order, so one index serves them and shoppingList_
        // alike.
        listIcons_.push_back(icon);
        listMarks_.push_back(mark);
    }
    view().insert(*grocList_);
    toDragAnchor(*grocList_);
    // The middle lies 79 beyond the edge, which leaves a gap of 10 before the strip.
    // revealListItem slides back to this same x, so the two sums must agree.
    grocList_->x = m.rightEdge + stripW + 10 - stripW / 2;
    grocList_->y += common().allignTop(*grocList_);
}

// Slides the panel in, swaps the mark of the current wish for its icon and slides the panel out
// again. sendToCart calls it while wishIndex_ still points at the delivered thing.
void GroceryScene::revealListItem()
{
    if (!grocList_ || wishIndex_ < 1 || wishIndex_ > static_cast<int>(listIcons_.size())) {
        return;
    }
    const toolkit::Metrics& m = metrics();
    engine::Group& panel = *grocList_;
    const float showX = m.rightEdge - stripW / 2;
    const float hideX = m.rightEdge + stripW + 10 - stripW / 2;
    engine::TweenParams in{.x = showX, .time = slideMs, .ease = engine::Ease::outQuad};
    // The way out takes over the slot of the way in, since the two follow one another.
    in.onComplete = [this, hideX](engine::Object& obj) {
        common().storeTrans(
            obj, PanelSlot::show,
            engine().tweens().to(obj, {.x = hideX, .time = slideMs, .delay = shownMs, .ease = engine::Ease::outQuad}));
    };
    common().storeTrans(panel, PanelSlot::show, engine().tweens().to(panel, in));
    play(*girlCart_.fig.group, sound::SoundKind::sound, 1);

    const auto i = static_cast<std::size_t>(wishIndex_ - 1);
    engine::Object& mark = *listMarks_.at(i);
    engine::Object& icon = *listIcons_.at(i);
    const IconLook look = icons.at(static_cast<std::size_t>(shoppingList_.at(i).kind));
    common().storeTrans(panel, PanelSlot::question,
                        engine().tweens().to(mark, {.xScale = 0.1F,
                                                    .yScale = 0.1F,
                                                    .alpha = 0,
                                                    .time = 400,
                                                    .delay = revealDelay,
                                                    .ease = engine::Ease::outQuad}));
    common().storeTrans(panel, PanelSlot::grocAlpha,
                        engine().tweens().to(icon, {.alpha = 1, .time = 800, .delay = revealDelay}));
    common().storeTrans(
        panel, PanelSlot::grocScale,
        common().improvedTrans().to(
            icon,
            {.xScale = look.scale, .yScale = look.scale, .transition = "outBack", .time = 800, .delay = revealDelay}));
    // Ends one full turn past the resting angle, so 60 becomes 420 and looks the same. It lasts
    // 1120 ms, longer than the growth, and the icon is still turning when it has its size.
    common().storeTrans(
        panel, PanelSlot::grocRot,
        common().improvedTrans().to(
            icon, {.rotation = look.rotation + 360, .transition = "outBack", .time = 800 * 1.4, .delay = revealDelay}));
}

}  // namespace tam::levels::grocery

// The grocery on the level frame: what is built and stacked at create, what
// each show and hide adds, the words and sounds, and the celebration's
// photos. The shop has no idle sounds.

#include "levels/grocery/grocery_scene.hpp"

namespace tam::levels::grocery {

namespace {

const toolkit::OrderTable pieceOrder{"girl", "boy"};
constexpr LevelValues values{.idleSounds = false};

}  // namespace

GroceryScene::GroceryScene(navigation::Navigation& nav)
    : LevelScene(nav, "grocery", pieceOrder, values),
      figures_(nav.engine(), nav.common(), imgDir(), nav.common().folders.cImgDir),
      drive_(nav.engine().now()),
      layers_(nav.common()),
      frontPanels_(nav.common())
{
}

Cover GroceryScene::bookCover()
{
    return {.figure = figures_.single(Single::apple), .placement = {.y = -4, .sc = 0.41F}};
}

void GroceryScene::buildLevel()
{
    // Both builders must run before the layer list below, which copies the group pointers as they
    // are at that moment.
    buildAisle();
    buildCartsAndKids();
    listStrip_ = listStripPicture();
    // Bottom to top: the carts roll behind the front shelves, and a product
    // flying up from the shelves passes in front of them in the carts' own
    // upper groups.
    const std::shared_ptr<engine::Object> layers[] = {
        wall_,           backShelves1_,  backShelves2_,  floor_,         girlCart_.fig.group, boyCart_.fig.group,
        girl_.fig.group, boy_.fig.group, frontShelves1_, frontShelves2_, girlCart_.temp,      boyCart_.temp};
    for (const auto& obj : layers) {
        view().insert(obj);
    }
    fields(view()).myName = "screenGroup";
}

void GroceryScene::firstShowWiring()
{
    onFrame([this](double time) { driveFrame(time); });
    // The listener keeps the pointer by value, so each child's touches come with that child. It
    // points at a member of the scene, not at a loop copy.
    for (Kid* kid : {&girl_, &boy_}) {
        listen(*kid->fig.group,
               [this, kid](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) { return onKidTouch(*kid, e); });
    }
    // Only the girl's cart is sent off here, at 17 instead of the usual 12.
    boostCart(girlCart_, girlCart_.finalX, 17);
}

void GroceryScene::play(engine::Object& obj, sound::SoundKind kind, std::optional<int> n)
{
    sounds().playSounds(fields(obj).sounds, kind, n);
}

// Hangs words and sounds on the objects that play() later reads them from, so the level must be
// built and stocked first. Floor and wall serve as holders for sounds that belong to no figure.
void GroceryScene::loadLevelSounds()
{
    using sound::TouchMoment;
    for (const ShelfItem& item : stockItems_) {
        word(*item.group, kindName(item.kind), {.onTouch = TouchMoment::never});
    }
    sound(*floor_, "choose", 1, {.onTouch = TouchMoment::never});
    sound(*floor_, "choose", 2, {.onTouch = TouchMoment::never});
    for (int n = 3; n <= 10; ++n) {
        sound(*floor_, "choose", n, {.onTouch = TouchMoment::began, .soundInLangFolder = true});
    }
    const double names = common().settings.tavoMipInterval;
    for (Kid* kid : {&girl_, &boy_}) {
        word(*kid->fig.group, kid->name, {.interval = names});
        for (int n = 1; n <= 4; ++n) {
            sound(*kid->fig.group, kid->name, n);
        }
    }
    word(*girlCart_.fig.group, "cart", {.onTouch = TouchMoment::never, .interval = 8});
    sound(*girlCart_.fig.group, "cart", 1, {.onTouch = TouchMoment::never});
    // Loops without end and fades in over two seconds. It has to be attached before play() can
    // find it on the wall.
    sound(*wall_, "backgr", 1, {.loops = -1, .volume = 0.7F, .fadeIn = 2000});
    play(*wall_, sound::SoundKind::sound, 1);
}

void GroceryScene::levelDidShow()
{
    // On the first show the drive has never run, so nothing starts here; a later show takes up
    // again what levelWillHide stopped.
    if (driveStartedOnce_) {
        startDrive();
    }
}

void GroceryScene::levelWillHide()
{
    stopDrive();
}

void GroceryScene::levelDestroy()
{
    // A timer or tween left running could call back into a scene that is being taken down.
    cartDriftTimer_.cancel();
    girl_.switchPostureTimer.cancel();
    boy_.switchPostureTimer.cancel();
    wishTimer_.cancel();
    engine().tweens().cancel(itemFlightTween_);
    // Emptied as well as cancelled, since flightRunning() looks only at this reference.
    itemFlightTween_ = {};
    girlCart_.kid = nullptr;
    boyCart_.kid = nullptr;
    wishCart_ = nullptr;
}

navigation::CompletionItems GroceryScene::completionItems()
{
    // Bananas exist only as a whole picture and have no Single, so they come through product().
    return {
        {figures_.product(Product::bananas), {.sc = 0.48F}}, {figures_.single(Single::milk), {.y = -4, .sc = 0.48F}},
        {figures_.single(Single::aubergine), {.sc = 0.65F}}, {figures_.single(Single::strJam), {.sc = 0.72F}},
        {figures_.single(Single::pear), {.sc = 0.63F}},      {figures_.single(Single::apple), {.sc = 0.8F}},
    };
}

std::optional<Product> GroceryScene::wishedKind() const
{
    // The index counts from 1, with 0 before the first wish and anything above ten after the last.
    // A wish already met also gives nothing.
    if (wishIndex_ <= 0 || wishIndex_ > wishesPerTrip || wishMet_) {
        return std::nullopt;
    }
    // The third wish, index 3, reads entry 2 of the list; the check above keeps this within its
    // ten entries.
    return shoppingList_.at(static_cast<std::size_t>(wishIndex_ - 1)).kind;
}

bool GroceryScene::flightRunning() const
{
    return static_cast<bool>(itemFlightTween_);
}

// The pointer leads into stockItems_ and is good only until that vector grows or is refilled. A
// kind not in stock gives null, so callers must check.
ShelfItem* GroceryScene::stockItem(Product kind)
{
    for (ShelfItem& item : stockItems_) {
        if (item.kind == kind) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace tam::levels::grocery

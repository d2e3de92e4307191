// The game: the children take turns wishing for one of the goods in a
// thought bubble; the child carries that thing out of the moving shelves and
// a copy flies into the wishing child's cart. Ten wishes make a trip, which
// ends at the cashier: both carts leave, come back empty, and the next list
// begins.

#include "levels/grocery/grocery_scene.hpp"

namespace tam::levels::grocery {

using engine::TouchPhase;
using sound::SoundKind;
using toolkit::DropResult;

namespace {

// The slot on a shelf piece that holds its flight home, so that a later return can stop an earlier
// one.
constexpr int returnSlot = 1;
constexpr double flightSpeed = 25;
constexpr double flightMaxMs = 1000;
constexpr float frontLine = 370;   // a copy reaching below it flies in front of the shelves
constexpr float nudgeLimit = 100;  // a wrong product moved further says "oh oh"
constexpr float lowTouchY = 260;   // ... unless let go this low

// Position and scale inside the bubble group; the scale is the size the picture grows to.
struct PicturePlace {
    float x, y, scale;
};
struct ProductPicture {
    Product kind;
    PicturePlace place;
};

// Looked up by the number of the kind in thoughtPicture, so the rows must keep the order of
// Product.
constexpr std::array<ProductPicture, productCount> pictures{{
    {Product::peppers, {0, -253, 1.15F}},
    {Product::tomatoes, {0, -253, 1.15F}},
    {Product::orangeJuice, {0, -251, 0.78F}},
    {Product::strJam, {0, -251, 1}},
    {Product::apples, {0, -251, 1}},
    {Product::pears, {-5, -251, 1}},
    {Product::pumpkin, {0, -256, 0.85F}},
    {Product::eggplant, {0, -248, 1}},
    {Product::cabbage, {0, -250, 0.95F}},
    {Product::milk, {-5, -248, 0.9F}},
    {Product::carots, {5, -253, 1.1F}},
    {Product::onions, {-5, -253, 1.1F}},
    {Product::orangeJam, {-5, -253, 1}},
    {Product::watermelon, {0, -253, 0.85F}},
    {Product::bananas, {-13, -256, 0.85F}},
}};
static_assert(keyedByProduct(pictures));
constexpr PicturePlace cashierPlace{0, -254, 1};

// Relies on the bubble group holding two other children ahead of the picture. Gives null while
// nothing is being thought of; anything else inserted into that group would break the count.
engine::Object* bubblePicture(const Cart& cart)
{
    return cart.fig.bubble->numChildren() > 2 ? cart.fig.bubble->child(2) : nullptr;
}

}  // namespace

// Fades in both shelf groups and makes the goods draggable.
void GroceryScene::showStock()
{
    for (int n = 1; n <= 2; ++n) {
        common().gradualAlpha({.obj = &stockGroup(n), .v1 = 1, .dur = 1200, .transIndex = 1, .parentLvl = 1});
    }
    for (ShelfItem& item : stockItems_) {
        // The listener keeps a reference to the element of stockItems_, so the container must not
        // move its elements once this has run.
        listen(*item.group, [this, &item](toolkit::SceneObject& /*f*/, const engine::TouchEvent& e) {
            return onShelfItemTouch(item, e);
        });
    }
}

// Handles one touch event on a shelf piece. The start of a drag gives a sound, and a release with
// result 1 either delivers the piece or sends it home; other events are just taken.
bool GroceryScene::onShelfItemTouch(ShelfItem& item, const engine::TouchEvent& e)
{
    engine::Group& g = *item.group;
    const int r = common().onTouchDrag(e, {.onBegan = [this, &g] { toDragAnchor(g); }});
    if (e.phase == TouchPhase::began) {
        if (r == DropResult::refused) {
            return false;
        }
        if (r == DropResult::undecided) {
            // The wished thing answers with one of the sounds 3 to 10, another thing with its own
            // word.
            if (wishedKind() == item.kind) {
                play(*floor_, SoundKind::sound, engine().random().between(3, 10));
            } else {
                play(g, SoundKind::word);
            }
        }
        return true;
    }
    if (!released(e) || r != 1) {
        return true;  // off the screen it lies loose until it is dragged again
    }
    if (wishedKind() == item.kind) {
        sendToCart(item);
        return true;
    }
    // The return comes before the distance test because it moves the piece into the shelf's space,
    // where g.x can be compared with shelfX. The flight has only just been started, so g.x still
    // tells where the piece was dropped: 130 away from its place counts as moved, 80 does not.
    returnToShelf(item, false);
    if (std::abs(g.x - item.shelfX) > nudgeLimit && e.pos.y < lowTouchY) {
        play(*floor_, SoundKind::sound, 2);
    }
    return true;
}

// Sends a copy to the wishing cart while the piece itself goes back to the shelf at once. The
// landing of the copy drives the game on: it calls unThink, which leads to the next wish or to the
// cashier.
void GroceryScene::sendToCart(ShelfItem& item)
{
    if (wishCart_ == nullptr) {
        return;
    }
    // One delivery a wish: the kind counts as wrong until the next one.
    wishMet_ = true;
    Cart& cart = *wishCart_;
    const ListEntry entry = shoppingList_.at(static_cast<std::size_t>(wishIndex_ - 1));
    // The copy takes position and scale from the piece, so it must be made before returnToShelf
    // puts the piece back.
    auto copy = duplicate(item);
    view().insert(copy);
    toDragAnchor(*copy);
    engine::Group& goods = *cart.fig.grocery;
    const bool inFront = copy->contentBounds().yMax > frontLine;
    // The parent is chosen before the tween is built, because the duration is worked out from the
    // copy's x and y in that parent.
    common().reorderGroup(inFront ? cart.temp.get() : &goods, copy.get());
    engine::TweenParams tp{
        .x = entry.cartX,
        .y = entry.cartY,
        .rotation = entry.cartRot,
        .time = common().setDuration(copy->x, copy->y, entry.cartX, entry.cartY, flightSpeed, {}, flightMaxMs),
        .ease = engine::Ease::inQuad};
    // The goods group is looked up again on landing and may be gone by then.
    engine::Handle<engine::Group> goodsHandle(cart.fig.grocery);
    tp.onComplete = [this, goodsHandle](engine::Object& obj) {
        // A copy that flew in front joins the other goods only now; one that flew among them is
        // already there.
        if (auto* into = goodsHandle.get(); into != nullptr && obj.parent() != into) {
            common().reorderGroup(into, &obj);
        }
        itemFlightTween_ = {};
        unThink();
        play(*floor_, SoundKind::sound, 1);
    };
    itemFlightTween_ = engine().tweens().to(*copy, tp);
    returnToShelf(item, true);
    animateKidHead(cart);
    revealListItem();
}

// Puts a piece back in one of two ways: at once and hidden after a delivery, or by a visible
// flight after a wrong drop.
void GroceryScene::returnToShelf(ShelfItem& item, bool atOnce)
{
    engine::Group& g = *item.group;
    engine::Group& stock = stockGroup(item.shelfNum);
    if (atOnce) {
        // A flight still running would pull the piece away from the place set below.
        common().cancelTrans(&g, returnSlot);
        stock.insert(g);
        g.setPosition(item.shelfX, item.shelfY);
        g.isVisible = false;  // until its shelf comes round again
        return;
    }
    // It flies in the moving shelf's own space, so it follows its place.
    common().reorderGroup(&frontShelf(item.shelfNum), &g);
    common().cancelTrans(&g, returnSlot);
    // Start and goal must be in the same space, so the duration is taken after the regrouping
    // above.
    engine::TweenParams tp{
        .x = item.shelfX,
        .y = item.shelfY,
        .time = common().setDuration(g.x, g.y, item.shelfX, item.shelfY, flightSpeed, {}, flightMaxMs),
        .ease = engine::Ease::inQuad};
    engine::Handle<engine::Group> stockHandle(stock_.at(item.shelfNum == 1 ? 0 : 1));
    tp.onComplete = [this, stockHandle](engine::Object& obj) {
        if (auto* s = stockHandle.get()) {
            common().reorderGroup(s, &obj);
        }
    };
    common().storeTrans(g, returnSlot, engine().tweens().to(g, tp));
}

// Opens the next bubble. A null wishCart_ stands for a new trip, which gets a list, a panel and a
// random first child; after that the two carts alternate.
void GroceryScene::nextWish()
{
    if (wishIndex_ >= wishesPerTrip) {
        return;
    }
    if (wishCart_ == nullptr) {
        chooseShoppingList();
        // The panel is built from the list, so the list has to be chosen first.
        placeListPanel();
        wishCart_ = engine().random().between(0, 1) == 0 ? &girlCart_ : &boyCart_;
    } else {
        wishCart_ = wishCart_ == &girlCart_ ? &boyCart_ : &girlCart_;
    }
    spreadCarts(*wishCart_);
    // The index moves on only when the bubble is open. Until then wishMet_ stays true after a
    // delivery, so the thing just delivered is not accepted twice. The index must rise before
    // showDreamObject, which reads entry wishIndex_ - 1.
    openBubble(*wishCart_, [this] {
        ++wishIndex_;
        wishMet_ = false;
        showDreamObject(false);
    });
}

// Grows the small bubble, then the large one, and calls opened when the large one is done, after
// 300 + 800 = 1100 ms.
void GroceryScene::openBubble(Cart& cart, std::function<void()> opened)
{
    common().storeTrans(*cart.fig.group, CartSlot::dreamCircle,
                        engine().tweens().to(*cart.fig.bubbleSmall, {.x = smallBubble.finalX,
                                                                     .y = smallBubble.finalY,
                                                                     .xScale = smallBubble.finalScale,
                                                                     .yScale = smallBubble.finalScale,
                                                                     .alpha = 1,
                                                                     .time = 800,
                                                                     .ease = engine::Ease::outQuad}));
    engine::TweenParams large{.x = largeBubble.finalX,
                              .y = largeBubble.finalY,
                              .xScale = largeBubble.finalScale,
                              .yScale = largeBubble.finalScale,
                              .alpha = 1,
                              .time = 800,
                              .delay = 300,
                              .ease = engine::Ease::outQuad};
    large.onComplete = [opened = std::move(opened)](engine::Object& /*obj*/) { opened(); };
    common().storeTrans(*cart.fig.group, CartSlot::dreamCloud, engine().tweens().to(*cart.fig.bubbleLarge, large));
}

// Puts a picture into the open bubble of the wishing cart, either the current wish or the cashier.
// What happens when it has grown depends on the same flag: the goods say their word, or both carts
// drive off.
void GroceryScene::showDreamObject(bool cashier)
{
    if (wishCart_ == nullptr) {
        return;
    }
    Cart& cart = *wishCart_;
    ObjectPtr picture;
    ShelfItem* item = nullptr;
    if (cashier) {
        picture = figures_.cashier();
        picture->setPosition(cashierPlace.x, cashierPlace.y);
        picture->setScale(cashierPlace.scale);
    } else {
        const Product kind = shoppingList_.at(static_cast<std::size_t>(wishIndex_ - 1)).kind;
        picture = thoughtPicture(kind);
        item = stockItem(kind);
    }
    // An earlier picture must go before the new one is inserted, since bubblePicture looks at one
    // fixed position.
    if (engine::Object* old = bubblePicture(cart)) {
        common().cancelTrans(cart.fig.group.get(), CartSlot::dreamObjectRot);
        common().cancelTrans(cart.fig.group.get(), CartSlot::dreamObjectSc);
        old->removeSelf();
    }
    cart.fig.bubble->insert(picture);
    // The final scale is read before the picture is shrunk to 0.2, as it is the goal of the
    // growth.
    const float scale = picture->xScale;
    picture->setScale(0.2F);
    // One turn in 790 ms, just under the 800 ms of the growth, whose end stops this slot and sets
    // the rotation to 0.
    common().rotateObj({.obj = picture,
                        .v1 = 360,
                        .dur = 790,
                        .ease = engine::Ease::outQuad,
                        .transIndex = CartSlot::dreamObjectRot,
                        .parentLvl = 2});
    engine::TweenParams grow{.xScale = scale, .yScale = scale, .time = 800, .ease = engine::Ease::outQuad};
    // Stays empty for the cashier, who has no shelf piece to speak from.
    engine::Handle<engine::Object> speaker;
    if (item != nullptr) {
        speaker = engine::Handle<engine::Object>(std::shared_ptr<engine::Object>(item->group));
    }
    grow.onComplete = [this, &cart, cashier, speaker](engine::Object& pic) {
        common().cancelTrans(cart.fig.group.get(), CartSlot::dreamObjectRot);
        pic.rotation = 0;
        if (cashier) {
            cartLeaveAndReappear(girlCart_, 10);
            cartLeaveAndReappear(boyCart_, 8);
        } else if (auto* s = speaker.get()) {
            play(*s, SoundKind::word);
        }
    };
    common().storeTrans(*cart.fig.group, CartSlot::dreamObjectSc, engine().tweens().to(*picture, grow));
}

ObjectPtr GroceryScene::thoughtPicture(Product kind) const
{
    ObjectPtr picture = figures_.oneOf(kind);
    const PicturePlace place = pictures.at(static_cast<std::size_t>(kind)).place;
    picture->setPosition(place.x, place.y);
    picture->setScale(place.scale);
    return picture;
}

// Closes the bubble after a delivery in overlapping steps: the picture wobbles and is gone at 1400
// ms, the large bubble at 1080 + 700 = 1780 ms and the small one at 1200 + 700 = 1900 ms. The
// small one ends last, so its callback decides what follows.
void GroceryScene::unThink()
{
    if (wishCart_ == nullptr) {
        return;
    }
    Cart& cart = *wishCart_;
    engine::Group& g = *cart.fig.group;
    if (engine::Object* pic = bubblePicture(cart)) {
        common().rotateLoop(
            {.obj = pic, .v1 = -12, .v2 = 12, .dur = 100, .transIndex = CartSlot::dreamObjectRot, .parentLvl = 2});
        engine::TweenParams shrink{
            .xScale = 0.2F, .yScale = 0.2F, .alpha = 0, .time = 800, .delay = 600, .ease = engine::Ease::outQuad};
        shrink.onComplete = [this, &cart](engine::Object& p) {
            common().cancelTrans(cart.fig.group.get(), CartSlot::dreamObjectRot);
            common().cancelTrans(cart.fig.group.get(), CartSlot::dreamObjectSc);
            p.removeSelf();
        };
        common().storeTrans(g, CartSlot::dreamObjectSc, engine().tweens().to(*pic, shrink));
    }
    common().storeTrans(g, CartSlot::dreamCloud,
                        engine().tweens().to(*cart.fig.bubbleLarge, {.xScale = largeBubble.initScale,
                                                                     .yScale = largeBubble.initScale,
                                                                     .alpha = 0,
                                                                     .time = 700,
                                                                     .delay = 600 * 1.8,
                                                                     .ease = engine::Ease::outQuad}));
    engine::TweenParams small{.xScale = smallBubble.initScale,
                              .yScale = smallBubble.initScale,
                              .alpha = 0,
                              .time = 700,
                              .delay = 600 * 2,
                              .ease = engine::Ease::outQuad};
    // The tweens bring back scale and alpha but not the position, so that is reset here for the
    // next openBubble.
    small.onComplete = [this, &cart](engine::Object& /*obj*/) {
        cart.fig.bubbleSmall->setPosition(smallBubble.initX, smallBubble.initY);
        cart.fig.bubbleLarge->setPosition(largeBubble.initX, largeBubble.initY);
        wishTimer_.cancel();
        // After wish 10 the test fails and the cashier is next; before that a pause of one to two
        // seconds comes first.
        if (wishIndex_ < wishesPerTrip) {
            wishTimer_ = engine().timers().after(engine().random().between(1000, 2000), [this] { nextWish(); });
        } else {
            finishShopping();
        }
    };
    common().storeTrans(g, CartSlot::dreamCircle, engine().tweens().to(*cart.fig.bubbleSmall, small));
}

// The cart further left thinks of the cashier; at equal x it is the boy's. It stays wishCart_
// during the drive, and its return is what starts the new trip.
void GroceryScene::finishShopping()
{
    cartDriftTimer_.cancel();
    wishCart_ = girlCart_.fig.group->x < boyCart_.fig.group->x ? &girlCart_ : &boyCart_;
    openBubble(*wishCart_, [this] { showDreamObject(true); });
}

// Drives a cart out to the right, empties it out of sight and brings it in from the left. It runs
// for both carts at different speeds, so the callbacks must cope with either one being first.
void GroceryScene::cartLeaveAndReappear(Cart& cart, double speed)
{
    levelCompleted();
    wishIndex_ = 0;
    engine::Group& g = *cart.fig.group;
    // A finger holding the cart lets go first, or its focus would stay.
    common().forceStopTouch(&g);
    common().removeTouchListener(&g);
    common().cancelTrans(&g, CartSlot::drive);
    cart.movingTarget = true;
    // Shifts the cart so that its left bound ends 20 beyond the screen width: with a width of
    // 1000, xMin 200 and x 300 the target is 1120, and the bound moves to 1020.
    const float target = g.x + (metrics().screenW + 20) - g.contentBounds().xMin;
    engine::TweenParams away{.x = target, .time = common().setDuration(g.x, 0, target, 0, speed)};
    // Remembers the trip this drive belongs to, for comparison when the callbacks run.
    const int trip = tripsStarted_;
    away.onComplete = [this, &cart, speed, trip](engine::Object& obj) {
        // A cart that is still leaving when the next trip has begun ends nothing.
        if (trip == tripsStarted_) {
            tripEnded_ = true;
            // Only this cart has an open bubble, and it is closed while the cart is off the
            // screen.
            if (&cart == wishCart_) {
                closeBubble(cart);
            }
        }
        makeCartTouchable(cart);
        common().cleanUpDisplayObjects(cart.fig.grocery.get(), true);
        const float w = obj.width();
        const float left = metrics().leftEdge;
        obj.x = -(w / 2) - 200;
        // The resting place is random: a cart 300 wide with the left edge at 0 stops with its
        // middle between 190 and 450.
        const float back = static_cast<float>(
            engine().random().between(static_cast<int>(left + w / 2 + 40), static_cast<int>(left + w / 2 + 300)));
        engine::TweenParams in{.x = back, .time = common().setDuration(obj.x, 0, back, 0, speed)};
        in.onComplete = [this, &cart, trip](engine::Object& /*obj*/) {
            cart.movingTarget = false;
            // The new trip hangs on the wishing cart alone, so the two returns cannot start it
            // twice.
            if (&cart == wishCart_ && tripEnded_ && trip == tripsStarted_) {
                startNewTrip();
            }
        };
        common().storeTrans(obj, CartSlot::drive, engine().tweens().to(obj, in));
    };
    common().storeTrans(g, CartSlot::drive, engine().tweens().to(g, away));
}

// Clearing wishCart_ makes nextWish choose a new list, and the raised count turns callbacks of the
// last trip into late ones. Both must happen before nextWish. The drift is armed again because
// finishShopping cancelled its timer.
void GroceryScene::startNewTrip()
{
    tripEnded_ = false;
    wishCart_ = nullptr;
    ++tripsStarted_;
    nextWish();
    armDrift(800);
}

// Resets the bubble in one step, without the fading of unThink and without leading to another
// wish. The tweens are cancelled first, as they would overwrite the values set here.
void GroceryScene::closeBubble(Cart& cart)
{
    engine::Group& g = *cart.fig.group;
    for (const int slot :
         {CartSlot::dreamObjectRot, CartSlot::dreamObjectSc, CartSlot::dreamCircle, CartSlot::dreamCloud}) {
        common().cancelTrans(&g, slot);
    }
    if (engine::Object* pic = bubblePicture(cart)) {
        pic->removeSelf();
    }
    for (const auto& [img, place] :
         {std::pair{cart.fig.bubbleSmall, smallBubble}, std::pair{cart.fig.bubbleLarge, largeBubble}}) {
        img->setPosition(place.initX, place.initY);
        img->setScale(place.initScale);
        img->alpha = 0;
    }
}

}  // namespace tam::levels::grocery

// The snowman on the level frame: what is built and stacked at create, what
// each show and hide adds, the words and sounds, the idle list and the
// celebration's photos.

#include "levels/snowman/snowman_scene.hpp"

#include "levels/frame/sky.hpp"

namespace tam::levels::snowman {

namespace {

// The snowman's entries are the same names that buildSnowman gives to initObject, so renaming a
// part means changing both places.
const toolkit::OrderTable pieceOrder{"cloud",   "ball_big", "ball_medium", "ball_small", "hand_right", "hand_left",
                                     "buttons", "scarf",    "hat",         "broom",      "deer",       "boy",
                                     "hatBoy",  "girl",     "hatGirl",     "sledge"};

// Pieces go just below the snow; the idle sounds come at 1.6 times the
// toolkit's bounds, the first one 15 s after each show.
constexpr LevelValues values{.mDropIndexFromEnd = 3, .firstIdleDelay = 15000, .idleMinDivisor = 1 / 1.6};

}  // namespace

// The base class is constructed before the members, so art() can already be called when figures_
// is set up.
SnowmanScene::SnowmanScene(navigation::Navigation& nav)
    : LevelScene(nav, "snowman", pieceOrder, values), figures_(art())
{
}

Cover SnowmanScene::bookCover()
{
    return {.figure = figures_.cover(), .placement = {.y = -3, .sc = 0.53F}};
}

// Every builder has to run before the layer list is put together, because the list reads the
// members they fill. The idle list also comes after them, since it takes handles to finished
// objects.
void SnowmanScene::buildLevel()
{
    snowfall_ = std::make_unique<Snowfall>(figures_, common());
    buildSky();
    buildCloudAndDeer();
    buildSnowman();
    buildKids();
    buildSledge();
    buildGround();

    // Bottom to top: the snowman stands in front of the ground, the settled
    // deer and the sledge behind it, and the snow falls in front of all.
    const std::shared_ptr<engine::Object> layers[] = {sky_,
                                                      cloud_,
                                                      deer_,
                                                      sledge_.image,
                                                      balls_[0].image,
                                                      balls_[1].image,
                                                      balls_[2].image,
                                                      handRight_,
                                                      handLeft_,
                                                      buttons_,
                                                      scarf_,
                                                      hat_,
                                                      broom_,
                                                      boy_.group,
                                                      girl_.group,
                                                      boy_.hat,
                                                      girl_.hat,
                                                      ground_,
                                                      snowman_,
                                                      snowfall_->layer()};
    // Balls and parts go into the view one by one, because snowman_ is still empty at this point.
    // The group has its own layer in front of the ground, so a part moves forward when a drop puts
    // it into the snowman.
    for (const auto& obj : layers) {
        view().insert(obj);
    }
    fields(view()).myName = "screenGroup";
    using H = engine::Handle<engine::Object>;
    depthList_ = {H(boy_.group), H(girl_.group), H(snowman_)};
    // Numbers 3 to 5 are the children's sounds that loadLevelSounds loads in its inner loop; a
    // change to one range has to be made in the other.
    setIdleList(
        {{.obj = H(deer_)}, {.obj = H(boy_.group), .sounds = {3, 4, 5}}, {.obj = H(girl_.group), .sounds = {3, 4, 5}}});
}

void SnowmanScene::buildSky()
{
    sky_ = skyStrip(common(), common().folders.cImgDir + "train_sky.jpg", 435);
    fields(*sky_).myName = "sky";
}

// Needs a finished buildLevel, since the snowfall and all the touch pieces are dereferenced here.
// The sledge is watched through onFrame, while the snow's step is added by levelDidShow and tied
// to the scene being in view.
void SnowmanScene::firstShowWiring()
{
    onFrame([this](double) { sledgeMonitor(); });
    snowfall_->start();
    wireTouches();
}

void SnowmanScene::levelDidShow()
{
    // The snow moves only while the scene is in view.
    onFrameWhileShown([this](double) { snowfall_->step(); });
}

// A child may still be welded to the sledge when the scene goes away, so the joint is taken out of
// the physics world here. Clearing the handle afterwards keeps the same joint from being removed
// twice.
void SnowmanScene::levelDestroy()
{
    for (KidPiece* kid : {&girl_, &boy_}) {
        if (kid->myJoint) {
            engine().physics().removeJoint(kid->myJoint);
            kid->myJoint = {};
        }
    }
}

void SnowmanScene::wireTouches()
{
    // Adapts a handler that needs only the event to the listener form, which also passes the
    // object. The handler's return value is handed on unchanged, so a false from onBroomTouch
    // reaches the frame.
    auto on = [this](engine::Object& obj, std::function<bool(const engine::TouchEvent&)> handler) {
        listen(obj, [handler = std::move(handler)](toolkit::SceneObject&, const engine::TouchEvent& e) {
            return handler(e);
        });
    };
    on(*cloud_, [this](const engine::TouchEvent& e) { return onCloudTouch(e); });
    for (Snowball& ball : balls_) {
        // The reference to the ball outlives this loop because balls_ is a fixed array inside the
        // scene. In a container that moves its elements it would dangle.
        on(*ball.image, [this, &ball](const engine::TouchEvent& e) { return onSnowballTouch(ball, e); });
    }
    on(*handRight_, [this](const engine::TouchEvent& e) { return onTwigTouch(*handRight_, true, e); });
    on(*handLeft_, [this](const engine::TouchEvent& e) { return onTwigTouch(*handLeft_, false, e); });
    on(*buttons_, [this](const engine::TouchEvent& e) { return onButtonsTouch(e); });
    on(*scarf_, [this](const engine::TouchEvent& e) { return onScarfTouch(e); });
    on(*hat_, [this](const engine::TouchEvent& e) { return onHatTouch(e); });
    on(*broom_, [this](const engine::TouchEvent& e) { return onBroomTouch(e); });
    on(*deer_, [this](const engine::TouchEvent& e) { return onDeerTouch(e); });
    for (KidPiece* kid : {&boy_, &girl_}) {
        // The pointer is captured by value, since the loop variable is gone by the time a touch
        // arrives; what it points to, boy_ or girl_, is a member of the scene.
        on(*kid->group, [this, kid](const engine::TouchEvent& e) { return onKidTouch(*kid, e); });
    }
    for (KidPiece* kid : {&boy_, &girl_}) {
        on(*kid->hat, [this, kid](const engine::TouchEvent& e) { return onKidHatTouch(*kid, e); });
    }
    on(*sledge_.image, [this](const engine::TouchEvent& e) { return onSledgeTouch(e); });
}

void SnowmanScene::loadLevelSounds()
{
    using sound::TouchMoment;
    word(*cloud_, "cloud");
    sound(*cloud_, "cloud", 1);
    word(*balls_[0].image, "snowball", {.interval = 10});
    // Kept off the touch because placeSnowball plays it when the ball lands.
    sound(*balls_[0].image, "snowball", 1, {.onTouch = TouchMoment::never});
    // The other two balls take over the big ball's word and sound, so these calls have to follow
    // the two that load them. The left twig and the girl's hat are handled the same way.
    clone(*balls_[1].image, *balls_[0].image);
    clone(*balls_[2].image, *balls_[0].image);
    // The ground stays silent when touched; this word is there for the placed snowballs, which
    // play it from onSnowballTouch.
    word(*ground_, "snowman", {.onTouch = TouchMoment::never});
    word(*handRight_, "twig");
    sound(*handRight_, "twig", 1);
    clone(*handLeft_, *handRight_);
    const std::pair<engine::Object*, const char*> plain[] = {{buttons_.get(), "buttons"},
                                                             {scarf_.get(), "scarf"},
                                                             {hat_.get(), "hat"},
                                                             {broom_.get(), "broom"},
                                                             {deer_.get(), "deer"}};
    // These pieces need no special options: one word and one sound, both under the same key.
    for (const auto& [obj, key] : plain) {
        word(*obj, key);
        sound(*obj, key, 1);
    }
    const double nameInterval = common().settings.tavoMipInterval;
    // Each child gets a word and five sounds. The name's interval comes from the settings, sounds
    // 1 and 2 use the defaults, and 3 to 5, which the idle list refers to, have an interval of 6.
    for (auto [kid, key] : {std::pair{&boy_, "mip"}, std::pair{&girl_, "tavo"}}) {
        word(*kid->group, key, {.interval = nameInterval});
        sound(*kid->group, key, 1);
        sound(*kid->group, key, 2);
        for (int n = 3; n <= 5; ++n) {
            sound(*kid->group, key, n, {.interval = 6});
        }
    }
    word(*boy_.hat, "winterHat");
    sound(*boy_.hat, "winterHat", 1);
    clone(*girl_.hat, *boy_.hat);
    word(*sledge_.image, "sled");
    sound(*sledge_.image, "sled", 1, {.onTouch = TouchMoment::never});
}

// Asks figures_ for the pictures again instead of handing over the scene's own pieces, so the
// photos take nothing out of the finished picture.
navigation::CompletionItems SnowmanScene::completionItems()
{
    auto flakes = engine().newGroup();
    struct Flake {
        float x, y, sc;
    };
    // Five copies of one flake are scattered around the group's origin at different sizes to make
    // a small flurry: the second sits in the middle at 1.1, the last at 14, -10 and only 0.6.
    for (const Flake f :
         {Flake{-20, -15, 1}, Flake{0, 0, 1.1F}, Flake{17, 8, 0.8F}, Flake{-12, 12, 0.7F}, Flake{14, -10, 0.6F}}) {
        auto flake = figures_.snowflake(2);
        flake->setPosition(f.x, f.y);
        flake->setScale(f.sc);
        flakes->insert(flake);
    }
    return {{.figure = flakes, .placement = {.sc = 1}},
            {.figure = figures_.hat(), .placement = {.sc = 0.38F}},
            {.figure = figures_.deerHead(), .placement = {.sc = 0.35F}},
            {.figure = figures_.kidHat(Kid::boy), .placement = {.sc = 0.51F}},
            {.figure = figures_.sled(), .placement = {.y = -3, .sc = 0.36F}},
            {.figure = figures_.cover(), .placement = {.sc = 1}}};
}

}  // namespace tam::levels::snowman

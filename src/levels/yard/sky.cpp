// The sky, the ground, the house and the sun, whose height the sky's
// brightness follows.

#include "levels/frame/sky.hpp"

#include "levels/frame/bodies.hpp"
#include "levels/yard/yard_scene.hpp"

namespace tam::levels::yard {

namespace {
constexpr int sunGlideSlot = 2;
constexpr float sunMinY = 85;   // a sun left higher comes down to it
constexpr float sunMaxX = 580;  // from here on the sun goes over the house
}  // namespace

// Each layer is kept in p_ so that the scene's other methods can reach it. The sky begins at its
// dimmest, and skyFollowsSun adjusts it once the sun has moved.
void YardScene::buildSkyAndGround()
{
    auto& c = common();
    const auto& m = metrics();
    // Without a visible top edge the band is 0, and the green ground keeps its plain height of 259
    // with no stretching.
    const float band = m.visEdgeTop.value_or(0);

    auto sky = hold(skyStrip(c, c.folders.cImgDir + "train_sky.jpg", 435));
    sky->alpha = SunSky{}.dimmest;
    p_.background = sky;

    auto green = hold(engine().newGroup());
    c.repeatGraphic({.module = green.get(),
                     .img = imgDir() + "yard_ground_green.jpg",
                     .w = 435,
                     .h = 259 + band,
                     .y = 129.5F,
                     .startLeft = true,
                     .flip = true,
                     .moving = false,
                     .totalWidth = m.screenW,
                     .stretched = band > 0});
    // The same height as the back strip of brown ground, so the two start level; the front strip
    // goes to the bottom edge instead.
    green->y = 293;
    p_.greenGround = green;

    const Art a = art();
    p_.grassBack = hold(yardGrass(a, false));
    p_.grassFront = hold(yardGrass(a, true));
    p_.brownBack = hold(yardGround(a, 293));
    p_.brownFront = hold(yardGround(a, m.botEdge));

    // On a wide screen the house reaches further right, its left side where
    // the window and the chimney dock.
    auto house = hold(engine().newGroup());
    // The anchor is the picture's lower left corner, so added width grows to the right only. With
    // an extra of 40 the picture is 374 wide and still starts at x 536; with 0 it keeps its own
    // 334 and is not stretched.
    const float extra = m.visEdgeLeft.value_or(0);
    auto picture = engine().newImageRect(imgDir() + "yard_house.png", 334 + extra, 441, extra > 0);
    picture->setAnchor(0, 1);
    picture->setPosition(536, 400);
    house->insert(picture);
    fields(*house).myName = "house";
    p_.house = house;
}

void YardScene::buildSun()
{
    auto& c = common();
    const auto& m = metrics();
    p_.sun = sunFigure(c, true);
    auto& sun = *hold(p_.sun.group);
    // Half the height plus 1 leaves the sun's upper edge just inside the screen, for an origin at
    // its centre.
    sun.setPosition(400, m.topEdge + sun.height() / 2 + 1);
    addBody(sun, {.fixtures = {standardFixture(engine::Circle{.radius = 55}, defaultFilter)},
                  .linearDamping = 1,
                  .angularDamping = 0.1F});
    c.createTransitions(sun);
    auto& f = fields(sun);
    // The sun may be left anywhere across the screen from the top edge down to y 250.
    f.valRegs = toolkit::addValidRegion({}, m.leftEdge, m.topEdge, m.rightEdge, 250);
    c.initObject(sun, "sun");
}

// Handles a drop only when the touch is released with result 1; other phases and results go back
// through taken. An accepted drop glides the sun to a height where it shows, and the sky is
// matched to it through the callback.
bool YardScene::onSunTouch(const engine::TouchEvent& e)
{
    const int r = sunTouch(e, sunSky(), false);
    auto* sun = p_.sun.group.get();
    if (sun == nullptr || !released(e) || r != 1) {
        return taken(e, r);
    }
    auto& c = common();
    showAutoFlowers();
    auto then = [this] { skyFollowsSun(sunSky()); };
    // A sun left at (300, 40) comes down to y 85 and keeps its x. From x 600 on it stays where it
    // was dropped.
    if (sun->y < sunMinY) {
        if (sun->x < 600) {
            c.moveXY({.obj = sun,
                      .dur = 1000,
                      .ease = engine::Ease::outQuad,
                      .transIndex = sunGlideSlot,
                      .func = then,
                      .y = sunMinY});
        }
    } else if (sun->x < sunMaxX) {
        // Lifted clear of the fences, so that it shines above them.
        c.moveXYVisible(sun, p_.fence1, toolkit::Axis::yAxis, 1.3, 13, sunGlideSlot, then);
        // An unset corrPos counts as false, so a fence not yet in its place does not lift the sun.
        for (const FencePiece& fence : p_.fences) {
            const auto* f = fence.obj ? c.objects().find(fence.obj.get()) : nullptr;
            if (f != nullptr && f->corrPos.value_or(false)) {
                c.moveXYVisible(sun, fence.obj, toolkit::Axis::yAxis, 1.1, 13, sunGlideSlot, then);
            }
        }
    } else {
        // Over the house the sun goes to one fixed spot: dropped at (620, 200), it ends at (655,
        // 70).
        c.moveXY({.obj = sun,
                  .dur = 1000,
                  .ease = engine::Ease::outQuad,
                  .transIndex = sunGlideSlot,
                  .func = then,
                  .x = 655,
                  .y = 70});
    }
    // Reached after each accepted drop, whether or not a glide was started.
    advanceYard(3);
    return true;
}

}  // namespace tam::levels::yard

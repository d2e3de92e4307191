/*
 * Builds the pictures and jointed figures of the room from image files, each drawn at a fixed
 * size. A single picture is created and, if it is furniture, placed in one step. A figure of
 * several parts gets a new group, its parts go in from back to front, and the returned struct
 * carries the group with handles to parts that callers move or fade. Parts that turn have their
 * anchor near the joint. The night sky, the moon, the alarm's outline and the dream bubbles start
 * with alpha 0, and the night code fades them in.
 */
#include "levels/bedroom/figures.hpp"

#include "levels/frame/touch_rects.hpp"

namespace tam::levels::bedroom {

namespace {

// Hands back the same image it was given, so a builder can create, place and return a picture in
// one expression.
std::shared_ptr<engine::Image> placed(std::shared_ptr<engine::Image> img, float x, float y)
{
    img->setPosition(x, y);
    return img;
}

// The hidden, hit-testable rectangle over a bed front's lower part.
std::shared_ptr<engine::Group> bedFront(const Art& art, const char* file, float h, float x, float y)
{
    auto group = art.engine().newGroup();
    // The picture goes in before the rectangle, which makes the rectangle child 2 as the header
    // promises.
    group->insert(art.own(file, 217, h));
    touchRects(art.engine(), *group, {{0, 47.5F, 200, 115}});
    group->setPosition(x, y);
    return group;
}

}  // namespace

std::shared_ptr<engine::Image> bedSkyDay(const Art& art)
{
    return placed(art.own("bed_sky_day.jpg", 223, 200), skyAt.x, skyAt.y);
}

std::shared_ptr<engine::Image> bedSkyNight(const Art& art)
{
    auto sky = placed(art.own("bed_sky_night.jpg", 223, 200), skyAt.x, skyAt.y);
    // Same place and size as the day sky, so setDayNight can cross-fade the two without any
    // visible shift.
    sky->alpha = 0;
    return sky;
}

std::shared_ptr<engine::Image> bedMoon(const Art& art)
{
    auto moon = placed(art.own("bed_moon.png", 120, 120), moonAt.x, moonAt.y);
    moon->alpha = 0;
    return moon;
}

std::shared_ptr<engine::Image> bedWindow(const Art& art)
{
    return placed(art.own("bed_window.png", windowW, windowH), windowAt.x, windowAt.y);
}

SunFigure bedSun(const Art& art)
{
    SunFigure sun = sunFigure(*art.common, false);
    sun.glow->setScale(glowSmall);  // where its pulse starts, in the room and in the book
    // 40 in and 40 down from the window's corner: 400 - 125 + 40 = 315 and 114 - 112.5 + 40 =
    // 41.5.
    sun.group->setPosition(windowAt.x - windowW / 2 + 40, windowAt.y - windowH / 2 + 40);
    return sun;
}

std::shared_ptr<engine::Image> bedCloud(const Art& art)
{
    // 62 is half the cloud's width of 124, so the cloud starts just outside the window, with its
    // right edge on the window's left edge: 400 - 125 = 275, and the centre at 213.
    return placed(art.shared("beach_cloud1.png", 124, 80), windowAt.x - windowW / 2 - 62,
                  windowAt.y - windowH / 2 + 20);
}

std::shared_ptr<engine::Image> bedCloud2(const Art& art)
{
    // Centred on the window's left edge at x 275, 10 above the window's middle.
    return placed(art.shared("beach_cloud2.png", 134, 80), windowAt.x - windowW / 2, windowAt.y - 10);
}

std::shared_ptr<engine::Image> bedBoyBack(const Art& art)
{
    // The left edge is at 10 and the right edge at 10 + 183 = 193, the number the nightstand is
    // placed from.
    return placed(art.own("bed_bed_boy_back.png", 183, 134), 10 + 183.0F / 2, 259);
}

std::shared_ptr<engine::Group> bedBoyFront(const Art& art)
{
    // The position is a centre worked out from edges: left edge at 0, top edge at 269, which gives
    // (108.5, 410.5). Both bed fronts share the top edge of 269, where a child hops in.
    return bedFront(art, "bed_bed_boy_front.png", 283, 217.0F / 2, 269 + 283.0F / 2);
}

std::shared_ptr<engine::Image> bedGirlBack(const Art& art)
{
    // Measured from the right: the right edge is at 790, so the centre is at 698.5.
    return placed(art.own("bed_bed_girl_back.png", 183, 134), 790 - 183.0F / 2, 266);
}

std::shared_ptr<engine::Group> bedGirlFront(const Art& art)
{
    return bedFront(art, "bed_bed_girl_front.png", 280, 795 - 217.0F / 2, 269 + 280.0F / 2);
}

std::shared_ptr<engine::Image> bedShelf(const Art& art)
{
    // 15 right of the boy's bed back's centre, 15 above the window's.
    return placed(art.own("bed_self_boy.png", 225, 70), 10 + 183.0F / 2 + 15, windowAt.y - 15);
}

std::shared_ptr<engine::Image> bedShelfGirl(const Art& art)
{
    // 20 left of the girl's bed back's centre, level with the window's centre.
    return placed(art.own("bed_self_girl.png", 225, 70), 790 - 183.0F / 2 - 20, windowAt.y);
}

std::shared_ptr<engine::Image> bedNightstand(const Art& art)
{
    // 5 right of the boy's bed back, centred on the skirting line.
    return placed(art.own("bed_komo.png", 77, 110), 193 + 5 + 77.0F / 2, 279);
}

std::shared_ptr<engine::Image> bedRail(const Art& art, float botEdge)
{
    // Spans x 349 to 790. The height of 35 and the offset of 20 leave the rail's lower edge 2.5
    // above botEdge.
    return placed(art.own("bed_train_rail.png", 441, 35), 790 - 441.0F / 2, botEdge - 20);
}

TrainFigure bedTrain(const Art& art)
{
    TrainFigure t{.group = art.engine().newGroup()};
    auto body = art.own("bed_train.png", 135, 95);
    auto w1 = placed(art.own("bed_train_wheel.png", 40, 40), -39, 25);
    auto w2 = placed(art.own("bed_train_wheel.png", 40, 40), 37, 25);
    // The wheels go in after the body so that they are drawn over it.
    for (const auto& part : {body, w1, w2}) {
        t.group->insert(part);
    }
    t.body = body;
    t.wheel1 = w1;
    t.wheel2 = w2;
    return t;
}

ClownFigure bedClown(const Art& art)
{
    ClownFigure c{.group = art.engine().newGroup()};
    auto jack = art.own("bed_arlekin.png", 106, 105);
    // The anchor sits 102 down the 105 high picture, close to its lower end, so scaling grows the
    // jack upward from there.
    jack->setAnchor(0.5F, 0.9714F);
    // Closed, the jack's top is at -22.5 - 0.5 * 102 = -73.5, just under the box's top at -75, so
    // the box hides it completely.
    jack->setPosition(14, ClownFigure::closeY);
    jack->setScale(ClownFigure::closeScale);
    auto box = art.own("bed_box.png", 110, 75);
    // Anchored at its top centre and placed at -75, the 75 high box ends at y 0, the group's
    // origin.
    box->setAnchor(0.5F, 0);
    box->setPosition(0, -75);
    c.group->insert(jack);
    c.group->insert(box);
    c.jack = jack;
    c.box = box;
    return c;
}

std::shared_ptr<engine::Image> bedDrum(const Art& art)
{
    return art.own("bed_drum.png", 147, 100);
}

std::shared_ptr<engine::Image> bedTrumpet(const Art& art)
{
    return art.own("bed_horn.png", 89, 145);
}

std::shared_ptr<engine::Image> bedDuck(const Art& art)
{
    return art.own("bed_duck.png", 120, 125);
}

PartsFigure bedCroc(const Art& art)
{
    PartsFigure c{.group = art.engine().newGroup()};
    auto jaw = art.own("bed_crocodile_mouth.png", 105, 34);
    // The jaw turns about the middle of its right edge. It goes in before the body, which is drawn
    // over that joint.
    jaw->setAnchor(1, 0.5F);
    jaw->setPosition(10, 25);
    c.group->insert(jaw);
    c.group->insert(art.own("bed_crocodile_body.png", 174, 90));
    // Only head is set here; the two foot handles keep their default value.
    c.head = jaw;
    return c;
}

PartsFigure bedBear(const Art& art)
{
    PartsFigure b{.group = art.engine().newGroup()};
    b.group->insert(art.own("bed_bear_body.png", 112, 81));
    auto head = art.own("bed_bear_head.png", 89, 62);
    head->setAnchor(0.5F, 0.6F);
    head->setPosition(0, -46);
    auto left = art.own("bed_bear_foot.png", 61, 45);
    left->setAnchor(0.5819F, 0.6111F);
    left->setPosition(-28, 24);
    auto right = art.own("bed_bear_foot.png", 61, 45);
    right->setAnchor(0.5819F, 0.6111F);
    right->setPosition(15, 24);
    // One foot picture serves both sides. The flip is about the anchor, so the foot's joint stays
    // at (15, 24).
    right->xScale = -1;
    for (const auto& part : {head, left, right}) {
        b.group->insert(part);
    }
    b.head = head;
    b.leftFoot = left;
    b.rightFoot = right;
    return b;
}

PartsFigure bedDoll(const Art& art)
{
    PartsFigure d{.group = art.engine().newGroup()};
    d.group->insert(art.own("bed_doll_body.png", 105, 73));
    auto head = art.own("bed_doll_head.png", 105, 97);
    // The pivot is near the chin, so the head tilts on the neck instead of spinning about its
    // middle.
    head->setAnchor(0.5F, 0.9F);
    head->setPosition(0, -26);
    auto left = art.own("bed_doll_foot.png", 43, 48);
    left->setAnchor(0.5F, 0.8541F);
    left->setPosition(-18, 31);
    auto right = art.own("bed_doll_foot.png", 43, 48);
    right->setAnchor(0.5F, 0.8541F);
    right->setPosition(18, 31);
    right->xScale = -1;
    for (const auto& part : {head, left, right}) {
        d.group->insert(part);
    }
    d.head = head;
    d.leftFoot = left;
    d.rightFoot = right;
    return d;
}

// The same picture as the clown's jack, but at full scale, centred and without the box.
std::shared_ptr<engine::Image> bedJack(const Art& art)
{
    return art.own("bed_arlekin.png", 106, 105);
}

std::shared_ptr<engine::Image> bedAlarm(const Art& art)
{
    return art.own("bed_alarm.png", 77, 90);
}

AlarmFigure bedAlarmClock(const Art& art)
{
    AlarmFigure a{.group = art.engine().newGroup()};
    a.group->insert(bedAlarm(art));
    // The outline has the clock's size and stays at the group's origin, so it lies exactly over
    // the clock. It is clear until activateAlarm starts its loop.
    auto outline = art.own("bed_alarm_outline.png", 77, 90);
    outline->alpha = 0;
    a.group->insert(outline);
    a.outline = outline;
    return a;
}

namespace {

KidFigure kid(const Art& art, bool girl)
{
    auto& c = *art.common;
    KidFigure k{.group = art.engine().newGroup()};
    k.group->insert(girl ? art.own("bed_girl_body.png", 194, 198) : art.own("bed_boy_body.png", 194, 199));
    toolkit::HeadFigure head = girl ? c.girlHeadLarge() : c.boyHeadLarge();
    // The heads sit at different heights because the two body pictures differ; the boy's is 37
    // higher.
    head.group->setPosition(girl ? -2 : 2, girl ? -50.5F : -87.5F);
    k.group->insert(head.group);
    k.head = head.group;
    // These come from inside the head figure. setKidState fades them to put the child to sleep or
    // wake it.
    k.lid = head.eyelids;
    k.mouth = head.mouth;
    return k;
}

}  // namespace

KidFigure bedBoy(const Art& art)
{
    return kid(art, false);
}

KidFigure bedGirl(const Art& art)
{
    return kid(art, true);
}

BubbleFigure dreamBubble(const Art& art, bool girl)
{
    BubbleFigure b{.group = art.engine().newGroup()};
    auto small = art.shared("bed_bubble_small.png", 54, 54);
    auto large = art.shared("bed_bubble_large.png", 277, 192);
    for (const auto& circle : {small, large}) {
        circle->setScale(0.2F);
        // This has to follow setScale, which sets both axes and would undo the mirroring.
        circle->xScale = girl ? -0.2F : 0.2F;
        circle->alpha = 0;
        b.group->insert(circle);
    }
    b.small = small;
    b.large = large;
    return b;
}

}  // namespace tam::levels::bedroom

/*
 * Builds the pictures of the train level as engine groups. A typical builder makes a group, places
 * image parts relative to its origin, inserts them in drawing order and returns handles to the
 * parts. Motion is left to the scene, which turns wheels, swings tails and nods heads through
 * those handles. Since y grows downwards, parts above an origin have negative y. The strip
 * builders instead tile one image across the width at a given height.
 */
#include "levels/train/figures.hpp"

namespace tam::levels::train {

namespace {

// Placed by its top-right corner rather than its centre.
ImagePtr topRight(ImagePtr img, float x, float y)
{
    // Half the size turns the corner into a centre: the 40 by 32 left cow ear with its corner at
    // (-22.25, -15) is centred at (-42.25, 1).
    return at(img, x - img->width() / 2, y + img->height() / 2);
}

}  // namespace

Light Figures::light(bool withHead) const
{
    return trafficLight(art_, withHead);
}

Machine Figures::machine() const
{
    const std::string smoke = "beach_boat_smoke.png";
    Machine mc{.group = engine_->newGroup(),
               .body = at(image("train_machine.png", 178, 140), 89, -77.42F),
               .wheel1 = at(image("train_machine_wheel.png", 48, 48), 42, -33.42F),
               .wheel2 = at(image("train_machine_wheel.png", 48, 48), 108, -33.42F),
               .smoke1 = at(image(smoke, 50, 45, true), 119, -167.42F),
               .smoke2 = at(image(smoke, 50, 45, true), 79, -207.42F)};
    // This offset lasts until the wheels first turn, when turnWheels copies wheel1's rotation onto
    // wheel2.
    mc.wheel2->rotation = 35;
    mc.smoke1->setScale(0.8F);
    mc.smoke2->setScale(1.1F);
    // The puffs stay hidden until driveStarted shows them; driveStopped hides them again.
    for (auto* puff : {mc.smoke1.get(), mc.smoke2.get()}) {
        puff->isVisible = false;
    }
    for (auto* part : {mc.body.get(), mc.wheel1.get(), mc.wheel2.get(), mc.smoke1.get(), mc.smoke2.get()}) {
        mc.group->insert(*part);
    }
    return mc;
}

Vagon Figures::vagon(int n) const
{
    struct Wheels {
        float x1, x2;
    };
    constexpr Wheels wheels[] = {{42, 117}, {44, 119}, {42, 116}};
    // n must be 1 to 3, as it picks both the row and the image: n = 2 gives train_vagon2.png with
    // wheels at x 44 and 119.
    const Wheels& w = wheels[n - 1];
    Vagon v{.group = engine_->newGroup(),
            .body = at(image("train_vagon" + std::to_string(n) + ".png", 160, 96), 80, -52.83F),
            .wheel1 = at(image("train_vagon_wheel.png", 38, 38), w.x1, -26.83F),
            .wheel2 = at(image("train_vagon_wheel.png", 38, 38), w.x2, -26.83F)};
    v.wheel2->rotation = 48;
    v.group->insert(v.body);
    v.group->insert(v.wheel1);
    v.group->insert(v.wheel2);
    return v;
}

Tree Figures::tree(bool withCrown) const
{
    Tree t = treeFigure(art_, withCrown ? std::optional<float>(-145) : std::nullopt);
    if (!withCrown) {
        // Without a crown in the group, the leaf gets a screen position of its own, at mid-width.
        t.leaf->setPosition(common_->metrics.halfW, 110);
    }
    return t;
}

Dog Figures::dog() const
{
    Dog d{.group = engine_->newGroup(),
          .tail = at(dogTail(art_), dogTailAt.x, dogTailAt.y),
          .body = at(dogBody(art_), 0, dogBodyY),
          .head = at(dogHead(art_), -60, dogHeadY),
          .headY = dogHeadY};
    toolkit::Common::setAnchorX(*d.tail, dogTailRoot);
    stackParts(*d.group, d.tail, d.body, d.head);
    return d;
}

CowHead Figures::cowHead() const
{
    CowHead h{.group = engine_->newGroup(),
              .earLeft = topRight(image("train_cow_ear_left.png", 40, 32), -22.25F, -15),
              .earRight = topLeft(image("train_cow_ear_right.png", 38, 32), 32.75F, -20),
              .face = at(image("train_cow_head.png", 137, 165), -2.25F, 20)};
    stackParts(*h.group, h.earLeft, h.earRight, h.face);
    return h;
}

Cow Figures::cow() const
{
    // 95.5 is half the body's width of 191, so its right edge lies at x = -12.375. headY is kept
    // because the idle nod is measured from it.
    Cow c{.group = engine_->newGroup(),
          .tail = topRight(image("train_cow_tail.png", 43, 55), -188, -45),
          .body = at(image("train_cow_body.png", 191, 210), -12.375F - 95.5F, 7.75F),
          .head = cowHead(),
          .headY = -50.25F};
    c.head.group->setPosition(-32.375F, c.headY);
    stackParts(*c.group, c.tail, c.body, c.head.group);
    return c;
}

Windmill Figures::windmill(bool withSails) const
{
    Windmill w{.group = engine_->newGroup(),
               .main = at(image("train_windmill.png", 215, 335), 0, -167.5F),
               .elikas = engine_->newGroup(),
               .sails = image("train_elikas.png", 373, 373)};
    w.elikas->insert(w.sails);
    w.group->insert(w.main);
    // Otherwise the sails group is returned without a parent, for the caller to place.
    if (withSails) {
        w.elikas->setPosition(0, sailsY);
        w.group->insert(w.elikas);
    }
    return w;
}

GroupPtr Figures::mountain(const MountainOptions& o) const
{
    auto g = at(engine_->newGroup(), o.mX, o.mY);
    g->insert(image("playgr_mountain.png", 701, 215, true));
    if (o.fade) {
        auto light = image("train_mountain_add.png", 701, 215);
        light->blendMode = engine::Blend::add;
        g->insert(light);
    }
    g->setScale(o.mSc);
    if (o.flip) {
        // Must follow setScale, which would overwrite the mirrored x scale.
        g->xScale = -o.mSc;
    }
    // A negative mAlpha leaves the group's alpha untouched.
    if (o.mAlpha >= 0) {
        g->alpha = o.mAlpha;
    }
    return g;
}

GroupPtr Figures::strip(const std::string& file, float w, float h, float y, bool flip) const
{
    return tiledStrip(*common_, art_.imgDir + file, w, h, y, flip);
}

GroupPtr Figures::frontGrass() const
{
    // 49.5 is half the tile's height, which rests the grass on the bottom edge.
    return strip("train_front_grass.png", 315, 99, common_->metrics.botEdge - 49.5F, false);
}

GroupPtr Figures::groundRails() const
{
    return strip("train_ground_rails.jpg", 65, 28, 367, false);
}

GroupPtr Figures::rails() const
{
    return strip("train_rails.png", 170, 34, 363, true);
}

}  // namespace tam::levels::train

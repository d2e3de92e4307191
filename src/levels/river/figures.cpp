/*
 * Builds the pictures and jointed figures of the river scene and hands them to the caller as
 * shared objects. Single images go through one loader that picks between two image folders, while
 * grass and waves are rows of a repeated picture. Fish, duck and ducklings are groups of parts,
 * inserted in drawing order and given anchors at their joints, so that a scene can animate them by
 * rotating or shifting the parts. Nothing built here is kept, so each call gives a new figure.
 */
#include "levels/river/figures.hpp"

namespace tam::levels::river {

// Folder and file name are simply joined, so both folders must end with a separator.
ImagePtr Figures::image(const std::string& file, float w, float h, bool shared) const
{
    return engine_->newImageRect((shared ? cImgDir_ : imgDir_) + file, w, h);
}

ImagePtr Figures::cloud(int n) const
{
    // Any number other than 1 gives the second cloud.
    return n == 1 ? image("beach_cloud1.png", 124, 80, true) : image("beach_cloud2.png", 134, 80, true);
}

GroupPtr Figures::grass(std::optional<float> startX, float y, int times) const
{
    auto g = engine_->newGroup();
    // Without a startX the row is told to start at the left; with one, startLeft is off and the
    // given x is used.
    common_->repeatGraphic({.module = g.get(),
                            .img = imgDir_ + "river_grass.png",
                            .w = 312,
                            .h = 68,
                            .y = y,
                            .startX = startX,
                            .startLeft = !startX.has_value(),
                            .moving = false,
                            .totalTimes = times});
    return g;
}

GroupPtr Figures::wave(float startX, float y, std::optional<int> times) const
{
    auto g = engine_->newGroup();
    const toolkit::Metrics& m = common_->metrics;
    // The row's length is set in one of two ways: by a count if times is given, otherwise by a
    // width of the screen plus 50.
    common_->repeatGraphic({.module = g.get(),
                            .img = imgDir_ + "river_wave.png",
                            .w = 136,
                            .h = 193,
                            .y = y,
                            .startX = startX,
                            .flip = true,
                            .moving = false,
                            .totalTimes = times,
                            .totalWidth = times ? std::nullopt : std::optional<float>(m.screenW + 50)});
    return g;
}

ImagePtr Figures::tree(const TreeOptions& o) const
{
    ImagePtr t;
    switch (o.type) {
    case TreeType::small:
        t = image("river_tree_red_small.png", 100, 145, true);
        break;
    case TreeType::med:
        t = image("river_tree_green_med.png", 180, 240, true);
        break;
    case TreeType::large:
        t = image("river_tree_red_big.png", 275, 400);
        break;
    }
    t->setPosition(o.mX, o.mY);
    // A negative x scale mirrors the tree without changing its size: 0.8 flipped becomes -0.8 by
    // 0.8.
    t->setScale(o.flip ? -o.mSc : o.mSc, o.mSc);
    return t;
}

SpritePtr Figures::bird(float scale) const
{
    const engine::ImageSheet sheet = engine_->newImageSheet(cImgDir_ + "playgr_bird_seq.png", 360, 234, 2);
    // Two frames played back and forth make the wings beat.
    const engine::Sequence flap{
        .name = "bird", .start = 1, .count = 2, .time = 400, .loopDirection = engine::LoopDirection::bounce};
    auto bird = std::make_shared<engine::Sprite>(sheet, std::vector<engine::Sequence>{flap}, 360, 234);
    bird->setSequence("bird");
    bird->setScale(scale);
    return bird;
}

Fish Figures::fish(FishColour colour, bool mirrored) const
{
    Fish f{.group = engine_->newGroup(),
           .body =
               image(colour == FishColour::orange ? "ocean_fish_body.png" : "ocean_fish_body_green.png", 152, 70, true),
           .tail = at(image("ocean_fish_tail.png", 53, 69, true), 58, 0),
           .fin = at(image("ocean_fish_pterygio.png", 36, 46, true), -29, 8)};
    // Tail and fin turn about the middle of their left side, where they join the body. The tail
    // starts at 58, inside the body's half width of 76, so no gap opens when it swings.
    f.tail->setAnchor(0, 0.5F);
    f.fin->setAnchor(0, 0.5F);
    stackParts(*f.group, f.body, f.tail, f.fin);
    if (mirrored) {
        f.group->xScale = -1;
    }
    return f;
}

Duck Figures::duck() const
{
    Duck d{.group = engine_->newGroup(),
           .backLeg = at(image("river_duck_leg_back.png", 44, 34), 5, 45),
           .frontLeg = at(image("river_duck_leg_front.png", 44, 36), 16, 45),
           .body = image("river_duck_body.png", 135, 112),
           .head = at(image("river_duck_head.png", 128, 88), 65, -50)};
    // Anchors are fractions of the image. The leg turns about a point 0.147 of 34, some 5 below
    // its top, and the head about one low down, near the neck; walkCycle's rotations rely on
    // these.
    d.backLeg->setAnchor(0.5F, 0.147F);
    d.frontLeg->setAnchor(0.5F, 0.1388F);
    d.head->setAnchor(0.3906F, 0.7272F);
    // Insertion order is drawing order: legs behind the body, head in front.
    for (const auto& part : {d.backLeg, d.frontLeg, d.body, d.head}) {
        d.group->insert(part);
    }
    return d;
}

Duck Figures::duckling(int n) const
{
    Duck d{.group = engine_->newGroup(),
           .backLeg = at(image("river_duck_leg_back_baby.png", 27, 21), 5, 30),
           .frontLeg = at(image("river_duck_leg_front_baby.png", 27, 22), 16, 30),
           .body = image("river_duck_body_baby.png", 84, 69),
           .head = at(image("river_duck_head_baby.png", 79, 55), 28, -25)};
    d.backLeg->setAnchor(0.5F, 0.238F);
    d.frontLeg->setAnchor(0.5F, 0.2272F);
    d.head->setAnchor(0.3227F, 0.8636F);
    for (const auto& part : {d.backLeg, d.frontLeg, d.body, d.head}) {
        d.group->insert(part);
    }
    // The ducklings stand 97 apart, at -87, -184 and -281, and any n other than 1 or 2 takes the
    // last place. The position must be set here, because buildDuck records this y as the rest
    // height.
    d.group->setPosition(n == 1 ? -87.0F : (n == 2 ? -184.0F : -281.0F), -45);
    // Each duckling gets its own transitions, as ducklingWait and ducklingMove cancel them one
    // duckling at a time.
    common_->createTransitions(*d.group);
    return d;
}

}  // namespace tam::levels::river

// The fixed layers of the sea, seen from just below the surface, and the
// bubbles that rise from the divers' mouths and from two corals.

#include "levels/ocean/ocean_scene.hpp"

namespace tam::levels::ocean {

void OceanScene::buildScenery()
{
    // With no value for the visible top edge the sky is 407 high and centred 203.5 below the top
    // edge, so it begins right at that edge. A value of 20 makes it 427 high with its centre at
    // 213.5, which keeps the same upper limit.
    const auto& m = metrics();
    auto& c = common();
    const float edge = m.visEdgeTop.value_or(0);
    const std::string dir = imgDir();

    auto sky = hold(engine().newGroup());
    const float skyH = 407 + edge;
    c.repeatGraphic({.module = sky.get(),
                     .img = dir + "ocean_sky.jpg",
                     .w = 290,
                     .h = skyH,
                     .y = m.topEdge + skyH / 2,
                     .startLeft = true,
                     .moving = false,
                     .totalWidth = m.screenW,
                     .stretched = m.visEdgeTop.has_value()});
    p_.sky = sky;

    // One small picture stretched over the whole back of the sea.
    auto backSea = hold(engine().newGroup());
    auto backImage = engine().newImageRect(dir + "ocean_solid_back_sea.jpg", m.screenW, 350 - m.topEdge, true);
    // Anchored at its lower left corner, the picture grows upward from the bottom edge. A top edge
    // at -20 makes it 370 high instead of 350.
    backImage->setAnchor(0, 1);
    backImage->setPosition(m.leftEdge, m.botEdge);
    backSea->insert(backImage);
    p_.solidBackSea = backSea;

    auto ground = hold(engine().newGroup());
    const float groundH = 187 + edge;
    c.repeatGraphic({.module = ground.get(),
                     .img = dir + "ocean_ground.png",
                     .w = 435,
                     .h = groundH,
                     .y = -93.5F,
                     .startLeft = true,
                     .flip = true,
                     .moving = false,
                     .totalWidth = m.screenW,
                     .stretched = m.visEdgeTop.has_value()});
    // The tiles are laid about the group's own origin: centred at -93.5, a strip 187 high ends at
    // 0, and this line puts that 0 on the bottom edge.
    ground->y = m.botEdge;
    p_.ground = ground;

    // The back wave sways sideways; its strip stands a whole margin further
    // left than its tiles begin, so it is laid that much longer.
    auto wave1 = hold(oceanWave(art(), -m.leftEdge));
    wave1->setPosition(m.leftEdge, 95);
    c.createTransitions(*wave1);
    // The strip moves between the left edge and 15 units further left, so the sway does not pull
    // its start into the screen.
    c.moveXLoop({.obj = wave1,
                 .v1 = m.leftEdge,
                 .v2 = m.leftEdge - 15,
                 .dur = 1000,
                 .transIndex = 1,
                 .canGoOutOfBorders = true});
    p_.wave1 = wave1;

    auto wave2 = hold(oceanWave(art(), -m.leftEdge));
    wave2->setPosition(m.leftEdge - 20, 110);
    wave2->alpha = 0.78F;
    wave2->setScale(1.2F);
    c.createTransitions(*wave2);
    // Reads the y set above, so the position has to come first: 110 gives a bob between 114 and
    // 105.
    c.moveYLoop({.obj = wave2, .v1 = wave2->y + 4, .v2 = wave2->y - 5, .dur = 800, .transIndex = 1});
    p_.wave2 = wave2;

    // Two halves of the screen, the second mirrored, stretched up from the
    // bottom edge.
    auto front = hold(engine().newGroup());
    for (int i = 0; i < 2; ++i) {
        auto half = engine().newImageRect(dir + "ocean_front_transp_sea.png", m.screenW / 2, 185, true);
        half->xScale = i == 0 ? 1 : -1;
        // On a screen 800 wide the halves are 400 wide and centred 200 and 600 from the left edge,
        // so they meet in the middle. Half their height, 92.5, puts their feet on the group's
        // origin.
        half->setPosition(m.leftEdge + m.screenW * (0.25F + 0.5F * static_cast<float>(i)), -92.5F);
        front->insert(half);
    }
    front->y = m.botEdge;
    front->setHeight(370 - m.topEdge);
    p_.frontSea = front;
}

// Makes four invisible bubbles and keeps them in the emitter, where updateBubbles finds them by
// index. Its loop limit and this one have to agree.
std::shared_ptr<engine::Group> OceanScene::bubbleGroup(Emitter& e)
{
    auto group = hold(engine().newGroup());
    for (int i = 0; i < 4; ++i) {
        auto bubble = oceanBubble(art());
        bubble->alpha = 0;
        group->insert(bubble);
    }
    e.bubbles = group;
    return group;
}

// Moves the emitter on by one step and returns true once nothing changes any more, or when there
// is no group. It reads bubCount but does not advance it. The source is taken in the bubble
// group's own coordinates, since it is written straight into its children.
bool OceanScene::updateBubbles(Emitter& e, engine::Random& random, engine::Vec2 source, bool plant)
{
    auto* group = e.bubbles.get();
    if (group == nullptr) {
        return true;
    }
    bool changed = false;
    for (std::size_t i = 0; i < 4 && i < group->numChildren(); ++i) {
        // Bubbles start one delay apart: the first at count 0, the third at twice bubDelay. One
        // that is still waiting does not count as a change.
        const int start = static_cast<int>(i) * Emitter::bubDelay;
        if (e.bubCount < start) {
            continue;
        }
        engine::Object& b = *group->child(i);
        double& finalSc = e.finalSc.at(i);
        double& scale = e.scale.at(i);
        if (e.bubCount == start) {
            if (plant) {
                b.x = source.x + static_cast<float>(random.between(-18, 18));
                b.y = source.y + static_cast<float>(random.between(-70, -50));
            } else {
                b.x = source.x + static_cast<float>(random.between(-15, 15));
                b.y = source.y + static_cast<float>(random.between(0, 10));
            }
            scale = 0.05;
            b.setScale(static_cast<float>(scale));
            b.alpha = 1;
            // Gives a final scale from 0.4 to 0.7. Growth from 0.05 in steps of 0.03 stops before
            // it would pass that: for 0.4 it ends at 0.38.
            finalSc = random.between(4, 7) / 10.0;
        }
        // Takes a step only if the whole of it fits, so a bubble cannot rise past bubMinY but may
        // stop just short of it.
        if (b.y >= Emitter::bubMinY + Emitter::yStep) {
            b.y -= Emitter::yStep;
            changed = true;
        }
        if (scale <= finalSc - 0.03) {
            scale += 0.03;
            b.setScale(static_cast<float>(scale));
            changed = true;
        }
        // Fading begins less than 80 units below the upper limit and takes about 50 steps from
        // full alpha. A bubble that stopped short of the limit goes on fading, and so keeps the
        // result false until it is all but invisible.
        if (b.y - Emitter::bubMinY < 80 && b.alpha >= 0.02F) {
            if (b.y <= Emitter::bubMinY) {
                b.alpha = 0;
            } else {
                b.alpha -= 0.02F;
                changed = true;
            }
        }
    }
    return !changed;
}

}  // namespace tam::levels::ocean

/*
 * Builds the jungle's figures from images, with new groups on each call and no state of its own
 * beyond art_. A part's position is relative to the group that holds it, and a later insert is
 * drawn over an earlier one, so the order of the inserts decides what covers what. Parts that turn
 * get an anchor at their joint, and parts that must move together share an inner group. The
 * returned structs give callers such as buildAnimals the parts to animate; an image left out of
 * them, such as the giraffe's neck, is reached only through its group.
 */
#include "levels/jungle/figures.hpp"

#include <array>

namespace tam::levels::jungle {

// Takes a bare file name, unlike the sheet and strip calls further down, which put a folder in
// front themselves.
ImagePtr Figures::image(const std::string& file, float w, float h, bool shared) const
{
    return art_.image(file, w, h, shared);
}

Zebra Figures::zebra() const
{
    Zebra z{.group = art_.engine().newGroup(),
            .body = image("jungle_zebra_body.png", 232, 285),
            .head = at(art_.engine().newGroup(), -156, -113),
            .earLeft = at(image("jungle_zebra_ear_left.png", 48, 45), 4, -23),
            .earRight = at(image("jungle_zebra_ear_right.png", 38, 55), 52, -27),
            .face = at(zebraHead(), 50, 5)};
    // Anchors are fractions of the image: 0.8333 * 48 is 40 across and 0.8555 * 45 is about 38.5
    // down, near the ear's lower right corner. The ear turns about that point, and its position
    // refers to it too, so changing the anchor alone would shift the ear.
    z.earLeft->setAnchor(0.8333F, 0.8555F);
    z.earLeft->rotation = 1;
    z.earRight->setAnchor(0.2368F, 0.8272F);
    z.earRight->rotation = -1;
    z.group->insert(z.body);
    z.group->insert(z.head);
    z.head->insert(z.earLeft);
    z.head->insert(z.earRight);
    // The face goes in last so that it covers the roots of the ears.
    z.head->insert(z.face);
    return z;
}

// The head sits inside the neck group and follows it when the neck turns. Its place in the whole
// figure is the sum of both offsets: -71 + 85 = 14 across and -160 - 55 = -215 down.
Giraffe Figures::giraffe() const
{
    Giraffe g{.group = art_.engine().newGroup(),
              .tail = at(image("jungle_giraffe_tail.png", 32, 120), 50, -27),
              .body = image("jungle_giraffe_body.png", 156, 336),
              .neck = at(art_.engine().newGroup(), -71, -160),
              .head = at(giraffeHead(), 85, -55)};
    g.tail->setAnchor(0.3125F, 0.0833F);
    stackParts(*g.group, g.tail, g.body, g.neck);
    g.neck->insert(at(image("jungle_giraffe_neck.png", 86, 92, true), 35, -30));
    g.neck->insert(g.head);
    return g;
}

Croc Figures::croc() const
{
    Croc c{.group = art_.engine().newGroup(),
           .body = at(image("jungle_croc_body.png", 459, 121), 20, 0),
           .head = at(image("jungle_croc_head.png", 159, 74), -80, -23)};
    // The pivot is 0.9056 * 159, or 144 across, near the right end of the head where it meets the
    // body.
    c.head->setAnchor(0.9056F, 0.5F);
    c.group->insert(c.body);
    c.group->insert(c.head);
    return c;
}

// The legs stay outside the upper group, so the upper body can move while they stand still. Each
// arm is a group placed at the shoulder that holds the upper arm and the forearm, so turning it
// carries both.
Gorilla Figures::gorilla() const
{
    Gorilla g{.group = art_.engine().newGroup(),
              .legs = at(image("jungle_gorilla_legs.png", 125, 128), 40, 90),
              .upper = art_.engine().newGroup(),
              .leftArm = at(art_.engine().newGroup(), -71.75F, -33.5F),
              .leftForearm = at(image("jungle_gorilla_arm_left_bot.png", 77, 150), 1.75F, 105),
              .rightArm = at(art_.engine().newGroup(), 15, -43.5F),
              .rightForearm = at(image("jungle_gorilla_arm_right_bot.png", 77, 150), 3, 110),
              .head = at(gorillaHead(), -45, -78)};
    g.leftArm->rotation = 10;
    g.leftForearm->setAnchor(0.3701F, 0.1333F);
    // This turn adds to the arm's own: 10 - 15 leaves the left forearm at -5 overall. Its anchor,
    // 0.1333 * 150 = 20 below the top of the image, is the elbow.
    g.leftForearm->rotation = -15;
    g.rightForearm->setAnchor(0.5F, 0.1333F);
    g.group->insert(g.legs);
    g.group->insert(g.upper);
    g.upper->insert(image("jungle_gorilla_body.png", 172, 159));
    g.upper->insert(g.leftArm);
    g.leftArm->insert(at(image("jungle_gorilla_arm_left_top.png", 58, 147), -8.25F, 53.5F));
    g.leftArm->insert(g.leftForearm);
    g.upper->insert(g.rightArm);
    g.rightArm->insert(at(image("jungle_gorilla_arm_right_top.png", 58, 147), 6, 53.5F));
    g.rightArm->insert(g.rightForearm);
    g.upper->insert(g.head);
    return g;
}

Lion Figures::lion() const
{
    Lion l{.group = art_.engine().newGroup(),
           .body = image("jungle_lion_body.png", 213, 165),
           .head = at(lionHead(), 120, -120)};
    l.group->insert(l.body);
    l.group->insert(l.head);
    return l;
}

Tiger Figures::tiger() const
{
    Tiger t{.group = art_.engine().newGroup(),
            .tail = at(image("jungle_tiger_tail.png", 108, 96), 78, -30),
            .body = image("jungle_tiger_body.png", 210, 185),
            .head = at(image("jungle_tiger_head.png", 154, 148), -90, -90)};
    // The tail turns about a point 13.5 across and 76.8 down in its 108 by 96 image, at its lower
    // left, where it joins the body.
    t.tail->setAnchor(0.125F, 0.8F);
    t.head->setAnchor(0.5F, 0.3986F);
    stackParts(*t.group, t.tail, t.body, t.head);
    return t;
}

std::shared_ptr<engine::Sprite> Figures::elephantTrunk() const
{
    const engine::ImageSheet sheet = art_.engine().newImageSheet(art_.imgDir + "jungle_elephant_nose.png", 124, 195, 7);
    // Twelve steps from seven images: out to frame 4 and back, then out to frame 7 and back to 5,
    // from where a repeat continues with frame 1. The sequence is only selected here, so starting
    // it is left to the caller.
    const engine::Sequence nose{.name = "nose", .frames = {1, 2, 3, 4, 3, 2, 1, 5, 6, 7, 6, 5}, .time = 1400};
    auto trunk = std::make_shared<engine::Sprite>(sheet, std::vector<engine::Sequence>{nose}, 124, 195);
    trunk->setSequence("nose");
    return trunk;
}

Elephant Figures::elephant() const
{
    Elephant e{.group = art_.engine().newGroup(),
               .body = image("jungle_elephant_body.png", 227, 235),
               .head = at(art_.engine().newGroup(), -114, -76),
               .trunk = at(elephantTrunk(), -9, -4)};
    e.trunk->setAnchor(0.5F, 0.1153F);
    e.group->insert(e.body);
    e.group->insert(e.head);
    e.head->insert(image("jungle_elephant_head.png", 254, 164));
    // The trunk belongs to the head group, so it follows the head, and it goes in after the head
    // image to lie over it.
    e.head->insert(e.trunk);
    return e;
}

Rhino Figures::rhino() const
{
    Rhino r{.group = art_.engine().newGroup(),
            .body = image("jungle_rhino_body.png", 245, 195, true),
            .head = at(rhinoHead(), 120, -64)};
    r.group->insert(r.body);
    r.group->insert(r.head);
    return r;
}

GroupPtr Figures::tree(TreeKind kind, const TreeOptions& o) const
{
    struct Art {
        const char* file;
        const char* overlay;
        float w;
        float h;
        float overlayScale;
    };
    // The rows must follow the order of TreeKind, whose value is the index.
    static constexpr std::array<Art, 4> arts{{{"jungle_tree1.png", "jungle_tree1_add.png", 132, 274, 1},
                                              {"jungle_tree2.png", "jungle_tree2_add.png", 127, 244, 1},
                                              {"jungle_tree3.png", "jungle_tree3_add.png", 102, 170, 1},
                                              {"jungle_tree4.png", "jungle_tree4_add.png", 122, 142, 0.95F}}};
    const Art& a = arts.at(static_cast<std::size_t>(kind));
    auto g = art_.engine().newGroup();
    g->insert(image(a.file, a.w, a.h));
    if (o.fade) {
        auto add = image(a.overlay, a.w, a.h);
        add->blendMode = engine::Blend::add;
        // The overlay is loaded at the tree's own size; only the fourth is scaled, to 0.95, which
        // makes 122 wide about 116.
        add->setScale(a.overlayScale);
        g->insert(add);
    }
    g->setPosition(o.mX, o.mY);
    // A negative x scale mirrors the tree: with mSc 0.8 and flip set, the scales are -0.8 and 0.8.
    g->xScale = o.flip ? -o.mSc : o.mSc;
    g->yScale = o.mSc;
    // A negative mAlpha leaves the group's alpha alone, while 0 makes the tree fully transparent.
    if (o.mAlpha >= 0) {
        g->alpha = o.mAlpha;
    }
    return g;
}

GroupPtr Figures::frontGrass() const
{
    // Half of the height of 65 is 32.5, so the strip's lower edge lies on the bottom edge.
    return tiledStrip(*art_.common, art_.imgDir + "jungle_front_grass.png", 274, 65,
                      art_.common->metrics.botEdge - 32.5F, false);
}

// The strip grows downwards only. Its upper edge is 443 + top / 2 - (212 + top) / 2 = 337 whatever
// top is; with top at 20 it is 232 high, centred at 453, and ends at 569 instead of 549. Height
// and centre must therefore change together.
GroupPtr Figures::groundFront() const
{
    auto g = art_.engine().newGroup();
    const float top = art_.common->metrics.visEdgeTopOr0();
    art_.common->repeatGraphic({.module = g.get(),
                                .img = art_.common->folders.cImgDir + "jungle_ground_front.jpg",
                                .w = 435,
                                .h = 212 + top,
                                .y = 443 + top / 2,
                                .startLeft = true,
                                .flip = true,
                                .coverScreenWithSafe = true,
                                .stretched = art_.common->metrics.visEdgeTop.has_value()});
    return g;
}

}  // namespace tam::levels::jungle

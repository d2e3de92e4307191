/*
 * Builds the figures from pictures of the shared folder, with fixed sizes and places about each
 * group's own origin. The horse and the deer take their heads from the same functions that give a
 * head alone, so a changed size shows in both.
 */
#include "levels/frame/animals.hpp"

#include <utility>

namespace tam::levels {

ImagePtr horseHead(const Art& art)
{
    return art.shared("train_horse_head.png", 138, 160);
}

Horse horseFigure(const Art& art, HorsePivot pivot)
{
    const auto byCorner = [pivot](ImagePtr img, float x, float y) {
        if (pivot == HorsePivot::centre) {
            return topLeft(std::move(img), x, y);
        }
        // With the anchor at 0, 0 the position names the corner itself and the picture turns about
        // it, so 70, -33 is also the tail's hinge.
        img->setAnchor(0, 0);
        return at(std::move(img), x, y);
    };
    Horse h{.group = art.engine().newGroup(),
            .tail = byCorner(art.shared("train_horse_tail.png", 90, 115), 70, -33),
            .body = byCorner(art.shared("train_horse_body.png", 215, 260), -113, -100),
            .head = at(horseHead(art), -88, -78),
            .headY = -78};
    stackParts(*h.group, h.tail, h.body, h.head);
    return h;
}

ImagePtr deerHead(const Art& art)
{
    return art.shared("river_deer_head.png", 216, 160);
}

Deer deerFigure(const Art& art)
{
    Deer d{.group = art.engine().newGroup(),
           .body = art.shared("river_deer_body.png", 155, 176),
           .head = at(deerHead(art), -92, -70)};
    // 0.7187 of the height 160 is 115, so the head turns about a point 115 below its top.
    d.head->setAnchor(0.5F, 0.7187F);
    stackParts(*d.group, d.body, d.head);
    return d;
}

ImagePtr dogTail(const Art& art)
{
    return art.shared("train_dog_tail.png", 57, 44);
}

ImagePtr dogBody(const Art& art)
{
    return art.shared("train_dog_body.png", 118, 95);
}

ImagePtr dogHead(const Art& art)
{
    return art.shared("train_dog_head.png", 78, 88);
}

Tree treeFigure(const Art& art, std::optional<float> crownY)
{
    Tree t{.group = art.engine().newGroup(),
           .trunk = art.shared("playgr_tree_kormos.png", 77, 170),
           .leaf = art.shared("playgr_tree_green.png", 238, 210)};
    t.leaf->alpha = 0.9F;
    t.group->insert(t.trunk);
    // Asks whether a height was given, so a crownY of 0 still inserts the crown.
    if (crownY) {
        t.leaf->y = *crownY;
        t.group->insert(t.leaf);
    }
    return t;
}

}  // namespace tam::levels

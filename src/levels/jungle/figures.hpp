#pragma once
// The jungle's figures, drawn from their image parts and nothing else: the
// eight animals, the jeep, the children, the trees and the two strips that
// the book shows too. Each figure is a group with its parts named, inserted
// in drawing order; the level and its book build fresh ones as they need.

#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "levels/frame/art.hpp"
#include "levels/frame/figure_parts.hpp"
#include "levels/frame/parallax.hpp"
#include "toolkit/common.hpp"

namespace tam::levels::jungle {

struct Zebra {
    GroupPtr group;
    ImagePtr body;
    GroupPtr head;  // ears and face
    ImagePtr earLeft;
    ImagePtr earRight;
    ImagePtr face;
};
struct Giraffe {
    GroupPtr group;
    ImagePtr tail;
    ImagePtr body;
    GroupPtr neck;  // neck and head
    ImagePtr head;
};
struct Croc {
    GroupPtr group;
    ImagePtr body;
    ImagePtr head;
};
struct Gorilla {
    GroupPtr group;
    ImagePtr legs;
    GroupPtr upper;  // body, arms and head
    GroupPtr leftArm;
    ImagePtr leftForearm;
    GroupPtr rightArm;
    ImagePtr rightForearm;
    ImagePtr head;
};
struct Lion {
    GroupPtr group;
    ImagePtr body;
    ImagePtr head;
};
struct Tiger {
    GroupPtr group;
    ImagePtr tail;
    ImagePtr body;
    ImagePtr head;
};
struct Elephant {
    GroupPtr group;
    ImagePtr body;
    GroupPtr head;  // head and trunk
    std::shared_ptr<engine::Sprite> trunk;
};
struct Rhino {
    GroupPtr group;
    ImagePtr body;
    ImagePtr head;
};

enum class TreeKind { one, two, three, four };
struct TreeOptions {
    float mX = 0;
    float mY = 0;
    float mSc = 1;
    bool fade = false;  // the additive overlay above the tree
    float mAlpha = 1;
    bool flip = false;
};

class Figures {
public:
    explicit Figures(Art art) : art_(std::move(art)) {}

    [[nodiscard]] ImagePtr image(const std::string& file, float w, float h, bool shared = false) const;

    [[nodiscard]] Zebra zebra() const;
    [[nodiscard]] Giraffe giraffe() const;
    [[nodiscard]] Croc croc() const;
    [[nodiscard]] Gorilla gorilla() const;
    [[nodiscard]] Lion lion() const;
    [[nodiscard]] Tiger tiger() const;
    [[nodiscard]] Elephant elephant() const;
    [[nodiscard]] Rhino rhino() const;

    [[nodiscard]] ImagePtr zebraHead() const { return image("jungle_zebra_head.png", 122, 174); }
    [[nodiscard]] ImagePtr giraffeHead() const { return image("jungle_giraffe_head.png", 142, 134, true); }
    [[nodiscard]] ImagePtr gorillaHead() const { return image("jungle_gorilla_head.png", 82, 120); }
    [[nodiscard]] ImagePtr lionHead() const { return image("jungle_lion_head.png", 170, 170, true); }
    [[nodiscard]] ImagePtr rhinoHead() const { return image("jungle_rhino_head.png", 104, 122, true); }
    [[nodiscard]] std::shared_ptr<engine::Sprite> elephantTrunk() const;

    [[nodiscard]] ImagePtr jeep() const { return image("jungle_jeep.png", 430, 166); }
    [[nodiscard]] ImagePtr girl() const { return image("jungle_girl.png", 159, 193); }
    [[nodiscard]] ImagePtr boy() const { return image("jungle_boy.png", 100, 193); }
    [[nodiscard]] GroupPtr tree(TreeKind kind, const TreeOptions& o) const;
    // The scrolling strips, laid from the visible left edge.
    [[nodiscard]] GroupPtr frontGrass() const;
    [[nodiscard]] GroupPtr groundFront() const;

    static constexpr double baseMoveSpeed = 8.7;

private:
    Art art_;
};

}  // namespace tam::levels::jungle

// Twelve corals on the sea bottom. Four faint ones stand behind the ground
// from the start; eight fade in, in chains, when a child is placed for the
// first time. All but one sway or pulse on their foot, and the two small
// ones breathe out bubbles once fully shown.

#include "levels/ocean/ocean_scene.hpp"

namespace tam::levels::ocean {

namespace {

constexpr int swaySlot = 1;
// Separate from the sway's slot, since a coral fades in while it sways.
constexpr int fadeSlot = 2;
constexpr double fadeMs = 800;

struct Sway {
    // The ends of the movement: angles for a sway, scale factors for a pulse.
    double v1;
    double v2;
    double legMs;
    bool scale;  // a pulse rather than a sway
};
// Found at kind - 1: brain1, of kind 3, takes the third entry, the pulse between 0.9 and 1 of its
// size.
constexpr std::array<Sway, 5> sways{
    {{-4, 4, 1800, false}, {-4, 4, 2000, false}, {0.9, 1, 1800, true}, {-8, 8, 1800, false}, {-4, 4, 1800, false}}};

struct CoralSpec {
    CoralId id = branch1;
    int kind = 1;
    float x = 0;
    float dy = 0;  // from the bottom edge
    float alpha = 0;
    std::optional<double> swayDelay;  // none: at once
    bool sways = true;
};
// The eight that start at alpha 0 are those that revealCorals names; a coral added here with alpha
// 0 needs a place in a chain there to be seen.
constexpr std::array<CoralSpec, 12> specs{{{branch1, 1, 160, 50, 0, 200},
                                           {branch2, 1, 440, -110, 0.3F, 300},
                                           {weed1, 2, 730, -40, 0, 500},
                                           {weed2, 2, 650, -120, 0.4F, {}},
                                           {brain1, 3, 720, 15, 0, 300},
                                           {brain2, 3, 810, -20, 0, {}},
                                           {brain3, 3, 60, -100, 0.4F, {}},
                                           {tubes1, 4, 80, 10, 0, 400},
                                           {tubes2, 4, 740, 20, 0, 400},
                                           {fan1, 5, 220, -110, 0.3F, {}, false},
                                           {fan2, 5, 560, 12, 0, {}},
                                           {fan3, 5, 30, 10, 0, {}}}};

}  // namespace

void OceanScene::buildCorals()
{
    const auto& m = metrics();
    for (const CoralSpec& s : specs) {
        auto img = hold(oceanSeaflower(art(), s.kind));
        // The middle of the bottom edge is the pivot for turning and for scaling, so the foot
        // stays put. A positive dy sinks the foot below the screen's edge, as brain1's 15 does.
        img->setAnchor(0.5F, 1);
        img->setPosition(s.x, m.botEdge + s.dy);
        img->alpha = s.alpha;
        common().createTransitions(*img);
        Coral& coral = p_.corals.at(s.id);
        coral.obj = img;
        coral.kind = s.kind;
        if (s.kind == 4) {
            coral.emitter.emplace();
            bubbleGroup(*coral.emitter);
        }
        if (!s.sways) {
            continue;
        }
        const Sway& w = sways.at(static_cast<std::size_t>(s.kind - 1));
        // Captures copies of the handle and the sway, since with a delay it runs from a timer
        // after this loop has moved on.
        auto sway = [this, handle = coral.obj, w] {
            const toolkit::AnimOptions o{.obj = handle, .v1 = w.v1, .v2 = w.v2, .dur = w.legMs, .transIndex = swaySlot};
            if (w.scale) {
                common().scaleLoop(o);
            } else {
                common().rotateLoop(o);
            }
        };
        if (s.swayDelay) {
            fields(*img).myTimer = engine().timers().after(*s.swayDelay, sway);
        } else {
            sway();
        }
    }
}

// The boy brings in three corals and the girl the other five. Each link starts when the one before
// ends, so either chain takes three fades of 800 ms, 2400 ms in all.
void OceanScene::revealCorals(const Diver& kid)
{
    // Copied into the nested callbacks, which run after this function has returned.
    auto fade = [this](CoralId id, std::function<void()> then = {}) {
        common().gradualAlpha(
            {.obj = p_.corals.at(id).obj, .v1 = 1, .dur = fadeMs, .transIndex = fadeSlot, .func = std::move(then)});
    };
    if (!kid.girl) {
        fade(fan3, [fade] { fade(tubes1, [fade] { fade(branch1); }); });
        return;
    }
    fade(fan2, [fade] {
        fade(brain1);
        fade(brain2, [fade] {
            fade(tubes2);
            fade(weed1);
        });
    });
}

void OceanScene::coralBubbles(Coral& coral)
{
    auto* obj = coral.obj.get();
    // The bubbles wait until the fade has reached exactly 1.
    if (obj == nullptr || !coral.emitter || obj->alpha != 1) {
        return;
    }
    Emitter& e = *coral.emitter;
    const bool over = updateBubbles(e, engine().random(), {obj->x, obj->y}, true);
    ++e.bubCount;
    // Set back after the increment, so the next round starts at 0 and not at 1.
    if (over) {
        e.bubCount = 0;
    }
}

}  // namespace tam::levels::ocean

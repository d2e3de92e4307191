// The eight animals through real touches, one per ride: each settles by its
// row's numbers (leap, band, fall speed, bounce), rides along at its speed,
// stands in its depth row by its feet, scrolls away and comes back; the
// elephant's trunk runs its seven frames, the gorilla cycles its three
// phases, and the tiger's bounce completes the level.

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "jungle_life_test.hpp"

namespace tam::levels::jungle::test {

namespace {

constexpr double middle = 0.4 * 8.7;
constexpr double lionSpeed = 0.8 * middle;
constexpr double elephantSpeed = 0.88 * lionSpeed;

struct Settling {
    Animal animal;
    float dropY;
    std::optional<float> leapTo;  // from the drop height, when it leaps
    float restY;
    double fallSpeed;  // units per 100 ms
    bool bounce;
    double moveSpeed;
    bool frontRow;
};

// In the order the rides bring them; each drop height picks a rule of its row.
const std::vector<Settling> settlings{
    {Animal::elephant, 300, 128, 172, 25, false, elephantSpeed, false},  // leaps above 260
    {Animal::gorilla, 160, {}, 220, 15, false, middle, true},            // falls to the top of its band
    {Animal::zebra, 340, {}, 300, 15, true, middle, true},               // rises to the bottom of its band
    {Animal::lion, 300, 135, 240, 20, true, lionSpeed, false},           // leaps above 270
    {Animal::croc, 200, {}, 303, 15, false, middle, true},
    {Animal::rhino, 100, {}, 180, 30, false, elephantSpeed, false},  // rests high, as slow as the elephant
    {Animal::giraffe, 262, {}, 262, 15, false, middle, true},        // inside its band: stays
    {Animal::tiger, 200, {}, 240, 25, true, lionSpeed, false},
};

// A tween ends on the first frame at or after its time.
double frameUp(double ms)
{
    return std::ceil(ms / (1000.0 / 30) - 1e-6) * (1000.0 / 30);
}

struct Sample {
    double t;  // ms since the release
    float y;
};

}  // namespace

TEST_F(JungleLife, EachAnimalSettlesRidesAndStandsByItsRow)
{
    seatChildren();
    const auto& m = app.common().metrics;
    std::map<Animal, std::vector<Sample>> track;
    std::map<Animal, double> releasedAt;
    // The trunk's frames with their times, and the gorilla's right forearm.
    std::vector<std::pair<double, int>> trunkFrames;
    float trunkLow = 0;
    float trunkHigh = 0;
    std::vector<std::pair<double, float>> forearm;
    std::optional<double> completedAt;
    std::optional<double> gorillaReleased;
    auto conn = engine.frameEvent.connect([&](double now) {
        for (auto& [a, at] : releasedAt) {
            track[a].push_back({now - at, scene->animal(a).group->y});
        }
        if (auto* trunk = scene->animal(Animal::elephant).trunk.get(); trunk->isPlaying()) {
            if (trunkFrames.empty() || trunkFrames.back().second != trunk->frame()) {
                trunkFrames.emplace_back(now, trunk->frame());
            }
            trunkLow = std::min(trunkLow, trunk->rotation);
            trunkHigh = std::max(trunkHigh, trunk->rotation);
        }
        if (gorillaReleased) {
            forearm.emplace_back(now - *gorillaReleased, scene->animal(Animal::gorilla).parts[4]->rotation);
        }
        if (!completedAt && scene->completedOnce()) {
            completedAt = now;
        }
    });

    for (const Settling& s : settlings) {
        SCOPED_TRACE(fields(scene->animal(s.animal).group.get())->myName);
        engine::Group& g = *scene->animal(s.animal).group;
        // The ride: 7400 ms after the tap the jeep stops and the animal comes.
        const double tapped = engine.now();
        tapJeep();
        ASSERT_TRUE(scene->drive().ridePending());
        ASSERT_TRUE(waitFor([&] { return g.isVisible; }, 8000));
        EXPECT_NEAR(engine.now() - tapped, JungleScene::autoStopDelay, 70);
        EXPECT_EQ(scene->drive().machine().state(), DriveState::decel);
        engine.run(2500);  // it falls in from the top edge and the jeep stands

        // Dropped away from the placed front-row animals, so that no spacing
        // glide takes over.
        float x = m.halfW;
        float room = 0;
        for (float cx = 150; cx <= 650; cx += 50) {
            float nearest = 1e9F;
            for (const Settling& o : settlings) {
                engine::Object* other = scene->animal(o.animal).group.get();
                if (o.frontRow && s.frontRow && placed(other) && other != &g) {
                    nearest = std::min(nearest, std::abs(cx - other->x));
                }
            }
            if (nearest > room) {
                room = nearest;
                x = cx;
            }
        }
        ASSERT_GT(room, 200);
        dragPiece(g, {x, s.dropY});
        const float dropY = g.y;
        releasedAt[s.animal] = engine.now();
        const double released = engine.now();
        if (s.animal == Animal::gorilla) {
            gorillaReleased = released;
        }
        ASSERT_TRUE(placed(&g));
        ASSERT_NEAR(dropY, s.dropY, 12);
        engine.run(4000);
        releasedAt.erase(s.animal);

        const auto& tr = track[s.animal];
        double leapMs = 0;
        float from = dropY;
        if (s.leapTo) {
            float top = 1e9F;
            for (const Sample& p : tr) {
                top = std::min(top, p.y);
            }
            EXPECT_NEAR(top, *s.leapTo, 0.5);
            leapMs = frameUp(std::abs(dropY - *s.leapTo) / 45 * 100);
            from = *s.leapTo;
        }
        const double fallMs = leapMs + frameUp(std::abs(from - s.restY) / s.fallSpeed * 100);
        std::optional<double> restAt;
        for (const Sample& p : tr) {
            if (p.t > leapMs + 1 && std::abs(p.y - s.restY) < 0.3F) {
                restAt = p.t;
                break;
            }
        }
        ASSERT_TRUE(restAt.has_value());
        EXPECT_NEAR(*restAt, fallMs, 20);
        // Ten runs of 15 units up and down after the fall, or none.
        float high = s.restY;
        for (const Sample& p : tr) {
            if (p.t > *restAt && p.t < *restAt + 1200) {
                high = std::min(high, p.y);
            }
        }
        if (s.animal != Animal::gorilla) {  // whose routine moves it whole
            EXPECT_NEAR(high, s.bounce ? s.restY - 15 : s.restY, 0.5);
            EXPECT_NEAR(g.y, s.restY, 0.5);
        }
        EXPECT_NEAR(*scene->drive().layers().speedOf(g), s.moveSpeed, 1e-4);
        if (s.animal == Animal::tiger) {
            // The completion comes as the ten bounce runs of 125 ms end, each
            // ending on the frame after its time.
            ASSERT_TRUE(completedAt.has_value());
            EXPECT_GE(*completedAt - released, *restAt + 1250);
            EXPECT_LE(*completedAt - released, *restAt + 1250 + 10 * 1000.0 / 30 / 2 + 40);
        }

        // The row: in front of its anchor and behind the next layer; among
        // its placed members, just in front of the one whose feet are the
        // nearest higher on the screen (or, when none is, behind the highest).
        // Members bob and wobble, so feet within 30 units count as level.
        const engine::Object* anchor = s.frontRow ? scene->frontRowAnchor() : scene->backRowAnchor();
        const engine::Object* next = s.frontRow ? scene->jeep() : scene->middleTreesBack();
        const float foot = app.common().bottomBound(g);
        engine::Object* nearest = nullptr;
        engine::Object* highest = nullptr;
        for (const Settling& o : settlings) {
            engine::Object* other = scene->animal(o.animal).group.get();
            if (!placed(other) || o.frontRow != s.frontRow) {
                continue;
            }
            EXPECT_GT(index(other), index(anchor));
            EXPECT_LT(index(other), index(next));
            const float f = app.common().bottomBound(*other);
            if (other == &g || std::abs(f - foot) < 30) {
                continue;
            }
            if (f < foot && (nearest == nullptr || f > app.common().bottomBound(*nearest))) {
                nearest = other;
            }
            if (highest == nullptr || f < app.common().bottomBound(*highest)) {
                highest = other;
            }
        }
        if (nearest != nullptr) {
            EXPECT_GT(index(&g), index(nearest)) << fields(nearest)->myName;
        } else if (highest != nullptr) {
            EXPECT_LT(index(&g), index(highest)) << fields(highest)->myName;
        }
    }
    conn.disconnect();
    EXPECT_TRUE(scene->completedOnce());

    // Free driving now: every placed animal moves left at its own speed,
    // leaves the screen, and comes back from the right after its gap, at its
    // resting height; only the elephant, giraffe and croc may turn round.
    tapJeep();
    ASSERT_NE(scene->drive().machine().state(), DriveState::stop);
    struct Trip {
        bool off = false;
        bool back = false;
        bool flipped = false;
        float lastX = 0;
        float y = 0;
        double step = 0;  // x per frame at full speed, on screen
    };
    std::map<Animal, Trip> trips;
    for (const Settling& s : settlings) {
        trips[s.animal] = {.lastX = scene->animal(s.animal).group->x, .y = scene->animal(s.animal).group->y};
    }
    for (int frame = 0; frame < 30 * 90; ++frame) {
        engine.step();
        const bool full = scene->drive().machine().state() == DriveState::move;
        for (const Settling& s : settlings) {
            engine::Group& g = *scene->animal(s.animal).group;
            Trip& t = trips[s.animal];
            t.off = t.off || g.contentBounds().xMax <= m.leftEdge;
            t.back = t.back || (t.off && g.x > t.lastX + 300);
            t.flipped = t.flipped || g.xScale < 0;
            if (full && g.x < t.lastX && g.x > m.leftEdge && g.x < m.rightEdge) {
                t.step = t.lastX - g.x;
            }
            t.lastX = g.x;
            if (s.animal != Animal::gorilla) {
                EXPECT_FLOAT_EQ(g.y, t.y);
            }
        }
    }
    for (const Settling& s : settlings) {
        SCOPED_TRACE(fields(scene->animal(s.animal).group.get())->myName);
        const Trip& t = trips[s.animal];
        EXPECT_TRUE(t.off);
        EXPECT_TRUE(t.back);
        EXPECT_NEAR(t.step, s.moveSpeed, 1e-3);
        if (s.animal != Animal::elephant && s.animal != Animal::giraffe && s.animal != Animal::croc) {
            EXPECT_FALSE(t.flipped);
        }
    }

    // The trunk runs its twelve steps over the seven pictures in 1400 ms a
    // pass, turning to -16 and to 16 in each.
    ASSERT_GT(trunkFrames.size(), 24U);
    EXPECT_EQ(scene->animal(Animal::elephant).trunk->numFrames(), 12);
    for (std::size_t i = 1; i < trunkFrames.size(); ++i) {
        ASSERT_EQ(trunkFrames[i].second, trunkFrames[i - 1].second % 12 + 1) << i;
    }
    std::vector<double> passes;
    for (const auto& [t, f] : trunkFrames) {
        if (f == 1) {
            passes.push_back(t);
        }
    }
    ASSERT_GT(passes.size(), 2U);
    EXPECT_NEAR(passes[2] - passes[1], 1400, 40);
    EXPECT_NEAR(trunkLow, -16, 0.5);
    EXPECT_NEAR(trunkHigh, 16, 0.5);

    // The gorilla's right forearm: 90 to 130 in its first phase, 45 to 75 in
    // the second, 20 to 40 in the third, then the first again. Its routine
    // starts when its fall (400 ms from 160 to 220) ends; each run of a loop
    // ends on the first frame at or after its time.
    struct Window {
        double from, to;
        float lo, hi;
    };
    const double start = 60.0 / 15 * 100;
    const double phase2 = 700 + 20 * frameUp(180);
    const double phase3 = phase2 + 700 + 20 * frameUp(200);
    const double again = phase3 + 15 * frameUp(720);
    for (const Window w : {Window{1200, phase2 - 100, 90, 130}, Window{phase2 + 800, phase3 - 100, 45, 75},
                           Window{phase3 + 700, again - 100, 20, 40}, Window{again + 1000, again + 2500, 90, 130}}) {
        float lo = 1e9F;
        float hi = -1e9F;
        for (const auto& [t, rot] : forearm) {
            if (t >= start + w.from && t <= start + w.to) {
                lo = std::min(lo, rot);
                hi = std::max(hi, rot);
            }
        }
        SCOPED_TRACE(w.from);
        EXPECT_GE(lo, w.lo - 0.5F);
        EXPECT_LE(hi, w.hi + 0.5F);
        EXPECT_GT(hi - lo, (w.hi - w.lo) * 0.8F);  // it swings through the range
    }
}

}  // namespace tam::levels::jungle::test

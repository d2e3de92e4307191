/*
 * Plays the snowman level's steps by touch, driven by the name at the head of the scene's order
 * table. That name selects both the loose piece to drag and the point to drop it at, and the
 * engine then runs until the head changes. The waits are bounded, so a stuck step ends in a failed
 * assertion, not a hang.
 */
#include "snowman_life_test.hpp"

namespace tam::levels::snowman::test {

SnowmanLife::SnowmanLife() : LevelLife(5, "snowman", 7), scene(dynamic_cast<SnowmanScene*>(level)) {}

engine::Object* SnowmanLife::due(const std::string& name)
{
    // The view's direct children come first, then the snowman group's; pieces nested deeper are
    // not found.
    for (const engine::Group* group : {static_cast<const engine::Group*>(&scene->view()),
                                       static_cast<const engine::Group*>(scene->snowmanGroup())}) {
        for (const auto& child : group->children()) {
            const auto* f = fields(child.get());
            if (f != nullptr && f->myDropName == name && child->isVisible && !placed(child.get())) {
                return child.get();
            }
        }
    }
    return nullptr;
}

engine::Vec2 SnowmanLife::spotFor(const std::string& name)
{
    const auto& m = app.common().metrics;
    if (name == "hatBoy" || name == "hatGirl") {
        // Read from the child's present position, since it may have dropped or stepped aside after
        // being placed.
        const engine::Object& kid = *scene->kid(name == "hatBoy" ? Kid::boy : Kid::girl).group;
        return {kid.x, kid.y - 120};
    }
    struct Spot {
        const char* name;
        float x, y;
    };
    static constexpr Spot spots[] = {{"cloud", 250, 90},       {"ball_big", 595, 380},   {"ball_medium", 595, 262},
                                     {"ball_small", 580, 160}, {"hand_right", 715, 290}, {"hand_left", 467, 285},
                                     {"buttons", 594, 304},    {"scarf", 590, 236},      {"hat", 594, 92},
                                     {"broom", 445, 283},      {"deer", 385, 262},       {"boy", 330, 300},
                                     {"girl", 220, 300}};
    for (const Spot& s : spots) {
        if (name == s.name) {
            // Only the cloud's height counts from the screen's top edge: with topEdge at -40 it
            // goes to y 50, not 90.
            return {s.x, name == "cloud" ? m.topEdge + s.y : s.y};
        }
    }
    return {m.halfW, m.halfH};
}

void SnowmanLife::placeDue()
{
    const std::string name = head();
    if (auto* piece = due(name)) {
        dragPiece(*piece, spotFor(name));
        engine.run(1500);  // the glide to its spot
    }
}

void SnowmanLife::playUntil(const std::string& name)
{
    for (int guard = 0; guard < 20 && head() != name; ++guard) {
        // A copy, because placing the piece changes the head that the last wait compares against.
        const std::string now = head();
        waitFor([&] { return due(now) != nullptr; }, 4000);
        engine.run(300);
        placeDue();
        waitFor([&] { return head() != now; }, 4000);
    }
    // On failure this leaves only the helper; the calling test runs on.
    ASSERT_EQ(head(), name);
    // The sledge is not waited for here; untilSledgeRests does that.
    waitFor([&] { return due(name) != nullptr || name == "sledge"; }, 4000);
}

void SnowmanLife::untilSledgeRests()
{
    playUntil("sledge");
    ASSERT_TRUE(waitFor([&] { return scene->sledge().activated && scene->sledge().isEnabled; }, 8000));
}

std::vector<std::string> SnowmanLife::snowmanStack()
{
    std::vector<std::string> out;
    for (const auto& child : scene->snowmanGroup()->children()) {
        const auto* f = fields(child.get());
        out.push_back(f != nullptr ? f->myName : "?");
    }
    return out;
}

}  // namespace tam::levels::snowman::test

/*
 * Plays the beach by dragging in whichever piece heads the level's order table, until the level
 * completes, the table is empty or eight minutes of engine time have passed. play() looks for that
 * piece among the view's children, and place() picks a region for its name and a jittered spot
 * held inside that region and the screen. A missed piece that stays at the head of the table is
 * tried again on the next pass. Regions and jitter come from the player's one random generator, so
 * adding or reordering draws changes the spots that follow.
 */
#include "autoplay/level_player.hpp"

#include <algorithm>
#include <map>

#include "autoplay/play_core.hpp"
#include "levels/beach/beach_scene.hpp"

namespace tam::autoplay {

namespace {

// --- the beach -----------------------------------------------------------

struct Spot {
    float x;
    float y;
};

// Where a child would put each piece; a seeded jitter keeps runs apart.
Spot preferredSpot(const std::string& name, int region, const toolkit::Metrics& m, engine::Random& random)
{
    // Keyed by piece name, then by region number counted from 1, as place() chooses it.
    static const std::map<std::string, std::map<int, Spot>> spots{
        {"sun", {{1, {420, 110}}}},
        {"cloud", {{1, {400, 140}}}},
        {"branch", {{1, {200, 190}}}},
        {"girl", {{1, {600, 170}}, {2, {620, 380}}}},
        {"boy", {{1, {260, 170}}, {2, {320, 390}}}},
        {"dolphin", {{1, {330, 250}}}},
        {"ball", {{1, {470, 270}}, {2, {480, 130}}, {3, {470, 420}}}},
        {"boat", {{1, {560, 220}}}},
        {"umbrella", {{1, {640, 300}}}},
        {"stereo", {{1, {140, 400}}}},
        {"castle", {{1, {330, 420}}}},
        {"crab", {{1, {520, 380}}}},
        {"bucket", {{1, {720, 420}}}}};
    // The middle of the screen serves for a name or region that the table lacks.
    Spot s{m.halfW, m.halfH};
    if (const auto it = spots.find(name); it != spots.end()) {
        if (const auto jt = it->second.find(region); jt != it->second.end()) {
            s = jt->second;
        }
    }
    s.x += static_cast<float>(random.between(-30, 30));
    s.y += static_cast<float>(random.between(-10, 10));
    return s;
}

class BeachPlayer : public PlayCore {
public:
    BeachPlayer(App& app, const LevelPlayOptions& options, LevelReport& report)
        : PlayCore(app, options, report, {.index = 1, .scene = "beach", .book = "beachBook"})
    {
    }

private:
    void play() override;
    bool place(engine::Object& piece, const std::string& name);
};

void BeachPlayer::play()
{
    auto* beach = level();
    const auto& m = app_->common().metrics;
    const double deadline = engine_->now() + 8 * 60 * 1000.0;
    std::string lastHead;
    while (beach != nullptr && !beach->completedOnce() && engine_->now() < deadline) {
        const auto& order = beach->orderTable();
        if (order.empty()) {
            break;
        }
        engine::Object* due = nullptr;
        for (const auto& child : beach->view().children()) {
            const auto* f = app_->common().objects().find(child.get());
            // Where several pieces share the name, the first one shown and not yet placed is
            // taken.
            if (f != nullptr && f->myDropName == order.front() && child->isVisible && !f->corrPos.value_or(false) &&
                child->y < m.botEdge + 200) {
                due = child.get();
                break;
            }
        }
        if (due == nullptr) {
            engine_->run(100);
            continue;
        }
        // Waits only when the name at the head changes, so a retry after a miss goes ahead at
        // once.
        if (order.front() != lastHead) {
            lastHead = order.front();
            engine_->run(300);  // let it fall into view a little
        }
        // A copy, because order refers to the level's own table, whose head may change once the
        // piece is placed, and the picture's name still needs it.
        const std::string name = order.front();
        if (place(*due, name)) {
            ++report_->steps;
            engine_->run(500);
            const int n = report_->steps;
            shot((n < 10 ? "0" : "") + std::to_string(n) + "-" + name);
        }
        beach = level();
    }
}

bool BeachPlayer::place(engine::Object& piece, const std::string& name)
{
    auto& common = app_->common();
    const auto& m = common.metrics;
    auto* f = common.objects().find(&piece);
    if (f == nullptr || !f->valRegs || f->valRegs->empty()) {
        return false;
    }
    int region = 1;
    if (name == "girl" || name == "boy") {
        region = random_.between(1, 2);
    } else if (name == "ball") {
        // One draw in four sends the ball to region 3, the others to region 1.
        region = random_.between(0, 3) == 0 ? 3 : 1;
    }
    const toolkit::ValidRegion r = (*f->valRegs)[static_cast<std::size_t>(region - 1)];
    Spot s = preferredSpot(name, region, m, random_);
    // Holds the spot 10 inside the overlap of region and screen: for a region from x 100 to 500 on
    // a wider screen, 520 becomes 490.
    s.x = std::clamp(s.x, std::max(r.x1, m.leftEdge) + 10, std::min(r.x2, m.rightEdge) - 10);
    s.y = std::clamp(s.y, std::max(r.y1, m.topEdge) + 10, std::min(r.y2, m.botEdge) - 10);
    const bool placed = dragTo(piece, {s.x, s.y});
    if (!placed) {
        report_->notes.push_back("missed " + name + " at " + std::to_string(static_cast<int>(s.x)) + "," +
                                 std::to_string(static_cast<int>(s.y)));
    }
    return placed;
}

}  // namespace

LevelReport playBeach(App& app, const LevelPlayOptions& options, bool fromLaunch)
{
    return playWith<BeachPlayer>(app, options, fromLaunch);
}

}  // namespace tam::autoplay

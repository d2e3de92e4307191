// What the monkey checks when its fingers are up, and how it reports.
#include <sstream>

#include "autoplay/level_player.hpp"
#include "autoplay/monkey.hpp"
#include "autoplay/monkey_aims.hpp"

namespace tam::autoplay {

// Asks each unplaced piece for its bounds and reports those wholly beyond one edge of the visible
// screen; one that still touches an edge passes. The level's player may excuse a piece through
// waitsOffScreen; without a player or that hook, every piece outside is reported.
std::vector<std::string> piecesOutOfReach(App& app)
{
    const auto screen = visibleScreen(app.common().metrics);
    const LevelPlayer* player = levelPlayer(app.engine().scenes().current());
    std::vector<std::string> out;
    for (auto* piece : unplacedPieces(app, false)) {
        const auto b = piece->contentBounds();
        const bool off = b.xMax < screen.x1 || b.xMin > screen.x2 || b.yMax < screen.y1 || b.yMin > screen.y2;
        if (off && (player == nullptr || player->waitsOffScreen == nullptr || !player->waitsOffScreen(app, *piece))) {
            std::ostringstream s;
            // The position printed is the piece's own x and y cut to whole numbers, so -12.7 shows
            // as -12, while the test above went by the bounds.
            s << nameOf(app, *piece) << " at " << static_cast<int>(piece->x) << "," << static_cast<int>(piece->y);
            out.push_back(s.str());
        }
    }
    return out;
}

// Walks the whole stage for objects that still carry a mark of being held. An empty list can also
// mean that a finger was down and nothing was looked at.
std::vector<std::string> piecesHeldByNone(App& app)
{
    std::vector<std::string> out;
    if (app.engine().touches().fingersDown() != 0) {
        return out;  // only meaningful with every finger up
    }
    engine::forEachInTree(app.engine().stage(), [&](engine::Object& obj) {
        const auto* f = app.common().objects().find(&obj);
        if (f == nullptr) {
            return;
        }
        if (f->isFocus || f->touchId || f->tempJoint) {
            // One entry an object, even with several marks left: the joint is named before the
            // focus, and the focus before the touch id.
            out.push_back(nameOf(app, obj) + (f->tempJoint ? " (joint)" : f->isFocus ? " (focus)" : " (finger)"));
        }
    });
    return out;
}

std::string MonkeyReport::summary() const
{
    std::ostringstream s;
    s << "monkey: " << gestures << " gestures, " << backKeys << " back keys, " << suspensions << " suspensions, "
      << focusLosses << " focus losses, " << dialogTrips << " dialog trips, " << bookTrips << " book trips, "
      << scenesSeen.size() << " scene changes\n";
    s << "book: " << book.turns << " turns, " << book.doubles << " double turns, " << book.backsInTurn
      << " back keys in a turn, " << bookChecks << " checks at rest\n";
    s << "level: " << (completedBefore ? "completed before" : "new") << ", " << placesPerMinute << " carries a minute, "
      << placed << " placed by fingers, " << completions << " completions\n";
    // This list and the ones below add a line an entry, and nothing when empty.
    for (const auto& f : bookFaults) {
        s << "book fault: " << f << '\n';
    }
    for (const auto& p : outOfReach) {
        s << "out of reach: " << p << '\n';
    }
    for (const auto& p : heldByNone) {
        s << "held by no finger: " << p << '\n';
    }
    s << "finished " << (finishedLevel.empty() ? "nothing" : finishedLevel) << ": " << (finished ? "yes" : "NO")
      << '\n';
    for (const auto& n : notes) {
        s << "note: " << n << '\n';
    }
    return s.str();
}

}  // namespace tam::autoplay

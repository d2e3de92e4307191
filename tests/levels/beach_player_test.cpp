// The beach's stand-in child finishing from what the fingers left behind.

#include "autoplay/level_player.hpp"
#include "beach_life_test.hpp"

namespace tam::levels::beach::test {

// The stereo come to rest on the sand with the boat, taken back out of the
// sea, lying over its middle: a finger there takes the boat. The child goes
// for the part of the stereo that shows, places it and finishes the beach.
TEST_F(BeachLife, ThePlayerTakesACoveredPieceByThePartThatShows)
{
    playUntil("stereo");
    engine::Object& stereo = *p().stereo;
    engine.run(4000);  // it falls onto the sand and comes to rest
    auto boat = p().boat.group;
    app.common().cancelAllTrans(boat.get());  // its drift and bob
    boat->setPosition(stereo.x - 40, stereo.y - 20);
    scene->view().insert(boat);  // on top, where the fingers left it
    engine.step();
    const auto b = stereo.contentBounds();
    ASSERT_EQ(listenerAt({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2}), boat.get());

    const auto report = autoplay::levelPlayer("beach")->finish(app, {.seed = 7, .stopAtFinishedLevel = true});
    EXPECT_TRUE(report.completed) << (report.notes.empty() ? "" : report.notes.back());
    EXPECT_TRUE(placed(&stereo));
}

}  // namespace tam::levels::beach::test

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "sound/sounds.hpp"
#include "toolkit/common.hpp"

namespace tam::toolkit {
namespace {

// The animation layer as scenes reach it: through the module `common`, with
// names from the scene objects and messages through its debug printer.
TEST(CommonAnimation, HelpersRunThroughTheModule)
{
    engine::Engine engine({});
    sound::Sounds sounds(engine);
    ImprovedTrans improved(engine);
    Common common(engine, sounds, improved);
    std::vector<std::string> lines;
    common.mOut.setOn(true);
    common.mOut.sink = [&](const std::string& line) { lines.push_back(line); };

    auto& sun = engine.stage().add<engine::Rect>(10.0F, 10.0F);
    common.objects().of(sun).myName = "sun";
    common.alphaLoop({.obj = sun, .v1 = 0.5, .v2 = 1, .dur = 500, .transIndex = 2});
    EXPECT_EQ(lines, std::vector<std::string>{
                         "alphaLoop: Object has no transitions table. Transition will not be stored!!!, sun"});

    common.createTransitions(sun);
    int ends = 0;
    common.scaleLoop({.obj = sun, .v1 = 1.1, .v2 = 1, .spd = 4, .transIndex = 1, .func = [&] { ++ends; }, .times = 2});
    const auto rec = improved.to(sun, {.x = 100, .transition = "outBack", .time = 300});
    common.storeTrans(sun, 3, rec);
    EXPECT_TRUE(common.transActive(&sun, 3));
    engine.run(600);  // two legs of 250 ms, each ending on its next frame
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(sun.x, 100);
    common.cancelAllTrans(&sun);
    EXPECT_FALSE(common.transActive(&sun, 3));
    EXPECT_DOUBLE_EQ(common.setDuration(0, 0, 300, 400, 25), 2000);
}

}  // namespace
}  // namespace tam::toolkit

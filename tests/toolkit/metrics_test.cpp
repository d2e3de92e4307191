/*
 * Checks the screen measurements, the debug printer and a path helper through their public calls,
 * with no engine running. Each test builds what it needs from plain values and compares fields or
 * printed lines, so the tests share no state.
 */
#include "toolkit/metrics.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/screen.hpp"
#include "toolkit/common.hpp"
#include "toolkit/debug.hpp"

namespace tam::toolkit {
namespace {

engine::ScreenMetrics window(int w, int h)
{
    return {.windowWidth = w, .windowHeight = h};
}

TEST(Metrics, VisibleEdgesFollowTheScreenShape)
{
    struct Case {
        int w, h;
        float leftEdge, topEdge, screenW, screenH;
    };
    // The view covers at least 800 x 480 units, and the longer direction grows evenly at both
    // ends. 1600 x 720 has a scale of 720 / 480 = 1.5, so it is 1600 / 1.5 = 1066.667 units wide,
    // and half of the extra 266.667 lies left of 0.
    for (const Case c : {Case{1024, 768, 0, -60, 800, 600}, Case{1280, 768, 0, 0, 800, 480},
                         Case{1600, 720, -133.333F, 0, 1066.667F, 480}}) {
        Metrics m;
        m.measure(window(c.w, c.h));
        EXPECT_NEAR(m.leftEdge, c.leftEdge, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(m.topEdge, c.topEdge, 1e-3);
        EXPECT_NEAR(m.screenW, c.screenW, 1e-3);
        EXPECT_NEAR(m.screenH, c.screenH, 1e-3);
        EXPECT_NEAR(m.rightEdge, 800 - c.leftEdge, 1e-3);
        EXPECT_EQ(m.pixelHeight, c.w);  // the long side
    }
}

TEST(Metrics, TheBandBeyondTheArtsBleedIsSetOnlyWhenItShowsAndThenKept)
{
    Metrics m;
    m.measure(window(800, 600));  // 120 taller: within the bleed
    EXPECT_FALSE(m.visEdgeTop.has_value());
    m.measure(window(800, 680));  // 200 taller
    ASSERT_TRUE(m.visEdgeTop.has_value());
    EXPECT_FLOAT_EQ(*m.visEdgeTop, 30);
    m.measure(window(800, 480));  // the band has gone: the old value stays
    EXPECT_FLOAT_EQ(*m.visEdgeTop, 30);
}

TEST(DebugPrinter, PrintsListsValuesAndTruthOnlyWhenOn)
{
    std::vector<std::string> lines;
    DebugPrinter out(true);
    out.sink = [&](const std::string& line) { lines.push_back(line); };
    // A gap inside the list prints as nil, so later values keep their place, and 3.0 prints
    // without decimals.
    out({std::string("first"), std::monostate{}, 3.0});
    out({std::string("message"), std::monostate{}});  // trailing nothing is not printed
    // A lone false gives no line: the expected list goes straight from message to true.
    out(false);
    out(true);
    out(std::string("text"));
    out({MessageKind{"table"}, MessageKind{"function"}});
    out.setOn(false);
    out(std::string("silent"));
    EXPECT_EQ(lines, (std::vector<std::string>{"first, nil, 3", "message", "true", "text", "table, function"}));
}

TEST(Common, DotDirReplacesEverySlash)
{
    EXPECT_EQ(Common::getDotDir("misc/parentLock/"), "misc.parentLock.");
}

}  // namespace
}  // namespace tam::toolkit

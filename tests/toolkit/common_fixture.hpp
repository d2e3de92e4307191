#pragma once
// The whole toolkit on a headless engine with the real pictures' sizes, the
// debug printer switched on and every printed line kept.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "sound/sounds.hpp"
#include "toolkit/common.hpp"

namespace tam::toolkit {

// Usable on its own where a test wants several fresh worlds.
struct CommonWorld {
    CommonWorld()
    {
        common.mOut.setOn(true);
        common.mOut.sink = [this](const std::string& line) { lines.push_back(line); };
    }
    [[nodiscard]] bool printed(const std::string& line) const
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void touch(engine::TouchPhase phase, float x, float y, int id = 1)
    {
        engine.touch(phase, id, {x, y});
        engine.step();
    }

    engine::Engine engine{{.assets = TAM_ASSET_DIR}};
    sound::Sounds sounds{engine};
    ImprovedTrans improved{engine};
    Common common{engine, sounds, improved};
    std::vector<std::string> lines;
};

struct CommonTest : ::testing::Test, CommonWorld {};

}  // namespace tam::toolkit

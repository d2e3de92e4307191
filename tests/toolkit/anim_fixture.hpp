#pragma once
// A bare headless engine with the toolkit's animation layer on it, the debug
// printer switched on and every printed line kept.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "toolkit/animation.hpp"

namespace tam::toolkit {

class AnimTest : public ::testing::Test {
protected:
    AnimTest()
    {
        out.sink = [this](const std::string& line) { lines.push_back(line); };
        improved.warningSink = [this](const std::string& line) { warnings.push_back(line); };
    }

    // A rectangle on the stage with a slot table.
    engine::Rect& rect(float w = 10, float h = 10, engine::Group* parent = nullptr)
    {
        auto& r = (parent != nullptr ? *parent : engine.stage()).add<engine::Rect>(w, h);
        anim.transitions.createTransitions(r);
        return r;
    }
    engine::Group& group(engine::Group* parent = nullptr)
    {
        auto& g = (parent != nullptr ? *parent : engine.stage()).add<engine::Group>();
        anim.transitions.createTransitions(g);
        return g;
    }
    // Names kept apart from the scene objects, so a removed object keeps its own.
    void named(engine::Object& obj, const std::string& name) { names[&obj] = name; }
    // Runs frames until ms more of engine time have passed.
    void run(double ms) { engine.run(ms); }
    [[nodiscard]] bool printed(const std::string& line) const
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    engine::Engine engine{{}};
    ImprovedTrans improved{engine};
    Metrics metrics;
    DebugPrinter out{true};
    SceneObjects objects;
    std::vector<std::string> lines;
    std::vector<std::string> warnings;
    std::map<const engine::Object*, std::string> names;
    Animation anim{engine, improved, metrics, out, objects, [this](const engine::Object* obj) {
                       const auto it = names.find(obj);
                       return it != names.end() ? it->second : std::string();
                   }};
    Transitions& slots = anim.transitions;
    Loops& loops = anim.loops;
    Motions& motions = anim.motions;
    Tiling& tiling = anim.tiling;
};

}  // namespace tam::toolkit

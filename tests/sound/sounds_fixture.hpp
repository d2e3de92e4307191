// A headless engine with the built sounds, the sound manager routed to the
// beach level, and helpers to read back what played and when.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "sound/sounds.hpp"

namespace tam::sound::test {

// Beach files the tests play, with their real lengths read at load.
inline const std::string boatWord = "beach/mySounds/English/beach_w_boat.mp3";
inline const std::string boatSound = "beach/mySounds/beach_s1_boat.mp3";  // 2.4 s
inline const std::string ballSound = "beach/mySounds/beach_s1_ball.mp3";  // 0.5 s
inline const std::string oceanLoop = "zSounds/com_s_oceanBackgr.wav";     // 14 s
inline const std::string mainTheme = "navigation/mySounds/nav_s1_mainTheme.mp3";

struct Play {
    std::string path;
    double start = 0;
    double end = -1;
    bool operator==(const Play&) const = default;
};

inline void PrintTo(const Play& p, std::ostream* os)
{
    *os << p.path << " @" << p.start << ".." << p.end;
}

class SoundsTest : public ::testing::Test {
protected:
    SoundsTest()
    {
        sounds.init({.mOut = [this](const std::vector<std::string>& items) { messages.push_back(items); }});
        sounds.setSoundType(SoundMode::both);
        sounds.sceneChanged("beach", "beach/mySounds/", LevelType::level);
    }

    // An object with the boat's word and sound 1 of key, with defaults.
    ObjectSoundsPtr boat(const std::string& soundKey = "boat", SoundOptions options = {})
    {
        auto obj = std::make_shared<ObjectSounds>();
        sounds.initWord(obj, "boat");
        sounds.initSound(obj, soundKey, 1, options);
        return obj;
    }

    void runTo(double ms)
    {
        while (engine.now() + engine::timeEpsilon < ms) {
            engine.step();
        }
    }

    // The first frame at or after t: when a play that is due at t ends.
    static double frameAt(double t)
    {
        return std::ceil((t - engine::timeEpsilon) / engine::Clock::frameMs) * engine::Clock::frameMs;
    }

    double length(const std::string& path)
    {
        const engine::SoundRef ref = engine.audio().load(path);
        const double ms = engine.audio().duration(ref);
        engine.audio().dispose(ref);
        return ms;
    }

    std::vector<Play> plays()
    {
        std::vector<Play> out;
        for (const engine::PlayRecord& r : engine.audio().history()) {
            out.push_back({r.path, r.startTime, r.endTime});
        }
        return out;
    }

    std::vector<double> starts(const std::string& path)
    {
        std::vector<double> out;
        for (const engine::PlayRecord& r : engine.audio().history()) {
            if (r.path == path) {
                out.push_back(r.startTime);
            }
        }
        return out;
    }

    engine::Engine engine{{.assets = TAM_ASSET_DIR}};
    Sounds sounds{engine};
    std::vector<std::vector<std::string>> messages;
};

// Times compare to within a small part of a frame.
inline void expectTimes(const std::vector<double>& got, const std::vector<double>& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-3) << what << ", play " << i;
    }
}

}  // namespace tam::sound::test

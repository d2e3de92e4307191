// soundplay: plays sound files through the app's audio device, on the
// engine's channels, in real time.
//
//   soundplay [--record RAW] [--tail MS] [--at MS] [--stream] [--loops N] [--volume V] [--fade-out MS] [--for MS] FILE
//   ...
//
// Each option applies to the files after it until it is given again: --at
// is when the next file starts (ms from the first frame), --loops its extra
// passes (-1 for ever), --fade-out how long before its end it fades, --for
// how long it plays at most (0: to its end). --record writes the mix to a
// file (raw float stereo at 44.1 kHz) in real time instead of playing it. The
// run lasts until every play has ended, plus --tail ms.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/engine.hpp"
#include "platform/sdl_audio.hpp"

namespace {

struct Cue {
    std::filesystem::path file;
    double at = 0;
    bool stream = false;
    int loops = 0;
    float volume = 1;
    double fadeOut = 0;
    double length = 0;  // 0: its own
};

struct Plan {
    std::vector<Cue> cues;
    double tail = 300;
    std::filesystem::path record;
};

bool parse(int argc, char** argv, Plan& plan)
{
    Cue next;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--stream") {
            next.stream = true;
        } else if (arg == "--sound") {
            next.stream = false;
        } else if (hasValue && arg == "--at") {
            next.at = std::atof(argv[++i]);
        } else if (hasValue && arg == "--loops") {
            next.loops = std::atoi(argv[++i]);
        } else if (hasValue && arg == "--volume") {
            next.volume = static_cast<float>(std::atof(argv[++i]));
        } else if (hasValue && arg == "--fade-out") {
            next.fadeOut = std::atof(argv[++i]);
        } else if (hasValue && arg == "--for") {
            next.length = std::atof(argv[++i]);
        } else if (hasValue && arg == "--record") {
            plan.record = argv[++i];
        } else if (hasValue && arg == "--tail") {
            plan.tail = std::atof(argv[++i]);
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            next.file = std::filesystem::absolute(arg);
            plan.cues.push_back(next);
        }
    }
    return !plan.cues.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace tam;
    Plan plan;
    if (!parse(argc, argv, plan)) {
        std::fprintf(
            stderr,
            "usage: soundplay [--record RAW] [--tail MS] [--at MS] [--stream|--sound] [--loops N] [--volume V] "
            "[--fade-out MS] [--for MS] FILE ...\n");
        return 2;
    }
    std::unique_ptr<engine::AudioDevice> device;
    if (plan.record.empty()) {
        device = platform::openAudioDevice([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    } else {
        device = std::make_unique<platform::SdlAudioDevice>(platform::SoundDecoding{}, plan.record);
    }
    engine::Engine engine({.assets = "/"}, {.audio = device.get()});
    engine::Audio& audio = engine.audio();
    struct Playing {
        engine::SoundRef sound;
        engine::Channel channel;
        bool started = false;
        bool fading = false;
    };
    std::vector<Playing> plays;
    for (const Cue& c : plan.cues) {
        plays.push_back({.sound = audio.load(c.file.relative_path().string(),
                                             c.stream ? engine::SoundKind::stream : engine::SoundKind::sound)});
        if (!plays.back().sound) {
            std::fprintf(stderr, "soundplay: cannot read %s\n", c.file.c_str());
            return 1;
        }
    }
    const Uint64 begin = SDL_GetPerformanceCounter();
    const auto nowMs = [&] {
        return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - begin) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    double last = 0;
    double quietSince = -1;
    for (;;) {
        const double now = nowMs();
        engine.advance(now - last);
        last = now;
        bool busy = false;
        for (std::size_t i = 0; i < plays.size(); ++i) {
            const Cue& c = plan.cues[i];
            Playing& p = plays[i];
            if (!p.started && now >= c.at) {
                p.started = true;
                p.channel = audio.play(p.sound, {.loops = c.loops, .duration = c.length, .volume = c.volume});
            }
            const double end = c.at + audio.duration(p.sound) * (c.loops + 1);
            if (p.started && !p.fading && c.fadeOut > 0 && c.loops >= 0 && now >= end - c.fadeOut) {
                p.fading = true;
                audio.fadeOut(p.channel, c.fadeOut);
            }
            busy = busy || !p.started || audio.isActive(p.channel);
        }
        if (busy) {
            quietSince = -1;
        } else if (quietSince < 0) {
            quietSince = now;
        } else if (now - quietSince >= plan.tail) {
            break;
        }
        if (SDL_QuitRequested()) {
            break;  // an interrupt: SDL's audio catches it and asks to quit
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

#pragma once
// How the splash plays its video. The app points it at the engine's video
// player; a splash without one behaves as after a video error.

#include <functional>
#include <memory>
#include <string>

namespace tam::misc {

struct SplashVideoRequest {
    std::string path;  // under the asset folder
    float x = 0;       // centre, content units
    float y = 0;
    float width = 0;
    float height = 0;
    float scale = 1;
    std::function<void()> onEnded;
    std::function<void(const std::string& why)> onError;
};

// One play; destroying it stops the video with no event.
class SplashVideoPlay {
public:
    SplashVideoPlay() = default;
    SplashVideoPlay(const SplashVideoPlay&) = delete;
    SplashVideoPlay& operator=(const SplashVideoPlay&) = delete;
    SplashVideoPlay(SplashVideoPlay&&) = delete;
    SplashVideoPlay& operator=(SplashVideoPlay&&) = delete;
    virtual ~SplashVideoPlay() = default;
    virtual void pause() = 0;
};

// Null when no video can be played at all.
using PlaySplashVideo = std::function<std::unique_ptr<SplashVideoPlay>(SplashVideoRequest request)>;

}  // namespace tam::misc

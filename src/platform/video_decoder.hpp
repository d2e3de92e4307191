#pragma once
// Videos decoded by the videoplay helper in a child process, so the app never
// loads FFmpeg: the helper starts when a video does and is gone when it ends.
// Each frame the newest picture due goes to a streaming texture.

#include <filesystem>
#include <memory>

#include <SDL.h>

#include "engine/video.hpp"

namespace tam::platform {

class HelperVideoDecoder final : public engine::VideoDecoder {
public:
    // renderer null: a run without a screen; the helper only checks the file
    // and says how long it plays.
    HelperVideoDecoder(SDL_Renderer* renderer, std::filesystem::path helper)
        : renderer_(renderer), helper_(std::move(helper))
    {
    }
    std::unique_ptr<engine::VideoStream> open(const std::filesystem::path& file, engine::Vec2 fitPixels) override;

    // The helper beside the program if it is there, else the one the build made.
    static std::filesystem::path findHelper(const std::filesystem::path& exeDir, const std::filesystem::path& built);

private:
    SDL_Renderer* renderer_;
    std::filesystem::path helper_;
};

}  // namespace tam::platform

#pragma once
// Turns SDL's events into the engine's: every finger its own touch, the
// mouse one more finger, Escape and the Android back key the back key,
// minimising a suspend, and a lost window focus the end of every touch.

#include <map>
#include <utility>

#include <SDL.h>

#include "engine/engine.hpp"

namespace tam::platform {

class InputPump {
public:
    // The mouse's touch id; fingers get the smallest free id above it.
    static constexpr int mouseId = 1;

    InputPump(SDL_Renderer* renderer, engine::Engine& engine) : renderer_(renderer), engine_(&engine) {}
    // Delivers every waiting event; false once the window has been closed.
    bool pump();
    void handle(const SDL_Event& event);
    [[nodiscard]] bool closed() const { return closed_; }
    // Whether the window's pixels may have been lost (exposed, resized,
    // restored, the GPU reset) since the last call: the next frame must be
    // presented even if it shows what the last one did.
    [[nodiscard]] bool takeRepaint() { return std::exchange(repaint_, false); }

private:
    void finger(const SDL_TouchFingerEvent& e, engine::TouchPhase phase);
    void mouse(engine::TouchPhase phase, int x, int y);
    void window(const SDL_WindowEvent& e);
    // The touch id for a finger, made when it comes down.
    int fingerId(SDL_TouchID touch, SDL_FingerID finger, bool down);

    SDL_Renderer* renderer_;
    engine::Engine* engine_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool mouseDown_ = false;
    bool closed_ = false;
    bool repaint_ = false;
};

}  // namespace tam::platform

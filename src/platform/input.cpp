/*
 * Turns SDL's events into touches, back presses and suspend or resume calls on the engine. pump
 * empties the queue through handle and reports whether the app should go on. Mouse and fingers
 * both end in touchAtPixel, the mouse under the fixed mouseId and each finger under an id kept in
 * fingers_. Losing the focus clears fingers_ and mouseDown_, so the rest of a press that began
 * earlier is ignored.
 */
#include "platform/input.hpp"

#include <algorithm>

namespace tam::platform {

using engine::TouchPhase;

bool InputPump::pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(event);
    }
    return !closed_;
}

void InputPump::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_FINGERDOWN:
        finger(event.tfinger, TouchPhase::began);
        break;
    case SDL_FINGERMOTION:
        finger(event.tfinger, TouchPhase::moved);
        break;
    case SDL_FINGERUP:
        finger(event.tfinger, TouchPhase::ended);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches; without the SDL_TOUCH_MOUSEID test such a
        // finger would reach the engine twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            mouseDown_ = true;
            mouse(TouchPhase::began, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        // Moves count only while the left button is held, as a finger has no hovering either.
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            mouse(TouchPhase::moved, event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            mouse(TouchPhase::ended, event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
        // Only the press acts; a held key's repeats do not.
        if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            engine_->key(engine::Key::back);
        }
        break;
    case SDL_WINDOWEVENT:
        window(event.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // What was drawn into textures may be lost, so the picture has to be made again.
        repaint_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        engine_->suspend();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine_->resume();
        break;
    default:
        break;
    }
}

void InputPump::window(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        repaint_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        engine_->suspend();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        repaint_ = true;
        engine_->resume();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The engine cancels every touch; their fingers start afresh.
        engine_->focusLost();
        fingers_.clear();
        mouseDown_ = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        break;
    default:
        break;
    }
}

void InputPump::mouse(TouchPhase phase, int x, int y)
{
    // SDL has already mapped the mouse into the renderer's logical pixels.
    engine_->touchAtPixel(phase, mouseId, {static_cast<float>(x), static_cast<float>(y)});
}

void InputPump::finger(const SDL_TouchFingerEvent& e, TouchPhase phase)
{
    // A touch that began before a focus loss has been cancelled: ignore the rest of it.
    const int id = fingerId(e.touchId, e.fingerId, phase == TouchPhase::began);
    // Zero means a finger with no known start; real ids begin at mouseId + 1.
    if (id == 0) {
        return;
    }
    if (phase == TouchPhase::ended) {
        // Done after the lookup, so this last event still carries its id, which is then free for
        // another finger.
        fingers_.erase({e.touchId, e.fingerId});
    }
    // SDL gives the finger as a fraction of the renderer's logical size.
    int w = 0;
    int h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    // SDL reports 0 by 0 when no logical size is set; the output size is the pixel space then.
    if (w == 0 || h == 0) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    // On a logical width of 800, an x of 0.5 becomes pixel 400.
    engine_->touchAtPixel(phase, id, {e.x * static_cast<float>(w), e.y * static_cast<float>(h)});
}

int InputPump::fingerId(SDL_TouchID touch, SDL_FingerID finger, bool down)
{
    // The device is part of the key, so equal finger ids from two touch devices stay apart.
    const auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) {
        return it->second;
    }
    if (!down) {
        return 0;
    }
    // Takes the lowest free id above the mouse's: with mouseId + 1 and mouseId + 3 in use, a new
    // finger gets mouseId + 2.
    int id = mouseId + 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_[key] = id;
    return id;
}

}  // namespace tam::platform

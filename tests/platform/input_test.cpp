// SDL's events as the engine receives them.
#include "platform/input.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "platform/offscreen.hpp"

namespace tam::platform {
namespace {

using engine::TouchPhase;

// One touch event as the listener got it, kept in order of arrival so that tests can check phase,
// id and place by index.
struct Seen {
    TouchPhase phase;
    int id;
    engine::Vec2 pos;
};

// Drives the real path from end to end: a made-up SDL event goes into SDL's own queue, the pump
// hands it to the engine, and a listener on the stage records what comes out.
class Input : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As large as the 800 by 480 platform, so the touches the tests make land on it wherever
        // they fall.
        auto back = engine_.newRect(800, 480);
        back->setAnchor(0, 0);
        back->onTouch = [this](const engine::TouchEvent& e) {
            seen_.push_back({e.phase, e.id, e.pos});
            return true;
        };
        engine_.stage().insert(back);
        // Counts without looking at which key came, so an unwanted key would show up in the total
        // too.
        keys_ = engine_.keyEvent.connect([this](engine::Key, bool&) { ++backKeys_; });
    }
    Uint32 windowId() { return SDL_GetWindowID(platform_.window().sdlWindow()); }
    // Pumps and steps after each single event, so its effects are recorded before the next one is
    // pushed. The pump's result is dropped here; a test that needs it must call pump() itself.
    void push(SDL_Event e)
    {
        SDL_PushEvent(&e);
        input_.pump();
        engine_.step();
    }
    // Motion made here has the left button held, so it is a drag. Passing SDL_TOUCH_MOUSEID as
    // which marks the event as one SDL derived from a finger.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        if (type == SDL_MOUSEMOTION) {
            e.motion = {
                .type = type, .windowID = windowId(), .which = which, .state = SDL_BUTTON_LMASK, .x = x, .y = y};
        } else {
            e.button = {
                .type = type, .windowID = windowId(), .which = which, .button = SDL_BUTTON_LEFT, .x = x, .y = y};
        }
        push(e);
    }
    // x and y are fractions of the window, from 0 to 1, as SDL reports fingers, not pixels as for
    // the mouse.
    void finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.tfinger = {.type = type, .touchId = 3, .fingerId = id, .x = x, .y = y, .windowID = windowId()};
        push(e);
    }
    void windowEvent(Uint8 what)
    {
        SDL_Event e{};
        e.window = {.type = SDL_WINDOWEVENT, .windowID = windowId(), .event = what};
        push(e);
    }
    void key(SDL_Keycode sym, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.key = {.type = SDL_KEYDOWN, .windowID = windowId(), .state = SDL_PRESSED, .repeat = repeat};
        e.key.keysym.sym = sym;
        push(e);
    }

    // The order matters: the engine is built from the platform, and the pump from both.
    // Destruction runs backwards, so the key connection goes before the engine it came from.
    OffscreenPlatform platform_{800, 480};
    engine::Engine engine_{platform_.engineOptions(), platform_.services()};
    InputPump input_{platform_.window().sdlRenderer(), engine_};
    std::vector<Seen> seen_;
    int backKeys_ = 0;
    engine::Connection keys_;
};

TEST_F(Input, MouseIsOneFingerAndTouchesMouseIsIgnored)
{
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouse(SDL_MOUSEMOTION, 120, 60);
    mouse(SDL_MOUSEBUTTONUP, 130, 70);
    // What SDL makes up from a finger must not count twice.
    mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 300, 300, SDL_TOUCH_MOUSEID);
    // Moving without a button is no touch.
    SDL_Event hover{};
    // Built by hand because mouse() would set the left button; here state stays zero.
    hover.motion = {.type = SDL_MOUSEMOTION, .windowID = windowId(), .x = 10, .y = 10};
    push(hover);
    ASSERT_EQ(seen_.size(), 3U);
    EXPECT_EQ(seen_[0].phase, TouchPhase::began);
    EXPECT_EQ(seen_[1].phase, TouchPhase::moved);
    EXPECT_EQ(seen_[2].phase, TouchPhase::ended);
    for (const Seen& s : seen_) {
        EXPECT_EQ(s.id, InputPump::mouseId);
    }
    EXPECT_EQ(seen_[1].pos, (engine::Vec2{120, 60}));
}

TEST_F(Input, EachFingerIsItsOwnTouchWhileItIsDown)
{
    finger(SDL_FINGERDOWN, 11, 0.25F, 0.5F);
    finger(SDL_FINGERDOWN, 12, 0.75F, 0.5F);
    finger(SDL_FINGERMOTION, 11, 0.3F, 0.5F);
    finger(SDL_FINGERUP, 11, 0.3F, 0.5F);
    finger(SDL_FINGERDOWN, 13, 0.5F, 0.25F);   // takes the id that finger 11 left
    finger(SDL_FINGERMOTION, 99, 0.5F, 0.5F);  // never came down: ignored
    ASSERT_EQ(seen_.size(), 5U);
    const int first = seen_[0].id;
    const int second = seen_[1].id;
    EXPECT_NE(first, second);
    EXPECT_NE(first, InputPump::mouseId);
    // Fractions scaled to the stage: 0.25 of 800 is 200 and 0.5 of 480 is 240.
    EXPECT_EQ(seen_[0].pos, (engine::Vec2{200, 240}));
    EXPECT_EQ(seen_[1].pos, (engine::Vec2{600, 240}));
    EXPECT_EQ(seen_[2].id, first);
    EXPECT_EQ(seen_[3].id, first);
    EXPECT_EQ(seen_[3].phase, TouchPhase::ended);
    EXPECT_EQ(seen_[4].id, first);
    EXPECT_EQ(seen_[4].pos, (engine::Vec2{400, 120}));
}

TEST_F(Input, LosingFocusCancelsTouchesAndTheirFingersStartAfresh)
{
    finger(SDL_FINGERDOWN, 11, 0.5F, 0.5F);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Two starts, then one cancellation for the finger and one for the mouse.
    ASSERT_EQ(seen_.size(), 4U);
    EXPECT_EQ(seen_[2].phase, TouchPhase::cancelled);
    EXPECT_EQ(seen_[3].phase, TouchPhase::cancelled);
    EXPECT_EQ(engine_.touches().fingersDown(), 0U);
    finger(SDL_FINGERMOTION, 11, 0.6F, 0.5F);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    EXPECT_EQ(seen_.size(), 4U) << "the rest of a cancelled touch is dropped";
}

TEST_F(Input, BackKeySuspendAndClose)
{
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 1);  // held: its repeats do not act
    key(SDLK_AC_BACK);
    key(SDLK_SPACE);
    // One for Escape and one for the back key; the repeat and the space bar add nothing.
    EXPECT_EQ(backKeys_, 2);

    std::vector<engine::SystemEvent> events;
    auto c = engine_.systemEvent.connect([&](engine::SystemEvent e) { events.push_back(e); });
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine_.suspended());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine_.suspended());
    EXPECT_EQ(events, (std::vector{engine::SystemEvent::applicationSuspend, engine::SystemEvent::applicationResume}));

    // With no quit waiting the pump returns true; once it meets SDL_QUIT it returns false.
    EXPECT_TRUE(input_.pump());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(input_.pump());
}

}  // namespace
}  // namespace tam::platform

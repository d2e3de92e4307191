#pragma once
// The drive that the vehicle levels share: the scenery scrolls in parallax
// while a vehicle stands still and bumps. One machine ramps the speed by
// frames and scales distances by elapsed time; a ride that the child starts
// stops by itself after a fixed time; a glow on the vehicle invites the next
// ride, and may sound a horn now and then while it waits.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "levels/frame/parallax.hpp"
#include "toolkit/common.hpp"

namespace tam::levels {

enum class DriveState { stop, accel, move, decel };

// The speed ramp. It counts frames, not time: a start or a stop takes 50
// frames whatever the frame rate, while a frame's distance follows the clock.
class DriveMachine {
public:
    static constexpr double speedStep = 0.02;      // per frame
    static constexpr double distancePerMs = 0.03;  // one unit a frame at 30 a second
    static constexpr double bumpSpeed = 0.3;       // bumping from above this

    explicit DriveMachine(double now) : lastFrameTime_(now) {}

    struct Frame {
        double dt = 0;             // elapsed ms x distancePerMs
        double step = 0;           // dt x speed; 0 while standing
        std::optional<bool> bump;  // set when bumping starts or ends this frame
        bool reachedStop = false;  // came to a stand this frame
        bool reachedFull = false;  // reached full speed this frame
    };
    // One frame at the engine time given.
    Frame frame(double time);

    // "stop" or "decel" to "accel"; false when it does not apply.
    bool start();
    // "move" or "accel" to "decel".
    bool stop();

    [[nodiscard]] DriveState state() const { return state_; }
    [[nodiscard]] double speed() const { return speed_; }
    [[nodiscard]] bool bumping() const { return bumping_; }
    [[nodiscard]] bool driving() const { return state_ == DriveState::accel || state_ == DriveState::move; }

private:
    DriveState state_ = DriveState::stop;
    double speed_ = 0;
    bool bumping_ = false;
    double lastFrameTime_;
};

// One outline that pulses while the glow is lit.
struct GlowPart {
    engine::Handle<engine::Object> outline;
    double maxAlpha = 0.7;
    double minAlpha = 0;
    double spd = 2.5;
    int transIndex = 1;
    int parentLvl = 1;  // the slot lives on this ancestor (the vehicle)
};

// A horn that sounds after `first` legs of one part's pulse, then after a
// random `min` to `max` legs, for as long as the glow stays lit.
struct GlowHorn {
    std::size_t part = 0;
    int first = 20;
    int min = 35;
    int max = 80;
    std::function<void()> play;
};

// The horn of vehicles that wait at a standstill: once `armed` holds when
// the drive comes to a stop, it sounds `waitMs` later and again every
// `waitMs` while the drive stands and `audible` holds. Reaching full speed
// clears the wait; a stop before full speed does not. The wait goes on while
// it is not audible, so the first audible frame after a long wait sounds.
struct StandstillHorn {
    double waitMs = 15000;
    std::function<bool()> armed;    // none: always
    std::function<bool()> audible;  // none: always
    std::function<void()> play;
};

struct DriveOptions {
    double rideMs = 7000;       // a started ride stops by itself after this
    int timesToStopHelp = 500;  // manual starts after which the glow stays dark
    // The glow lights only while more than one name is left to place.
    bool glowNeedsNextName = true;
    std::vector<GlowPart> glow;
    std::optional<GlowHorn> horn;
    // A level's own rule on top of "placed once" for a piece of the head
    // name (a piece that is done only with its parts).
    std::function<bool(const toolkit::SceneObject&)> piecePlaced;
    std::optional<StandstillHorn> standstillHorn;
};

// What a level does at the drive's moments.
struct DriveHooks {
    std::function<void(double)> early;                      // first thing each frame, with its time
    std::function<void()> started;                          // effects of a start (lever, sounds, lamps)
    std::function<void()> stopped;                          // effects of a stop
    std::function<void(bool)> bump;                         // bumping on or off
    std::function<void(const DriveMachine::Frame&)> frame;  // extras after the scroll
    std::function<void()> rideEnded;                        // after the automatic stop: reveal the next piece
};

class Drive {
public:
    // The order table and hooks belong to the level that owns this drive.
    Drive(toolkit::Common& common, toolkit::OrderTable& orderTable, DriveOptions options, DriveHooks hooks);
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;
    Drive(Drive&&) = delete;
    Drive& operator=(Drive&&) = delete;
    ~Drive() = default;

    // Options and hooks that need the level's objects, once they are built.
    void setup(DriveOptions options, DriveHooks hooks)
    {
        options_ = std::move(options);
        hooks_ = std::move(hooks);
    }

    // The per-frame step runs from listen() until stopListening() or the end.
    void listen();
    void stopListening();
    [[nodiscard]] bool listening() const { return frameListener_.connected(); }

    // Start and stop with the level's effects; false when they do not apply.
    bool start();
    bool stop();
    // A start by the child: counts it and arms the ride timer when none is
    // pending and more than one name is left. True when it started.
    bool startRide();
    // The timer's end: stop (while names are left), glow off, then the
    // level's rideEnded. Public for levels whose rides end otherwise.
    void autoStop();
    [[nodiscard]] bool ridePending() const { return rideTimer_.active(); }
    void cancelRide() { rideTimer_.cancel(); }

    // Lights the glow when the drive allows it, or puts it out.
    void helpGlow(bool on);
    [[nodiscard]] bool glowLit() const { return glowLit_; }

    // True when no direct child of the group with the head's drop name is
    // still to be placed once, by the level's rule where it has one (an
    // empty table counts as placed).
    [[nodiscard]] bool currentObjectPlaced(const engine::Group& group);

    [[nodiscard]] DriveMachine& machine() { return machine_; }
    [[nodiscard]] Parallax& layers() { return layers_; }
    [[nodiscard]] int startedManually() const { return startedManually_; }
    [[nodiscard]] const DriveOptions& options() const { return options_; }

    // One frame; the listener calls it with the frame's time.
    void frame(double time);

private:
    void hornLeg();
    void standstillHorn(double time);
    void standstillWait(double time);

    toolkit::Common* common_;
    toolkit::OrderTable* orderTable_;
    DriveOptions options_;
    DriveHooks hooks_;
    DriveMachine machine_;
    Parallax layers_;
    engine::Timer rideTimer_;
    engine::Connection frameListener_;
    int startedManually_ = 0;
    bool glowLit_ = false;
    int hornCount_ = 0;
    int hornLimit_ = 0;
    std::optional<double> standingSince_;  // the standstill horn's wait, from this time
    // Loops on the vehicle may outlive this drive; they test this first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tam::levels

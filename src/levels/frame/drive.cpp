/*
 * Runs the scrolling of a vehicle level together with its rides, glow and horns. Each frame event
 * goes through Drive::frame, which advances the speed machine and hands the resulting step to the
 * parallax layers and the level's hooks. Starting or stopping changes the machine's state at once,
 * and the speed follows over later frames. The ride timer and the standstill wait go by engine
 * time, while the ramp counts frames and the glow's horn counts pulse legs.
 */
#include "levels/frame/drive.hpp"

#include <memory>

namespace tam::levels {

DriveMachine::Frame DriveMachine::frame(double time)
{
    Frame f;
    f.dt = (time - lastFrameTime_) * distancePerMs;
    lastFrameTime_ = time;
    // The speed moves before its limits are tested: a start from rest is already at 0.02 by then,
    // so the zero test does not send it straight back to stop.
    switch (state_) {
    case DriveState::move:
        speed_ = 1;
        break;
    case DriveState::accel:
        speed_ += speedStep;
        if (speed_ > bumpSpeed && !bumping_) {
            bumping_ = true;
            f.bump = true;
        }
        break;
    case DriveState::decel:
        speed_ -= speedStep;
        if (speed_ < bumpSpeed && bumping_) {
            bumping_ = false;
            f.bump = false;
        }
        break;
    case DriveState::stop:
        speed_ = 0;
        break;
    }
    const DriveState before = state_;
    if (speed_ <= 0) {
        state_ = DriveState::stop;
    } else if (speed_ >= 1) {
        state_ = DriveState::move;
    }
    f.reachedStop = before != DriveState::stop && state_ == DriveState::stop;
    f.reachedFull = before != DriveState::move && state_ == DriveState::move;
    if (speed_ > 0) {
        f.step = f.dt * speed_;
    }
    return f;
}

bool DriveMachine::start()
{
    // A start while slowing down keeps the speed it has: from 0.5 the ramp needs about 25 frames
    // to full speed, not 50.
    if (state_ != DriveState::stop && state_ != DriveState::decel) {
        return false;
    }
    state_ = DriveState::accel;
    return true;
}

bool DriveMachine::stop()
{
    if (!driving()) {
        return false;
    }
    state_ = DriveState::decel;
    return true;
}

Drive::Drive(toolkit::Common& common, toolkit::OrderTable& orderTable, DriveOptions options, DriveHooks hooks)
    : common_(&common),
      orderTable_(&orderTable),
      options_(std::move(options)),
      hooks_(std::move(hooks)),
      machine_(common.engine().now()),
      layers_(common)
{
}

void Drive::listen()
{
    if (!frameListener_.connected()) {
        frameListener_ = common_->engine().frameEvent.connect([this](double time) { frame(time); });
    }
}

void Drive::stopListening()
{
    frameListener_.disconnect();
}

void Drive::frame(double time)
{
    if (hooks_.early) {
        hooks_.early(time);
    }
    // The horn is tested against the state the last frame left, and the wait is updated after the
    // ramp. A stand reached in this frame therefore begins its wait at this frame's time.
    standstillHorn(time);
    const DriveMachine::Frame f = machine_.frame(time);
    standstillWait(time);
    if (f.bump && hooks_.bump) {
        hooks_.bump(*f.bump);
    }
    if (f.step > 0) {
        layers_.scroll(f.step, machine_.state() == DriveState::decel);
    }
    if (hooks_.frame) {
        hooks_.frame(f);
    }
}

bool Drive::start()
{
    if (!machine_.start()) {
        return false;
    }
    if (hooks_.started) {
        hooks_.started();
    }
    helpGlow(false);
    return true;
}

bool Drive::stop()
{
    if (!machine_.stop()) {
        return false;
    }
    if (hooks_.stopped) {
        hooks_.stopped();
    }
    return true;
}

bool Drive::startRide()
{
    if (!start()) {
        return false;
    }
    ++startedManually_;
    // A timer still pending is not restarted: a ride stopped and started again after 3 of its 7
    // seconds ends 4 seconds later.
    if (!rideTimer_.active() && orderTable_->size() > 1) {
        rideTimer_ = common_->engine().timers().after(options_.rideMs, [this] { autoStop(); });
    }
    return true;
}

void Drive::autoStop()
{
    // A level may call this itself while the timer is pending; without the cancel the ride would
    // end a second time.
    rideTimer_.cancel();
    if (orderTable_->size() > 1) {
        stop();
    }
    helpGlow(false);
    if (hooks_.rideEnded) {
        hooks_.rideEnded();
    }
}

void Drive::helpGlow(bool on)
{
    if (!on) {
        for (const GlowPart& p : options_.glow) {
            common_->cancelTrans(p.outline, p.transIndex, p.parentLvl);
            if (auto* outline = p.outline.get()) {
                outline->alpha = 0;
            }
        }
        glowLit_ = false;
        return;
    }
    // Slowing down counts as standing here, so the glow can light before the scenery has come to
    // rest.
    const bool standing = !machine_.driving();
    const bool namesLeft = !options_.glowNeedsNextName || orderTable_->size() > 1;
    if (startedManually_ >= options_.timesToStopHelp || !standing || !namesLeft) {
        return;
    }
    hornCount_ = 0;
    hornLimit_ = options_.horn ? options_.horn->first : 0;
    for (std::size_t i = 0; i < options_.glow.size(); ++i) {
        const GlowPart& p = options_.glow[i];
        std::function<toolkit::LoopResult()> legs;
        if (options_.horn && options_.horn->part == i) {
            legs = [this, alive = std::weak_ptr<int>(alive_)] {
                // The loop goes on even when the drive is gone; just the horn falls silent.
                if (!alive.expired()) {
                    hornLeg();
                }
                return toolkit::LoopResult::goOn;
            };
        }
        common_->alphaLoop({.obj = p.outline,
                            .v1 = p.maxAlpha,
                            .v2 = p.minAlpha,
                            .spd = p.spd,
                            .transIndex = p.transIndex,
                            .parentLvl = p.parentLvl,
                            .loopFunc = std::move(legs)});
    }
    glowLit_ = true;
}

void Drive::hornLeg()
{
    // With a first limit of 20 the 20th leg sounds the horn. The count then restarts from zero
    // against a newly drawn limit.
    if (++hornCount_ != hornLimit_) {
        return;
    }
    hornCount_ = 0;
    hornLimit_ = common_->engine().random().between(options_.horn->min, options_.horn->max);
    if (options_.horn->play) {
        options_.horn->play();
    }
}

void Drive::standstillHorn(double time)
{
    const auto& horn = options_.standstillHorn;
    if (!horn || !standingSince_ || machine_.state() != DriveState::stop || time - *standingSince_ <= horn->waitMs) {
        return;
    }
    if (horn->audible && !horn->audible()) {
        return;
    }
    // The next wait runs from this frame, not from the moment the last one was due, so late frames
    // do not bring horns closer together.
    standingSince_ = time;
    if (horn->play) {
        horn->play();
    }
}

void Drive::standstillWait(double time)
{
    const auto& horn = options_.standstillHorn;
    if (!horn) {
        return;
    }
    if (machine_.state() == DriveState::stop) {
        // Asked on each standing frame until a wait begins, so a horn armed late counts its wait
        // from then.
        if (!standingSince_ && (!horn->armed || horn->armed())) {
            standingSince_ = time;
        }
    } else if (machine_.state() == DriveState::move) {
        standingSince_.reset();
    }
}

bool Drive::currentObjectPlaced(const engine::Group& group)
{
    if (orderTable_->empty()) {
        return true;
    }
    const std::string& head = orderTable_->front();
    for (const auto& child : group.children()) {
        const toolkit::SceneObject* f = common_->objects().find(child.get());
        if (f == nullptr || f->myDropName != head) {
            continue;
        }
        // One unplaced piece settles the answer, so when several children carry the head's name,
        // all of them must be done.
        if (f->beenPlacedOnce != true || (options_.piecePlaced && !options_.piecePlaced(*f))) {
            return false;
        }
    }
    return true;
}

}  // namespace tam::levels

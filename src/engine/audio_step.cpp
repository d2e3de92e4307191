// The frame side of the channels: time moving them on, plays ending, and
// the end callbacks that come a frame after whatever ended a play.
#include <algorithm>

#include "engine/audio.hpp"

namespace tam::engine {

void Audio::step()
{
    // Taken before lastStep_ moves on, as advance counts each channel's time from the previous
    // step.
    const double previous = lastStep_;
    lastStep_ = clock_->now();
    if (suspended_) {
        return;
    }
    // Callbacks queued by plays that end now go out with those queued since
    // the last frame; anything they start or stop waits for the next.
    for (int i = 0; i < channelCount; ++i) {
        if (voices_.at(i).busy) {
            advance(i, previous);
        }
    }
    for (int i = 0; i < channelCount; ++i) {
        Voice& v = voices_.at(i);
        const float gain = v.volume * v.fadeOutLevel;
        // A Voice reset by finish has sentGain at -1, which no gain from 0 to 1 equals, so the
        // next play's gain differs from it.
        if (v.busy && gain != v.sentGain) {
            v.sentGain = gain;
            device_->setVoiceGain(i, gain);
        }
    }
    device_->update();
    for (const int id : device_->takeUnreadable()) {
        const auto file =
            std::find_if(files_.begin(), files_.end(), [&](const File& f) { return f.users > 0 && f.device == id; });
        if (file != files_.end()) {
            log_->report((root_ / file->path).string(), "unreadable sound");
        }
    }
    // Emptied into a local first: a callback that stops a play adds to pending_, which could move
    // the elements under this loop.
    auto due = std::exchange(pending_, {});
    for (auto& [callback, completed] : due) {
        callback(completed);
    }
}

void Audio::advance(int index, double previousStep)
{
    Voice& v = voices_.at(index);
    const double now = clock_->now();
    // Counts from the later of the last step and t. At 100 ms with the last step at 66.7,
    // something begun at 100 gets 0 and something older gets 33.3.
    const auto since = [&](double t) { return std::max(0.0, now - std::max(previousStep, t)); };
    // Checked ahead of the pause, so a paused channel still stops at its time.
    if (now + timeEpsilon >= v.stopAt) {
        finish(index, false);
        return;
    }
    if (v.paused) {
        return;
    }
    const double dt = since(v.since);
    v.played += dt;
    v.pos += dt;
    // One frame can span several passes. With a 20 ms file and loops at 1, 33.3 ms gives pass 1 at
    // 13.3; the next frame reaches 46.7 and ends the play as completed.
    while (v.pos + timeEpsilon >= v.duration) {
        if (v.loops >= 0 && v.pass >= v.loops) {
            finish(index, true);
            return;
        }
        ++v.pass;
        v.pos = std::max(0.0, v.pos - v.duration);
    }
    if (v.fade) {
        v.fade->done += since(v.fade->since);
        v.volume = v.fade->value();
        if (v.fade->done + timeEpsilon >= v.fade->length) {
            v.fade.reset();
        }
    }
    if (v.fadeOut) {
        v.fadeOut->done += since(v.fadeOut->since);
        v.fadeOutLevel = v.fadeOut->value();
        if (v.fadeOut->done + timeEpsilon >= v.fadeOut->length) {
            finish(index, false);
            return;
        }
    }
    // Comes after the pass check, so a play whose last pass and limit fall in the same frame
    // counts as completed.
    if (v.played + timeEpsilon >= v.limit) {
        finish(index, false);
    }
}

// Record needs the voice as it was and the callback must be moved out, so both come before the
// reset that frees the channel.
void Audio::finish(int index, bool completed)
{
    Voice& v = voices_.at(index);
    device_->stopVoice(index);
    record(v, completed);
    auto callback = std::move(v.onComplete);
    const std::uint32_t generation = v.generation + 1;
    v = Voice{};
    v.generation = generation;  // every handle to the play that ended is stale now
    later(std::move(callback), completed);
}

void Audio::record(const Voice& voice, bool completed)
{
    const auto it = std::find_if(history_.rbegin(), history_.rend(),
                                 [&](const PlayRecord& r) { return r.channel == &voice - voices_.data() + 1; });
    if (it == history_.rend() || it->endTime >= 0) {
        return;  // older than the history keeps
    }
    it->endTime = clock_->now();
    it->completed = completed;
    ended.emit(*it);
}

void Audio::later(std::function<void(bool)> callback, bool completed)
{
    if (callback) {
        pending_.emplace_back(std::move(callback), completed);
    }
}

void Audio::suspend()
{
    if (!suspended_) {
        suspended_ = true;
        device_->suspend();
    }
}

void Audio::resume()
{
    if (suspended_) {
        suspended_ = false;
        // Time spent suspended must not count as play.
        lastStep_ = clock_->now();
        device_->resume();
    }
}

}  // namespace tam::engine

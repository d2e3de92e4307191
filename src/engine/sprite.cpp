/*
 * Turns elapsed time into frames of an image sheet and shows each as a texture rectangle on the
 * base image. advanceAnimation moves frame_, a position within the current sequence; show maps it
 * to a sheet frame and then to texture coordinates. Handlers are called in the middle of that
 * stepping, so the sprite's state is set before each emit.
 */
#include "engine/sprite.hpp"

#include <algorithm>

namespace tam::engine {

namespace {
constexpr double frameMs = 100.0 / 3.0;
}

TexRect ImageSheet::frame(int index) const
{
    if (!texture || frameWidth <= 0 || frameHeight <= 0) {
        return {};
    }
    // At least one column, so a frame wider than the texture can't cause a division by zero below.
    // With a 256 pixel texture and 64 pixel frames, index 6 becomes i = 5: column 1, row 1, fx =
    // 64, so u runs from 0.25 to 0.5.
    const int perRow = std::max(1, texture->pixelWidth() / frameWidth);
    const int i = std::clamp(index, 1, std::max(1, numFrames)) - 1;
    const auto tw = static_cast<float>(texture->pixelWidth());
    const auto th = static_cast<float>(texture->pixelHeight());
    const auto fx = static_cast<float>((i % perRow) * frameWidth);
    const int row = i / perRow;
    const auto fy = static_cast<float>(row * frameHeight);
    return {fx / tw, fy / th, (fx + static_cast<float>(frameWidth)) / tw, (fy + static_cast<float>(frameHeight)) / th};
}

Sprite::Sprite(ImageSheet sheet, std::vector<Sequence> sequences, float w, float h)
    : Image(sheet.texture, w, h), sheet_(std::move(sheet)), sequences_(std::move(sequences))
{
    if (sequences_.empty()) {
        sequences_.push_back({.name = "default", .start = 1, .count = std::max(1, sheet_.numFrames)});
    }
    show();
}

void Sprite::play()
{
    playing_ = true;
    if (!begun_) {
        begun_ = true;
        emit(SpritePhase::began);
    }
}

void Sprite::pause()
{
    playing_ = false;
}

void Sprite::setSequence(const std::string& name)
{
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name == name) {
            seq_ = i;
            frame_ = 1;
            step_ = 1;
            loopsDone_ = 0;
            sinceFrame_ = 0;
            playing_ = false;
            // The next play() counts as a new start and reports began again.
            begun_ = false;
            show();
            return;
        }
    }
}

void Sprite::setFrame(int frame)
{
    frame_ = std::clamp(frame, 1, numFrames());
    sinceFrame_ = 0;
    show();
}

void Sprite::show()
{
    setTexture(sheet_.texture, sheet_.frame(sequences_[seq_].sheetFrame(frame_)));
}

void Sprite::emit(SpritePhase phase)
{
    if (onSprite) {
        auto handler = onSprite;  // it may replace itself
        handler({phase, this});
    }
}

void Sprite::advanceAnimation(double dtMs)
{
    if (!playing_ || isRemoved()) {
        return;
    }
    const Sequence& s = sequences_[seq_];
    const int n = s.length();
    const double perFrame = s.time > 0 ? s.time / n : frameMs;
    sinceFrame_ += dtMs;
    // A long step can pass several frames: 100 ms at 30 ms each moves three and keeps 10. A
    // handler that pauses or removes the sprite ends the catching up.
    while (playing_ && !isRemoved() && sinceFrame_ + 1e-9 >= perFrame) {
        sinceFrame_ -= perFrame;
        const int next = frame_ + step_;
        if (next >= 1 && next <= n) {
            frame_ = next;
            show();
            emit(SpritePhase::next);
            continue;
        }
        // The end of a pass.
        if (s.loopDirection == LoopDirection::bounce && n > 1 && step_ > 0) {
            step_ = -1;
            frame_ = n - 1;
            show();
            emit(SpritePhase::bounce);
            continue;
        }
        ++loopsDone_;
        if (s.loopCount > 0 && loopsDone_ >= s.loopCount) {
            playing_ = false;
            emit(SpritePhase::ended);
            return;
        }
        step_ = 1;
        // Frame 1 already ended the way back, so a bounce goes on at 2: four frames run 1 2 3 4 3
        // 2 1 2.
        frame_ = s.loopDirection == LoopDirection::bounce && n > 1 ? 2 : 1;
        show();
        emit(SpritePhase::loop);
    }
}

}  // namespace tam::engine

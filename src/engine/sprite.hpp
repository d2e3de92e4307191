#pragma once
// Animated pictures from an image sheet: named sequences of frames that run
// forward or back and forth, loop a number of times, pause, and jump to a
// frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/visuals.hpp"

namespace tam::engine {

// A texture cut into equal frames, row by row.
struct ImageSheet {
    TextureRef texture;
    int frameWidth = 0;  // pixels in the texture
    int frameHeight = 0;
    int numFrames = 0;
    [[nodiscard]] TexRect frame(int index) const;  // index from 1
};

enum class LoopDirection { forward, bounce };

struct Sequence {
    std::string name;
    int start = 1;            // first sheet frame, from 1
    int count = 1;            // frames from start on
    std::vector<int> frames;  // or an explicit list of sheet frames
    double time = 0;          // ms for one pass; 0: one engine frame each
    int loopCount = 0;        // 0: for ever
    LoopDirection loopDirection = LoopDirection::forward;
    [[nodiscard]] int length() const { return frames.empty() ? count : static_cast<int>(frames.size()); }
    [[nodiscard]] int sheetFrame(int index) const  // index from 1 within the sequence
    {
        return frames.empty() ? start + index - 1 : frames[static_cast<std::size_t>(index - 1)];
    }
};

enum class SpritePhase { began, next, bounce, loop, ended };

struct SpriteEvent {
    SpritePhase phase = SpritePhase::began;
    Object* target = nullptr;
};

class Sprite : public Image {
public:
    // Shown at the sheet's frame size in content units given by w and h.
    Sprite(ImageSheet sheet, std::vector<Sequence> sequences, float w, float h);

    std::function<void(const SpriteEvent&)> onSprite;

    void play();
    void pause();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    // Chooses a sequence by name (unknown names are ignored), at its frame 1, paused.
    void setSequence(const std::string& name);
    [[nodiscard]] const std::string& sequence() const { return sequences_[seq_].name; }
    // A frame number counts within the current sequence, from 1.
    void setFrame(int frame);
    [[nodiscard]] int frame() const { return frame_; }
    [[nodiscard]] int numFrames() const { return sequences_[seq_].length(); }

    [[nodiscard]] bool animates() const override { return playing_; }
    // Advances the animation by one engine frame of dt ms.
    void advanceAnimation(double dtMs) override;

private:
    void show();
    void emit(SpritePhase phase);

    ImageSheet sheet_;
    std::vector<Sequence> sequences_;
    std::size_t seq_ = 0;
    int frame_ = 1;
    int step_ = 1;  // +1 or -1 while bouncing
    int loopsDone_ = 0;
    double sinceFrame_ = 0;
    bool playing_ = false;
    bool begun_ = false;
};

}  // namespace tam::engine

#pragma once
// The snow over the whole scene: 130 flakes that appear one a frame on the
// level's first show, then fall for the scene's life, each drifting from side
// to side and starting again above the top edge once it has fallen far
// enough. The layer moves only while its scene steps it.

#include <memory>
#include <vector>

#include "levels/snowman/figures.hpp"

namespace tam::levels::snowman {

enum class SnowState { stop, accel, snowing };

struct Snowflake {
    ImagePtr image;
    float scale = 1;
    float maxY = 0;  // below this it starts again from above
    int changeDirInterval = 30;
    int dir = 1;  // 1 drifting right, -1 left
};

class Snowfall {
public:
    static constexpr int flakeCount = 130;

    // Builds the layer's flakes, hidden; the layer is not inserted.
    Snowfall(const Figures& figures, toolkit::Common& common);

    [[nodiscard]] const GroupPtr& layer() const { return layer_; }
    [[nodiscard]] SnowState state() const { return state_; }
    [[nodiscard]] int curVisIndex() const { return curVisIndex_; }
    [[nodiscard]] int time() const { return time_; }
    [[nodiscard]] const std::vector<Snowflake>& flakes() const { return flakes_; }

    // The first show: the flakes start to appear.
    void start();
    // One frame of the snowfall.
    void step();

private:
    void fall(Snowflake& flake);

    toolkit::Common* common_;
    GroupPtr layer_;
    std::vector<Snowflake> flakes_;
    SnowState state_ = SnowState::stop;
    int curVisIndex_ = 1;  // from 1: the next flake to show
    int time_ = 0;
};

}  // namespace tam::levels::snowman

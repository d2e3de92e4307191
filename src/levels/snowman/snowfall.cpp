/*
 * Creates every flake hidden at construction and afterwards only moves them, so no pictures are
 * made while the snow falls. start() switches the state to accel; from then on each step() reveals
 * one more flake and lets the visible ones fall, until the last is out and the state becomes
 * snowing. Before start(), step() changes nothing. All flakes share one frame counter, which each
 * compares with its own interval to decide when to turn.
 */
#include "levels/snowman/snowfall.hpp"

namespace tam::levels::snowman {

namespace {

// The generator takes whole bounds; a fractional edge is cut toward zero.
int cut(float v)
{
    return static_cast<int>(v);
}

}  // namespace

Snowfall::Snowfall(const Figures& figures, toolkit::Common& common)
    : common_(&common), layer_(common.engine().newGroup())
{
    const toolkit::Metrics& m = common.metrics;
    engine::Random& random = common.engine().random();
    flakes_.reserve(flakeCount);
    for (int i = 1; i <= flakeCount; ++i) {
        Snowflake flake;
        flake.scale = static_cast<float>(random.between(3, 10)) / 10;
        // The second picture needs both a scale of at least 0.7 and an index divisible by 3.
        flake.image = figures.snowflake(flake.scale > 0.6F && i % 3 == 0 ? 2 : 1);
        // A third of the flakes fall to the bottom; the rest start again
        // somewhere below the upper part of the screen, so the snow thins
        // out towards the ground.
        flake.maxY =
            i * 3 < flakeCount ? m.botEdge : static_cast<float>(random.between(cut(m.topEdge + 300), cut(m.botEdge)));
        // Starting heights spread over 400 units above the top edge, so the flakes don't enter in
        // one row.
        const auto startY = static_cast<float>(random.between(cut(m.topEdge - 400), cut(m.topEdge)));
        flake.image->y = std::min(flake.maxY, startY);
        flake.image->x = static_cast<float>(random.between(cut(m.leftEdge + 10), cut(m.rightEdge - 10)));
        flake.image->setScale(flake.scale);
        flake.image->isVisible = false;
        layer_->insert(flake.image);
        flake.changeDirInterval = random.between(30, 80);
        flake.dir = i % 2 == 0 ? 1 : -1;
        flakes_.push_back(std::move(flake));
    }
}

void Snowfall::start()
{
    curVisIndex_ = 1;
    state_ = SnowState::accel;
}

void Snowfall::step()
{
    if (state_ == SnowState::accel) {
        // The index counts from 1, hence the minus one. A flake shown here already falls in this
        // same step.
        flakes_.at(static_cast<std::size_t>(curVisIndex_ - 1)).image->isVisible = true;
        ++curVisIndex_;
        if (curVisIndex_ > flakeCount) {
            state_ = SnowState::snowing;
        }
    }
    if (state_ == SnowState::stop) {
        return;
    }
    // Counted before the flakes move, so the first frame tests 1 and not 0, which would turn every
    // visible flake at once.
    ++time_;
    for (Snowflake& flake : flakes_) {
        if (flake.image->isVisible) {
            fall(flake);
        }
    }
}

void Snowfall::fall(Snowflake& flake)
{
    const toolkit::Metrics& m = common_->metrics;
    engine::Random& random = common_->engine().random();
    engine::Image& img = *flake.image;
    // The constructor draws intervals from 30 to 80, so the remainder is never taken by zero.
    if (time_ % flake.changeDirInterval == 0) {
        flake.dir = -flake.dir;
    }
    const int side = flake.dir == 1 ? random.between(0, 1) : random.between(-1, 0);
    // Scale also sets the speed: at 0.5 a flake moves 0 or 0.5 sideways and 1 to 2.5 down in a
    // frame, so small flakes seem further off.
    img.x += flake.scale * static_cast<float>(side);
    img.y += flake.scale * static_cast<float>(random.between(2, 5));
    // With maxY 400 the flake goes back up once y passes 410. It gets a new x but keeps its scale,
    // direction and maxY.
    if (img.y - 10 > flake.maxY) {
        img.y = static_cast<float>(random.between(cut(m.topEdge - 60), cut(m.topEdge - 10)));
        img.x = static_cast<float>(random.between(cut(m.leftEdge + 10), cut(m.rightEdge - 10)));
    }
}

}  // namespace tam::levels::snowman

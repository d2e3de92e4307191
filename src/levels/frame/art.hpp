#pragma once
// The pictures a level draws with: those of its own folder and those of the
// shared one. A level, its book, its book cover and its celebration photos
// all build their figures through one of these.

#include <memory>
#include <string>

#include "toolkit/common.hpp"

namespace tam::levels {

struct Art {
    toolkit::Common* common = nullptr;
    std::string imgDir;  // the level's own, as "beach/myImages/"

    [[nodiscard]] std::shared_ptr<engine::Image> own(const std::string& file, float w, float h) const
    {
        return common->engine().newImageRect(imgDir + file, w, h);
    }
    [[nodiscard]] std::shared_ptr<engine::Image> shared(const std::string& file, float w, float h) const
    {
        return common->engine().newImageRect(common->folders.cImgDir + file, w, h);
    }
    // Either, as a builder's table says.
    [[nodiscard]] std::shared_ptr<engine::Image> image(const std::string& file, float w, float h, bool fromShared) const
    {
        return fromShared ? shared(file, w, h) : own(file, w, h);
    }
    [[nodiscard]] engine::Engine& engine() const { return common->engine(); }
};

}  // namespace tam::levels

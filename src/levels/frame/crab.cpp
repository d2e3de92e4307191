/*
 * Builds the crab sprite from its sheet, scales it and marks its object record as a sprite.
 */
#include "levels/frame/crab.hpp"

namespace tam::levels {

std::shared_ptr<engine::Sprite> walkingCrab(toolkit::Common& common, float scale)
{
    auto sheet = common.engine().newImageSheet(common.folders.cImgDir + "beach_crab_seq.png", 320, 220, 3);
    // Frames count from 1, so the walk opens on the sheet's second picture and reaches the first
    // one last.
    engine::Sequence walk{.name = "crab",
                          .frames = {2, 3, 1},
                          .time = 350,
                          .loopCount = 0,
                          .loopDirection = engine::LoopDirection::bounce};
    auto crab = std::make_shared<engine::Sprite>(sheet, std::vector<engine::Sequence>{walk}, 320, 220);
    crab->setScale(scale);
    common.objects().of(*crab).isSprite = true;
    return crab;
}

}  // namespace tam::levels

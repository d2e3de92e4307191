#pragma once
// The train's picture-word book: seven pages drawn with the level's figures
// (the traffic light, the cow, the horse, the mountains, the windmill, the
// tree with the dog, and the whole train), rails and grass along the bottom,
// and Tavo and Mip, who turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/train/figures.hpp"

namespace tam::levels::train {

class TrainBook : public BookScene {
public:
    TrainBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    void stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl) override;
    ArrowPlacement girlFigure() override;
    ArrowPlacement boyFigure() override;
    [[nodiscard]] GroupPtr mountains();
    [[nodiscard]] GroupPtr wholeTrain();

    Figures figures_;
};

}  // namespace tam::levels::train

#pragma once
// The jungle's picture-word book: ten pages drawn with the level's figures
// (seven animals, the trees, the jeep in its grass and the gorilla), the
// ground and the grass along the bottom with two fallen leaves, and Tavo and
// Mip, who turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/jungle/figures.hpp"

namespace tam::levels::jungle {

class JungleBook : public BookScene {
public:
    JungleBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl) override;
    ArrowPlacement girlFigure() override;
    ArrowPlacement boyFigure() override;
    [[nodiscard]] GroupPtr trees();
    [[nodiscard]] GroupPtr jeepInGrass();

    Figures figures_;
};

}  // namespace tam::levels::jungle

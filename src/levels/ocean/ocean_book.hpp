#pragma once
// The ocean's picture-word book: eight pages drawn with the level's builders
// (the flippers and the diving mask are its own pictures), waves and three
// corals along the bottom, and the two divers who turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/ocean/figures.hpp"

namespace tam::levels::ocean {

class OceanBook : public BookScene {
public:
    OceanBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    void stackDecor(const std::shared_ptr<engine::Object>& boy, const std::shared_ptr<engine::Object>& girl) override;
    ArrowPlacement girlFigure() override;
    ArrowPlacement boyFigure() override;
};

}  // namespace tam::levels::ocean

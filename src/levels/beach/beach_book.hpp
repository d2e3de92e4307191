#pragma once
// The beach's picture-word book: nine pages drawn with the level's builders,
// the middle wave and the sand along the bottom, and the two children who
// turn the pages.

#include "levels/beach/figures.hpp"
#include "levels/frame/book_scene.hpp"

namespace tam::levels::beach {

class BeachBook : public BookScene {
public:
    BeachBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    ArrowPlacement girlFigure() override;
    ArrowPlacement boyFigure() override;
};

}  // namespace tam::levels::beach

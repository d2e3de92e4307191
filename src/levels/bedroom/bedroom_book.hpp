#pragma once
// The bedroom's picture-word book: eight pages drawn with the level's
// builders (the night, the clock and the shelf, the toys, the day), the two
// beds along the bottom, and the children in their night clothes turning
// the pages.

#include "levels/bedroom/figures.hpp"
#include "levels/frame/book_scene.hpp"

namespace tam::levels::bedroom {

class BedroomBook : public BookScene {
public:
    BedroomBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    [[nodiscard]] ArrowPlacement girlFigure() override;
    [[nodiscard]] ArrowPlacement boyFigure() override;
};

}  // namespace tam::levels::bedroom

#pragma once
// The snowman's picture-word book: eight pages drawn with the level's
// figures (the snowballs, the twig and the buttons, the hat and the scarf,
// the broom, the sled, the winter hats, the deer and the whole snowman), the
// snowy hill along the bottom, and Tavo and Mip in their winter hats, who
// turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/snowman/figures.hpp"

namespace tam::levels::snowman {

class SnowmanBook : public BookScene {
public:
    SnowmanBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    ArrowPlacement girlFigure() override;
    ArrowPlacement boyFigure() override;
    [[nodiscard]] GroupPtr pair(ImagePtr left, float leftX, ImagePtr right, float rightX);
    [[nodiscard]] GroupPtr wholeSnowman();
    [[nodiscard]] GroupPtr pageTurner(Kid kid);

    Figures figures_;
};

}  // namespace tam::levels::snowman

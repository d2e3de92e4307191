#pragma once
// The theme park's picture-word book: five pages drawn with the level's
// figures (the moon and the air balloon, the roller coaster on its track,
// a pyramid of ducks, a gift and the basket, and the tent), a tent roof
// along the bottom, and Tavo and Mip, who turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/theme_park/figures.hpp"

namespace tam::levels::theme_park {

class ThemeParkBook : public BookScene {
public:
    ThemeParkBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

    // The coaster page's picture: the background with a car on each hill,
    // as wide as the page between any side bands.
    [[nodiscard]] std::shared_ptr<engine::Group> coasterPicture();
    [[nodiscard]] std::shared_ptr<engine::Group> duckPyramid();

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    [[nodiscard]] float coasterScale();

    Figures figures_;
};

}  // namespace tam::levels::theme_park

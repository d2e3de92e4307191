#pragma once
// The river's picture-word book: ten pages drawn with the level's figures
// (the frog and the bird, the river, the boat, the umbrella, the rain, a
// tree, the horse, the deer, the fish, the duck with its ducklings), a strip
// of grass and waves along the bottom, and Tavo and Mip, who turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/river/figures.hpp"

namespace tam::levels::river {

class RiverBook : public BookScene {
public:
    RiverBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

    static constexpr int rainPageDrops = 100;

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
    [[nodiscard]] GroupPtr frogAndBird(bool bird);
    [[nodiscard]] GroupPtr river();
    [[nodiscard]] GroupPtr boat();
    [[nodiscard]] GroupPtr rain();
    [[nodiscard]] GroupPtr fishes();
    [[nodiscard]] GroupPtr ducklings();

    Figures figures_;
};

}  // namespace tam::levels::river

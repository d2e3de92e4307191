#pragma once
// The grocery's picture-word book: ten pages of the shop's goods and the
// shopping cart, three blurred shelf units along the bottom, and Tavo and
// Mip, who turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/grocery/figures.hpp"

namespace tam::levels::grocery {

class GroceryBook : public BookScene {
public:
    GroceryBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;

    Figures figures_;
};

}  // namespace tam::levels::grocery

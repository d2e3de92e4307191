#pragma once
// The yard's picture book: seven pages of its things, the apple tree first.

#include "levels/frame/book_scene.hpp"
#include "levels/yard/figures.hpp"

namespace tam::levels::yard {

class YardBook : public BookScene {
public:
    YardBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
};

}  // namespace tam::levels::yard

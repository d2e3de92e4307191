#pragma once
// The playground's picture-word book: five pages drawn with the level's
// builders, a low sun and two hills along the bottom, and the two children
// who turn the pages.

#include "levels/frame/book_scene.hpp"
#include "levels/playground/figures.hpp"

namespace tam::levels::playground {

class PlaygroundBook : public BookScene {
public:
    PlaygroundBook(navigation::Navigation& nav, toolkit::CommonBook& commonBook);

private:
    std::vector<PageSpec> pageTable() override;
    void buildDecor() override;
};

}  // namespace tam::levels::playground

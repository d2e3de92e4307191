#pragma once
// What a level hands over when its goal is reached: six figures of its own,
// each with where it sits in a photo (and the cover's place on the book).

#include <memory>
#include <vector>

#include "engine/object.hpp"

namespace tam::navigation {

// Relative to the centre of the book image or photo frame.
struct FigurePlacement {
    float x = 0;
    float y = -6;
    float sc = 1;  // multiplied into the figure's own scale
    float rot = 0;
};

struct CompletionItem {
    std::shared_ptr<engine::Object> figure;  // built afresh for the occasion
    FigurePlacement placement;
};

using CompletionItems = std::vector<CompletionItem>;

}  // namespace tam::navigation

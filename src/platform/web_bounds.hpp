#pragma once
// What a page may cost before it is parsed: its nesting depth, its elements
// and its words, read from the markup in one pass that keeps no more than
// the open elements. A page beyond the bounds is never handed to the HTML
// engine, whose parsing and layout grow far faster than the page.

#include <cstddef>
#include <string_view>

namespace tam::platform {

struct PageBounds {
    int maxDepth = 64;                                    // elements open inside one another
    int maxElements = 2000;                               // start tags
    int maxWords = 6000;                                  // runs of text between spaces and tags
    int maxStyleSheets = 8;                               // <link rel=stylesheet>, each fetched and parsed
    std::size_t maxStyleBytes = std::size_t{128} << 10U;  // inside <style>, all together
    // The HTML engine reads a selector part by part, each a level deeper and
    // a copy of the rest: a long one costs its length squared, and its
    // parts (what spaces and combinators part) their number squared.
    std::size_t maxSelectorLength = 1024;
    int maxSelectorParts = 64;
    // A '}' that closes no block is read again with all that follows it in
    // its sheet, and so is a block inside another: a few hundred of either
    // cost seconds.
    int maxStrayBraces = 16;
    int maxBlockDepth = 8;
    // Tables and table cells inside one another, by their tags or their
    // styles, read from the styled page: every level lays out all it holds
    // again, twice or more, so a few levels cost seconds. One table with
    // its cells is two.
    int maxTableNesting = 2;
};

struct PageShape {
    int depth = 0;  // the deepest nesting seen (stops counting past the bound)
    int elements = 0;
    int words = 0;
    int styleSheets = 0;
    std::size_t styleBytes = 0;
    bool withinBounds = true;
};

// Counts as a parser would build the page, never less: an end tag closes
// only an element of its name that is open, void elements hold nothing, and
// the text of scripts and styles is no markup. Stops at the first bound
// passed. A page within them is then parsed as the HTML engine parses it,
// and is within the bounds only if the tree that comes out is: the rules of
// HTML reopen elements and ignore end tags in ways that no count of the
// markup follows.
[[nodiscard]] PageShape measurePage(std::string_view html, const PageBounds& bounds = {});

// Whether every selector of a style sheet (what stands between one block
// and the next '{', comments left out) is within the bounds' length and
// parts, and the sheet within its stray braces and its blocks' depth.
[[nodiscard]] bool selectorsWithinBounds(std::string_view css, const PageBounds& bounds);

}  // namespace tam::platform

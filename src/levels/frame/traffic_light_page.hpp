#pragma once
// The traffic light's page, alike in the books of the street levels: the
// light with its head on and the green lamp lit, its caption beside the head.

#include "levels/frame/book_scene.hpp"

namespace tam::levels {

// The light with its pole's centre 150 above (x, y), the point on the page
// that the book stands it on; the caption is placed for the book's language.
PageItem trafficLightPage(const Art& art, float x, float y, bool swedish);

}  // namespace tam::levels

// The window's background in the visual's own pixel layout: what the display
// server fills the window with before the first frame is drawn.
#include "platform/window_background.hpp"

#include <gtest/gtest.h>

namespace tam::platform {
namespace {

TEST(WindowBackground, ColoursLandInTheirChannelsWithAlphaOpaque)
{
    struct Row {
        const char* visual;
        SDL_Color colour;
        unsigned long red;
        unsigned long green;
        unsigned long blue;
        int depth;
        unsigned long pixel;
    };
    const Row rows[] = {
        {"24-bit RGB, white", {255, 255, 255, 255}, 0xFF0000, 0xFF00, 0xFF, 24, 0xFFFFFF},
        {"24-bit RGB, one colour", {0x12, 0x34, 0x56, 255}, 0xFF0000, 0xFF00, 0xFF, 24, 0x123456},
        {"24-bit BGR", {0x12, 0x34, 0x56, 255}, 0xFF, 0xFF00, 0xFF0000, 24, 0x563412},
        // The top byte is alpha: left at 0, a compositor would show the window as glass.
        {"32-bit ARGB, white", {255, 255, 255, 255}, 0xFF0000, 0xFF00, 0xFF, 32, 0xFFFFFFFF},
        {"32-bit ARGB, black", {0, 0, 0, 255}, 0xFF0000, 0xFF00, 0xFF, 32, 0xFF000000},
        {"16-bit 565, white", {255, 255, 255, 255}, 0xF800, 0x7E0, 0x1F, 16, 0xFFFF},
        // 0x80 of 255 rounds to 16 of 31 and 32 of 63.
        {"16-bit 565, middle grey", {0x80, 0x80, 0x80, 255}, 0xF800, 0x7E0, 0x1F, 16, (16UL << 11) | (32UL << 5) | 16},
        {"30-bit RGB", {255, 0, 255, 255}, 0x3FF00000, 0xFFC00, 0x3FF, 30, 0x3FF003FF},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(channelPixel(row.colour, row.red, row.green, row.blue, row.depth), row.pixel) << row.visual;
    }
}

}  // namespace
}  // namespace tam::platform

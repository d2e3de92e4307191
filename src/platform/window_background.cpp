// Xlib's header defines words such as None, Bool and Status as macros, so
// this file is compiled on its own, never in a batch with others.
#include "platform/window_background.hpp"

#include <bit>
#include <cstdint>

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace tam::platform {

namespace {

// Maps 0 to 255 onto the mask's full range, rounded to nearest, and moves it into place; the
// mask's bits must be contiguous. For mask 0xF800 the shift is 11 and most is 31, so 128 gives
// (128 * 31 + 127) / 255 = 16, stored as 0x8000.
unsigned long scaledInto(std::uint8_t value, unsigned long mask)
{
    // An empty mask would make the shift as wide as the type, which is undefined.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const unsigned long most = mask >> shift;
    return ((value * most + 127) / 255) << shift;
}

}  // namespace

unsigned long channelPixel(SDL_Color colour, unsigned long redMask, unsigned long greenMask, unsigned long blueMask,
                           int depth)
{
    // Shifting by the type's full width is undefined, hence the separate case for 64.
    const unsigned long all = depth >= 64 ? ~0UL : (1UL << depth) - 1;
    // With 8-bit colour masks, depth 32 leaves 0xFF000000 here and depth 24 leaves 0, which adds
    // nothing.
    const unsigned long alpha = all & ~(redMask | greenMask | blueMask);
    return scaledInto(colour.r, redMask) | scaledInto(colour.g, greenMask) | scaledInto(colour.b, blueMask) |
           scaledInto(colour.a, alpha);
}

bool setWindowBackground(SDL_Window* window, std::optional<SDL_Color> colour)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, xwindow, &attributes) == 0 || attributes.visual == nullptr) {
        return false;
    }
    const Visual& visual = *attributes.visual;
    if (visual.c_class != TrueColor && visual.c_class != DirectColor) {
        return false;
    }
    // Neither call repaints: the change shows at the next map or exposure.
    if (colour) {
        XSetWindowBackground(
            display, xwindow,
            channelPixel(*colour, visual.red_mask, visual.green_mask, visual.blue_mask, attributes.depth));
    } else {
        XSetWindowBackgroundPixmap(display, xwindow, None);
    }
    return true;
#else
    (void)window;
    (void)colour;
    return false;
#endif
}

}  // namespace tam::platform

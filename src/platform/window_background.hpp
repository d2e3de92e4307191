#pragma once
// A window's own background: the colour the display server fills the window
// with whenever it maps or exposes it, before the program draws anything.

#include <optional>

#include <SDL.h>

namespace tam::platform {

// Gives the window a solid background of that colour, so that it shows that
// colour from the moment it is shown rather than whatever lay beneath it;
// none leaves what was drawn in place when part of the window is exposed
// again (SDL's own choice). False where the windowing system has no such
// thing (only X11 has) or the window's visual does not keep colours as
// channels.
bool setWindowBackground(SDL_Window* window, std::optional<SDL_Color> colour);

// The pixel value of a colour in a visual that keeps each channel in its own
// bits (X11's TrueColor and DirectColor): each channel scaled into its mask;
// the depth's bits outside the three masks, where there are any, hold alpha
// and are set to opaque.
unsigned long channelPixel(SDL_Color colour, unsigned long redMask, unsigned long greenMask, unsigned long blueMask,
                           int depth);

}  // namespace tam::platform

#pragma once
// Mesa's GL driver keeps some allocations for the life of the process. The
// leak checker cannot name a driver that was unloaded, so the driver is kept
// loaded and its allocations are left out of the report; ours still count.

#include <SDL.h>
#include <dlfcn.h>

namespace tam::fuzz {

inline void keepGpuDriverLoaded()
{
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        // The handle is dropped on purpose: RTLD_NODELETE keeps the library.
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    }
}

// Before the window opens: the driver stays loaded, and SDL leaves the
// signals alone, so a run can be stopped.
inline bool prepare()
{
    keepGpuDriverLoaded();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return true;
}

}  // namespace tam::fuzz

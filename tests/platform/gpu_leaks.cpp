// Mesa's GL driver keeps some allocations for the life of the process. The
// leak checker cannot name a driver that was unloaded, so the driver is kept
// loaded from the start and its allocations are left out of the report
// (leak_suppressions.cpp); ours still count. Linked into the level tests and,
// in the sanitize build, into the autoplay tool.
#include <initializer_list>

#include <dlfcn.h>

namespace {

struct KeepGpuDriverLoaded {
    KeepGpuDriverLoaded()
    {
        for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            // The handle is dropped on purpose: RTLD_NODELETE keeps the library.
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        }
    }
};

const KeepGpuDriverLoaded keepDriver;

}  // namespace

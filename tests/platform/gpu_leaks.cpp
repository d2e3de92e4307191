// Mesa's GL driver keeps some allocations for the life of the process. The
// leak checker cannot name a driver that was unloaded, so the driver is kept
// loaded and its allocations are left out of the report; ours still count.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class KeepGpuDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            // The handle is dropped on purpose: RTLD_NODELETE keeps the library.
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        }
    }
};

const auto* const keepDriver = ::testing::AddGlobalTestEnvironment(new KeepGpuDriverLoaded);

}  // namespace

extern "C" const char*
__lsan_default_suppressions()  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming):
                               // the sanitizer's hook
{
    return "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libfontconfig.so\n";  // its configuration lives as long as the process
}

// What the GPU driver and the system's libraries keep for the life of the
// process is left out of the leak report; ours still counts.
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

/*
 * Points the stderr descriptor at /dev/null for an object's lifetime, holding a process-wide lock
 * throughout, and restores it from a duplicate.
 */
#include "platform/quiet_stderr.hpp"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace tam::platform {

std::recursive_mutex& stderrLock()
{
    static std::recursive_mutex lock;
    return lock;
}

QuietStderr::QuietStderr() : lock_(stderrLock()), saved_(::dup(STDERR_FILENO))
{
    // Text buffered earlier must go out before the switch, or it would be lost.
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) {
        ::dup2(null, STDERR_FILENO);
    }
    if (null >= 0) {
        ::close(null);
    }
}

QuietStderr::~QuietStderr()
{
    if (saved_ >= 0) {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
}

}  // namespace tam::platform

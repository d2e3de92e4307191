#pragma once
// The process's standard error sent nowhere for a while: the sound system
// under SDL prints a complaint for every card it looks for and does not
// find, and a machine without one is normal. The redirection is the whole
// process's, so anything of our own that must be read (a library that will
// not open, just before the process ends) takes stderrLock() first and is
// written once the quiet spell is over.

#include <mutex>

namespace tam::platform {

std::recursive_mutex& stderrLock();

class QuietStderr {
public:
    QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    QuietStderr(QuietStderr&&) = delete;
    QuietStderr& operator=(QuietStderr&&) = delete;
    ~QuietStderr();

private:
    std::scoped_lock<std::recursive_mutex> lock_;
    int saved_;
};

}  // namespace tam::platform

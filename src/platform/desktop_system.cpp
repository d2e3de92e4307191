/*
 * Opens web links by forking a child that execs the opener program. children_ holds the pids not
 * yet collected: openUrl and the destructor collect the ended ones without blocking,
 * waitForOpeners blocks for them all.
 */
#include "platform/desktop_system.hpp"

#include <algorithm>
#include <cctype>

#include <sys/wait.h>
#include <unistd.h>

namespace tam::platform {

bool isWebUrl(const std::string& url)
{
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool web = scheme == "http" || scheme == "https";
    return web && url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3 &&
           std::none_of(url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) != 0; });
}

DesktopSystem::~DesktopSystem()
{
    reap(false);
}

void DesktopSystem::openUrl(const std::string& url)
{
    reap(false);
    if (!isWebUrl(url)) {
        return;
    }
    // Everything the child needs is made before the fork: after it, only exec.
    std::string program = opener_;
    std::string arg = url;
    std::vector<char*> argv = {program.data(), arg.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // Reached only if the exec failed; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    if (pid > 0) {
        children_.push_back(pid);
    }
}

void DesktopSystem::waitForOpeners()
{
    reap(true);
}

void DesktopSystem::reap(bool wait)
{
    // waitpid gives 0 only under WNOHANG for a child still running, so that one stays listed.
    std::erase_if(children_, [wait](pid_t pid) { return waitpid(pid, nullptr, wait ? 0 : WNOHANG) != 0; });
}

}  // namespace tam::platform

#pragma once
// Start-up and memory figures for the benchmarks, shared by the app and the
// bare reference window so that both measure alike. Header-only: the bare
// window links nothing of ours.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tam::platform {

// A launcher that wants the time to the first frame puts its clock, in ns
// since the epoch (`date +%s%N`), in TAM_FIRST_PRESENT; after the first
// present that shows something (a frame only cleared is not one) the
// program writes "first present: N ms" to stderr, once. A window that the
// display server already shows in the splash's colour counts as one.
class FirstPresentReport {
public:
    FirstPresentReport()
    {
        const char* stamp = std::getenv("TAM_FIRST_PRESENT");  // NOLINT(concurrency-mt-unsafe): read once at start
        if (stamp != nullptr && *stamp != 0) {
            launchNs_ = std::strtoll(stamp, nullptr, 10);
        }
    }
    void presented(bool showsSomething)
    {
        if (launchNs_ == 0 || !showsSomething) {
            return;
        }
        const auto now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        std::fprintf(stderr, "first present: %.1f ms\n", static_cast<double>(now - launchNs_) / 1e6);
        launchNs_ = 0;
    }

private:
    long long launchNs_ = 0;  // 0: nobody asked
};

// A line of /proc/self/status in KiB ("VmHWM", "VmRSS"); 0 where unknown.
inline long statusKiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':') {
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
        }
    }
    return 0;
}

// The process's peak resident memory.
inline long peakResidentKiB()
{
    return statusKiB("VmHWM");
}

// Starts the peak afresh from what is resident now, so that a later
// peakResidentKiB() covers only what came after; false where the system
// cannot.
inline bool restartResidentPeak()
{
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

}  // namespace tam::platform

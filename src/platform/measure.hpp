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
// present the program writes "first present: N ms" to stderr, once.
class FirstPresentReport {
public:
    FirstPresentReport()
    {
        const char* stamp = std::getenv("TAM_FIRST_PRESENT");  // NOLINT(concurrency-mt-unsafe): read once at start
        if (stamp != nullptr && *stamp != 0) {
            launchNs_ = std::strtoll(stamp, nullptr, 10);
        }
    }
    void presented()
    {
        if (launchNs_ == 0) {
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

// The process's peak resident memory (VmHWM) in KiB; 0 where unknown.
inline long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

}  // namespace tam::platform

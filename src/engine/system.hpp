#pragma once
// What the device tells the app about itself, and what the app may ask of it.

#include <string>
#include <vector>

namespace tam::engine {

struct SystemInfo {
    std::string platform = "linux";  // "android", "ios", "macos", "win32", "linux"
    std::string platformVersion;     // may be empty
    std::string store = "none";      // the target app store: "google", "amazon", "apple", ...
    bool simulator = false;
};

enum class SystemEvent { applicationStart, applicationSuspend, applicationResume, applicationExit };

class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    System(System&&) = delete;
    System& operator=(System&&) = delete;
    virtual ~System() = default;

    [[nodiscard]] virtual const SystemInfo& info() const = 0;
    virtual void requestExit() = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void requestReview() = 0;
    // Android's sticky immersive mode; elsewhere nothing.
    virtual void setImmersive() = 0;
};

// The system of a test or a headless run: it records what was asked.
class RecordingSystem : public System {
public:
    explicit RecordingSystem(SystemInfo info = {}) : info_(std::move(info)) {}
    [[nodiscard]] const SystemInfo& info() const override { return info_; }
    void requestExit() override { exitRequested = true; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    void requestReview() override { ++reviewRequests; }
    void setImmersive() override { ++immersiveRequests; }

    bool exitRequested = false;
    std::vector<std::string> openedUrls;
    int reviewRequests = 0;
    int immersiveRequests = 0;

private:
    SystemInfo info_;
};

}  // namespace tam::engine

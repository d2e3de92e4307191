#pragma once
// The system services of a desktop: what it is called comes from the command
// line, links open in the user's browser, and there is no store to review in.

#include <vector>

#include <sys/types.h>

#include "engine/system.hpp"

namespace tam::platform {

class DesktopSystem final : public engine::System {
public:
    explicit DesktopSystem(engine::SystemInfo info) : info_(std::move(info)) {}
    DesktopSystem(const DesktopSystem&) = delete;
    DesktopSystem& operator=(const DesktopSystem&) = delete;
    DesktopSystem(DesktopSystem&&) = delete;
    DesktopSystem& operator=(DesktopSystem&&) = delete;
    ~DesktopSystem() override;

    [[nodiscard]] const engine::SystemInfo& info() const override { return info_; }
    void requestExit() override { exitRequested_ = true; }
    // Only http and https links, handed to xdg-open without a shell.
    void openUrl(const std::string& url) override;
    void requestReview() override {}
    void setImmersive() override {}

    [[nodiscard]] bool exitRequested() const { return exitRequested_; }
    // The program that opens links; a test points it elsewhere.
    void setOpener(std::string program) { opener_ = std::move(program); }
    // Waits for the openers started so far (they return at once).
    void waitForOpeners();

private:
    void reap(bool wait);
    engine::SystemInfo info_;
    std::string opener_ = "xdg-open";
    std::vector<pid_t> children_;
    bool exitRequested_ = false;
};

// True for an absolute http or https link.
bool isWebUrl(const std::string& url);

}  // namespace tam::platform

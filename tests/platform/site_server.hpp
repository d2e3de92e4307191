/*
 * The constructor starts a python3 child on the given root and passes it the path of a file in
 * which to report its port. It polls until that file exists, then reads the number that url() and
 * port() hand out. builtSite() gives the usual root to serve.
 */
#pragma once
// The built site served on a free loopback port by site_server.py, for as
// long as this lives; the server is killed and reaped when it goes.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/http.hpp"

namespace tam::test {

class SiteServer {
public:
    explicit SiteServer(const std::filesystem::path& root) : folder_("tam-site-test")
    {
        const std::string script = std::string(TAM_SOURCE_DIR) + "/tests/platform/site_server.py";
        const std::string portFile = (folder_.path() / "port").string();
        std::string python = "python3";
        std::string rootText = root.string();
        std::string portText = portFile;
        // posix_spawnp takes pointers to non-const char, so the arguments are backed by local
        // strings that outlive the call; the list must end in a null pointer.
        char* argv[] = {python.data(), const_cast<char*>(script.c_str()), rootText.data(), portText.data(), nullptr};
        if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv, environ) != 0) {
            throw std::runtime_error("cannot start python3");
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(portFile)) {
            if (std::chrono::steady_clock::now() > until) {
                throw std::runtime_error("the test server did not start");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream(portFile) >> port_;
    }
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;
    SiteServer(SiteServer&&) = delete;
    SiteServer& operator=(SiteServer&&) = delete;
    ~SiteServer()
    {
        // Runs before folder_ is destroyed, so the child is dead and reaped before its folder
        // goes.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    [[nodiscard]] std::string url(const std::string& path) const
    {
        // The path follows the port digits directly, so it has to begin with a slash.
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] int port() const { return port_; }

private:
    platform::PrivateTempFolder folder_;
    pid_t pid_ = 0;
    int port_ = 0;
};

inline std::filesystem::path builtSite()
{
    return std::filesystem::path(TAM_ASSET_DIR) / "site";
}

}  // namespace tam::test

#pragma once
// Where missing or unreadable pictures and sounds are reported: once per path,
// so the app plays on and a test can fail on any of them.

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tam::engine {

class AssetLog {
public:
    // Called on each first report; the app prints it, a test records it.
    std::function<void(const std::string& message)> sink;

    void report(const std::string& path, const std::string& problem)
    {
        if (!reported_.insert(path).second) {
            return;
        }
        std::string message = problem + ": " + path;
        problems_.push_back(message);
        if (sink) {
            sink(message);
        }
    }
    [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }

private:
    std::set<std::string> reported_;
    std::vector<std::string> problems_;
};

}  // namespace tam::engine

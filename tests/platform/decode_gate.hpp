#pragma once
// A decode that goes on only once the test lets its file through, and
// records where each began: what is under way is the test's choice, not the
// scheduler's. Every wait gives up after a few seconds, so a fault fails a
// check rather than hanging the run.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace tam::platform {

class DecodeGate {
public:
    // Called by the decode: records the start, then waits to be let through.
    void pass(const std::string& name)
    {
        std::unique_lock lock(mutex_);
        begun_.emplace(name, std::this_thread::get_id());
        changed_.notify_all();
        changed_.wait_for(lock, limit, [&] { return open_.contains(name); });
    }
    void open(const std::string& name)
    {
        const std::scoped_lock lock(mutex_);
        open_.insert(name);
        changed_.notify_all();
    }
    // True once the decode of name has begun.
    bool awaitBegun(const std::string& name)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return begun_.contains(name); });
    }
    [[nodiscard]] bool begun(const std::string& name)
    {
        const std::scoped_lock lock(mutex_);
        return begun_.contains(name);
    }
    [[nodiscard]] bool begunHere(const std::string& name)
    {
        const std::scoped_lock lock(mutex_);
        const auto it = begun_.find(name);
        return it != begun_.end() && it->second == std::this_thread::get_id();
    }

private:
    static constexpr auto limit = std::chrono::seconds(10);
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::thread::id> begun_;
    std::set<std::string> open_;
};

}  // namespace tam::platform

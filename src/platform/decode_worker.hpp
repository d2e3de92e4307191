#pragma once
// Threads that decode files off the app's thread, for pictures and sounds
// alike. Each job has a ticket; finished ones wait to be taken, in the order
// they finished. A job not yet begun can be taken back and run on the
// caller's thread, and one that is no longer wanted is dropped wherever it
// stands, so no result outlives the thing that asked for it.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace tam::platform {

template <class Result, class Request = std::filesystem::path>
class DecodeWorker {
public:
    using Decode = std::function<Result(const Request&)>;
    struct Finished {
        int ticket = 0;
        Result result;
    };
    struct Options {
        int threads = 1;
        // Decodes under way or finished and not yet taken, at most; 0: no
        // bound. Each holds its whole output, so this bounds the memory.
        std::size_t held = 0;
        // Run by each thread as it ends, for libraries that keep state per thread.
        std::function<void()> atThreadExit;
    };

    DecodeWorker(const Options& options, Decode decode) : decode_(std::move(decode)), held_(options.held)
    {
        for (int i = 0; i < options.threads; ++i) {
            threads_.emplace_back([this, exit = options.atThreadExit] {
                run();
                if (exit) {
                    exit();
                }
            });
        }
    }
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;
    DecodeWorker(DecodeWorker&&) = delete;
    DecodeWorker& operator=(DecodeWorker&&) = delete;
    // Lets the decodes under way finish, then frees whatever was not taken.
    ~DecodeWorker()
    {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
            todo_.clear();
        }
        work_.notify_all();
        for (auto& t : threads_) {
            t.join();
        }
    }

    void start(int ticket, Request file)
    {
        {
            const std::scoped_lock lock(mutex_);
            todo_.emplace_back(ticket, std::move(file));
        }
        work_.notify_one();
    }

    // A finished decode, waiting at most waitMs for one.
    std::optional<Finished> take(double waitMs)
    {
        std::unique_lock lock(mutex_);
        const auto wait = std::chrono::duration<double, std::milli>(waitMs);
        if (!done_.wait_for(lock, wait, [this] { return !finished_.empty(); })) {
            return std::nullopt;
        }
        std::optional<Finished> out(std::in_place, std::move(finished_.front()));
        finished_.pop_front();
        lock.unlock();
        work_.notify_one();  // room under the bound
        return out;
    }

    // This ticket's result now: taken if finished, waited for if under way,
    // decoded on the caller's thread if not begun. Nothing for a ticket that
    // is not here (already taken, dropped or never started).
    std::optional<Result> finish(int ticket)
    {
        std::unique_lock lock(mutex_);
        if (const auto job = findTodo(ticket); job != todo_.end()) {
            const Request file = std::move(job->second);
            todo_.erase(job);
            lock.unlock();
            return decode_(file);
        }
        done_.wait(lock, [&] { return !running_.contains(ticket); });
        const auto it =
            std::find_if(finished_.begin(), finished_.end(), [&](const Finished& f) { return f.ticket == ticket; });
        if (it == finished_.end()) {
            return std::nullopt;
        }
        Result out = std::move(it->result);
        finished_.erase(it);
        lock.unlock();
        work_.notify_one();
        return out;
    }

    // Drops the ticket wherever it stands: one under way is freed on its
    // thread when it ends.
    void drop(int ticket)
    {
        std::optional<Finished> gone;  // freed outside the lock
        {
            const std::scoped_lock lock(mutex_);
            if (const auto job = findTodo(ticket); job != todo_.end()) {
                todo_.erase(job);
                return;
            }
            if (running_.contains(ticket)) {
                dropped_.insert(ticket);
                return;
            }
            const auto it =
                std::find_if(finished_.begin(), finished_.end(), [&](const Finished& f) { return f.ticket == ticket; });
            if (it == finished_.end()) {
                return;
            }
            gone = std::move(*it);
            finished_.erase(it);
        }
        work_.notify_one();
    }

    // Jobs waiting, under way or finished and not yet taken.
    [[nodiscard]] std::size_t jobs()
    {
        const std::scoped_lock lock(mutex_);
        return todo_.size() + running_.size() + finished_.size();
    }

private:
    using Job = std::pair<int, Request>;

    typename std::deque<Job>::iterator findTodo(int ticket)
    {
        return std::find_if(todo_.begin(), todo_.end(), [&](const Job& j) { return j.first == ticket; });
    }

    [[nodiscard]] bool roomToHold() const { return held_ == 0 || running_.size() + finished_.size() < held_; }

    void run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [this] { return stopping_ || (!todo_.empty() && roomToHold()); });
                if (stopping_) {
                    return;
                }
                job = std::move(todo_.front());
                todo_.pop_front();
                running_.insert(job.first);
            }
            Result result = decode_(job.second);
            {
                const std::scoped_lock lock(mutex_);
                running_.erase(job.first);
                if (dropped_.erase(job.first) == 0) {
                    finished_.push_back({.ticket = job.first, .result = std::move(result)});
                }
            }
            // A result that is no longer wanted is freed here, off the app's thread.
            done_.notify_all();
            work_.notify_one();
        }
    }

    Decode decode_;
    std::size_t held_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<Job> todo_;
    std::set<int> running_;
    std::set<int> dropped_;
    std::deque<Finished> finished_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tam::platform

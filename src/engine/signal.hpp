/*
 * Keeps each listener in a shared slot that the Signal lists and the Connection refers to weakly.
 * Disconnecting marks the slot and then prunes the list, while emit() walks a copy of the list and
 * checks the mark before each call. A shared flag tells a Connection whether its Signal still
 * exists, so either may be destroyed first.
 */
#pragma once
// Listener lists whose registrations are handles: a Connection disconnects
// when it is destroyed, so no listener outlives its owner. Emitting is safe
// while listeners connect or disconnect.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tam::engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Exchanged rather than moved, since a moved-from std::function need not be empty and could
    // disconnect a second time.
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, nullptr);
        }
        return *this;
    }
    ~Connection() { disconnect(); }
    void disconnect()
    {
        if (disconnect_) {
            // Emptied before the call, so a repeated or nested disconnect does nothing.
            std::exchange(disconnect_, nullptr)();
        }
    }
    [[nodiscard]] bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&&) = delete;
    Signal& operator=(Signal&&) = delete;
    ~Signal() { *alive_ = false; }

    [[nodiscard]] Connection connect(std::function<void(Args...)> listener)
    {
        auto slot = std::make_shared<Slot>(Slot{std::move(listener), true});
        slots_.push_back(slot);
        return Connection([weakSlot = std::weak_ptr<Slot>(slot), alive = alive_, this] {
            if (auto s = weakSlot.lock()) {
                // Marked before pruning: an emit() already under way holds its own copy of the
                // list and skips the slot by this mark.
                s->connected = false;
            }
            // `this` may be used only while the flag is true.
            if (*alive) {
                prune();
            }
        });
    }

    void emit(Args... args)
    {
        // Listeners connected during the emit wait for the next one.
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->connected) {
                auto call = slot->call;
                // Passed on without moving, so one listener cannot empty an argument for the next.
                call(args...);
            }
        }
    }
    [[nodiscard]] std::size_t size() const { return slots_.size(); }

private:
    struct Slot {
        std::function<void(Args...)> call;
        bool connected = true;
    };
    void prune()
    {
        std::erase_if(slots_, [](const auto& s) { return !s->connected; });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tam::engine

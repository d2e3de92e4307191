/*
 * Keeps timers in reusable slots and fires them from a heap ordered by due time. Timers::after
 * fills a slot and queues an entry; step pops the entries that are due, and fire runs the callback
 * and either frees the slot or queues the next run. Handles hold a weak reference, a slot index
 * and a generation, so a late call on a finished timer finds nothing. An entry counts only while
 * its schedule number equals the slot's, which lets pause and cancel leave the heap alone.
 */
#include "engine/timers.hpp"

#include <algorithm>
#include <cmath>

namespace tam::engine {

// Slots are reused through a free list and checked by generation; the due
// times sit in a binary heap whose stale entries are skipped when popped.
class TimerCore {
public:
    explicit TimerCore(const Clock& clock) : clock_(&clock) {}

    // self is this core's own shared pointer, kept weakly in the returned handle. An empty
    // callback gives back an inert handle.
    Timer add(const std::shared_ptr<TimerCore>& self, double ms, std::function<void()> fn, int iterations,
              const Object* owner);
    void step();
    [[nodiscard]] std::size_t size() const { return live_; }

    [[nodiscard]] bool active(std::uint32_t index, std::uint32_t generation) const
    {
        return find(index, generation) != nullptr;
    }
    [[nodiscard]] bool paused(std::uint32_t index, std::uint32_t generation) const
    {
        const Slot* s = find(index, generation);
        return s != nullptr && s->paused;
    }
    void cancel(std::uint32_t index, std::uint32_t generation)
    {
        if (index < slots_.size() && slots_[index].live && slots_[index].generation == generation) {
            release(index);
        }
    }
    void pause(std::uint32_t index, std::uint32_t generation);
    void resume(std::uint32_t index, std::uint32_t generation);

private:
    struct Slot {
        std::function<void()> fn;
        std::weak_ptr<const Object> ownerLife;
        const Object* owner = nullptr;
        double due = 0;
        double interval = 0;
        double left = 0;             // time left while paused
        std::int64_t notBefore = 0;  // first frame it may fire in
        std::uint64_t order = 0;     // creation order
        std::uint64_t schedule = 0;  // the queue entry that is current
        int runs = 0;                // occurrences still to come; 0: for ever
        std::uint32_t generation = 1;
        bool live = false;
        bool paused = false;
    };
    struct Entry {
        std::int64_t dueKey;  // microseconds, so that equal times compare equal
        std::uint64_t order;
        std::uint64_t schedule;
        std::uint32_t index;
    };
    // A min-heap on (due, creation order).
    static bool later(const Entry& a, const Entry& b)
    {
        // The std heap functions keep the greatest element in front, so comparing the other way
        // round brings the earliest due time there.
        return a.dueKey != b.dueKey ? a.dueKey > b.dueKey : a.order > b.order;
    }

    [[nodiscard]] const Slot* find(std::uint32_t index, std::uint32_t generation) const
    {
        if (index >= slots_.size()) {
            return nullptr;
        }
        const Slot& s = slots_[index];
        return s.live && s.generation == generation && !ownerGone(s) ? &s : nullptr;
    }
    static bool ownerGone(const Slot& s)
    {
        // The weak pointer is tested first: owner is a raw pointer and may be read only while the
        // object still exists.
        return s.owner != nullptr && (s.ownerLife.expired() || s.owner->isRemoved());
    }
    void enqueue(std::uint32_t index);
    void fire(std::uint32_t index, std::int64_t frame);
    void release(std::uint32_t index);
    void compactIfStale();

    const Clock* clock_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<Entry> queue_;
    std::vector<Entry> deferred_;
    std::size_t live_ = 0;
    std::size_t owned_ = 0;  // live timers with an owner
    std::uint64_t nextOrder_ = 0;
    std::uint64_t nextSchedule_ = 0;
    bool stepping_ = false;
};

Timer TimerCore::add(const std::shared_ptr<TimerCore>& self, double ms, std::function<void()> fn, int iterations,
                     const Object* owner)
{
    std::weak_ptr<const Object> ownerLife;
    if (owner != nullptr) {
        ownerLife = owner->weak_from_this();
        // An owner that is gone, or was never held by a parent, ends it at once.
        if (ownerLife.expired() || owner->isRemoved()) {
            return {};
        }
    }
    if (!fn) {
        return {};
    }
    std::uint32_t index = 0;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& s = slots_[index];
    s.fn = std::move(fn);
    s.ownerLife = std::move(ownerLife);
    s.owner = owner;
    s.interval = std::max(0.0, ms);
    s.due = clock_->now() + s.interval;
    s.notBefore = clock_->frame() + 1;
    s.order = nextOrder_++;
    s.runs = std::max(0, iterations);
    s.live = true;
    s.paused = false;
    ++live_;
    owned_ += owner != nullptr ? 1 : 0;
    // A rebuild here may already queue this slot under its old schedule number. The enqueue that
    // follows gives it a new number, so the older entry is stale and the timer doesn't fire twice.
    compactIfStale();
    enqueue(index);
    return Timer(self, index, s.generation);
}

void TimerCore::enqueue(std::uint32_t index)
{
    Slot& s = slots_[index];
    s.schedule = ++nextSchedule_;
    queue_.push_back({std::llround(s.due * 1000.0), s.order, s.schedule, index});
    std::push_heap(queue_.begin(), queue_.end(), later);
}

void TimerCore::release(std::uint32_t index)
{
    Slot& s = slots_[index];
    // Destroying the callback may cancel other timers: finish our own
    // bookkeeping first.
    auto doomed = std::move(s.fn);
    s.fn = nullptr;
    s.ownerLife.reset();
    owned_ -= s.owner != nullptr ? 1 : 0;
    s.owner = nullptr;
    s.live = false;
    // Handles that still carry the old number no longer match, even once the slot holds another
    // timer.
    ++s.generation;
    --live_;
    free_.push_back(index);
}

void TimerCore::pause(std::uint32_t index, std::uint32_t generation)
{
    if (find(index, generation) == nullptr || slots_[index].paused) {
        return;
    }
    Slot& s = slots_[index];
    s.paused = true;
    // Due at 500 and paused at 200 leaves 300; resumed at 1000, it is due at 1300. An overdue
    // timer keeps a negative remainder and fires in the frame after it is resumed.
    s.left = s.due - clock_->now();
    s.schedule = ++nextSchedule_;  // its queue entry is stale now
}

void TimerCore::resume(std::uint32_t index, std::uint32_t generation)
{
    if (find(index, generation) == nullptr || !slots_[index].paused) {
        return;
    }
    Slot& s = slots_[index];
    s.paused = false;
    s.due = clock_->now() + s.left;
    s.notBefore = clock_->frame() + 1;
    enqueue(index);
}

void TimerCore::step()
{
    const std::int64_t frame = clock_->frame();
    const double now = clock_->now();
    // Frees the timers of removed owners now rather than when they would have come due, paused
    // ones included, which have no current entry in the queue. Skipped when no live timer has an
    // owner.
    if (owned_ > 0) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].live && ownerGone(slots_[i])) {
                release(i);
            }
        }
    }
    stepping_ = true;
    deferred_.clear();
    while (!queue_.empty()) {
        const Entry top = queue_.front();
        const Slot& s = slots_[top.index];
        // An owner removed by an earlier callback of this frame ends it too.
        const bool current = s.live && !s.paused && s.schedule == top.schedule && !ownerGone(s);
        // The slot's due time belongs to this entry only while the entry is current; stale ones
        // are dropped whatever their time.
        if (current && s.due > now + timeEpsilon) {
            break;
        }
        std::pop_heap(queue_.begin(), queue_.end(), later);
        queue_.pop_back();
        if (!current) {
            if (s.live && ownerGone(s)) {
                release(top.index);
            }
            continue;
        }
        if (s.notBefore > frame) {
            // Held aside until the loop ends: pushed back now, it would come to the front again
            // and the loop would never finish.
            deferred_.push_back(top);  // made or resumed during this frame
            continue;
        }
        fire(top.index, frame);
    }
    for (const Entry& e : deferred_) {
        queue_.push_back(e);
        std::push_heap(queue_.begin(), queue_.end(), later);
    }
    stepping_ = false;
    compactIfStale();
}

void TimerCore::fire(std::uint32_t index, std::int64_t frame)
{
    Slot& s = slots_[index];
    // The callback runs from a local: it may cancel its own timer.
    auto fn = std::move(s.fn);
    s.fn = nullptr;
    const std::uint32_t generation = s.generation;
    const bool last = s.runs == 1;
    // The last run gives up its slot before the callback, so inside it the timer is no longer
    // active and a new timer may take the slot.
    if (last) {
        release(index);
    } else {
        s.runs -= s.runs > 1 ? 1 : 0;
        // With a 100 ms interval, due at 100 and a frame at 350, this one frame fires it for 100,
        // 200 and 300, and the next run is due at 400.
        s.due += s.interval;
        // A 0 ms repeat fires once a frame rather than for ever now.
        s.notBefore = s.interval > timeEpsilon ? frame : frame + 1;
        enqueue(index);
    }
    fn();
    // The callback may have added timers and so moved slots_ in memory, which is why the slot is
    // looked up anew and not through s. An unchanged generation shows that the timer was not
    // cancelled meanwhile, and it gets its callback back.
    if (!last && index < slots_.size() && slots_[index].live && slots_[index].generation == generation) {
        slots_[index].fn = std::move(fn);
    }
}

void TimerCore::compactIfStale()
{
    // Ten live timers tolerate 84 entries; with 85 the heap is rebuilt, so a long run of cancels
    // or pauses can't grow it without limit. During a step the rebuild has to wait, because
    // entries held in deferred_ would be queued a second time.
    if (stepping_ || queue_.size() <= 2 * live_ + 64) {
        return;
    }
    queue_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.live && !s.paused) {
            queue_.push_back({std::llround(s.due * 1000.0), s.order, s.schedule, i});
        }
    }
    std::make_heap(queue_.begin(), queue_.end(), later);
}

// --- the public faces ----------------------------------------------------

Timers::Timers(const Clock& clock) : core_(std::make_shared<TimerCore>(clock)) {}
Timers::~Timers() = default;

Timer Timers::after(double ms, std::function<void()> fn, int iterations, const Object* owner)
{
    return core_->add(core_, ms, std::move(fn), iterations, owner);
}

void Timers::step()
{
    // Hold the core: a callback may destroy what owns these timers.
    const auto keep = core_;
    keep->step();
}

std::size_t Timers::size() const
{
    return core_->size();
}

Timer::Timer(Timer&& other) noexcept
    : core_(std::move(other.core_)), index_(other.index_), generation_(other.generation_)
{
    other.core_.reset();
}

Timer& Timer::operator=(Timer&& other) noexcept
{
    if (this != &other) {
        // The handle owns its running timer, which has to end before the handle takes another.
        // Without the self check, assigning a handle to itself would cancel its timer.
        cancel();
        core_ = std::move(other.core_);
        other.core_.reset();
        index_ = other.index_;
        generation_ = other.generation_;
    }
    return *this;
}

void Timer::cancel()
{
    if (auto core = core_.lock()) {
        // Detached before the core destroys the callback, whose destruction may lead back to this
        // handle.
        core_.reset();
        core->cancel(index_, generation_);
    }
}

void Timer::pause()
{
    if (auto core = core_.lock()) {
        core->pause(index_, generation_);
    }
}

void Timer::resume()
{
    if (auto core = core_.lock()) {
        core->resume(index_, generation_);
    }
}

bool Timer::active() const
{
    const auto core = core_.lock();
    return core && core->active(index_, generation_);
}

bool Timer::paused() const
{
    const auto core = core_.lock();
    return core && core->paused(index_, generation_);
}

}  // namespace tam::engine

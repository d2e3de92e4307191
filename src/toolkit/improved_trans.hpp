#pragma once
// The toolkit's own tweens, `improvedTrans`: each counts only the frame time
// that passes while it is active, so it can be paused and resumed without
// losing its place; its easing is chosen by name. Its start values are read
// at the call, not when the delay has passed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/easing.hpp"
#include "engine/engine.hpp"

namespace tam::toolkit {

using RecordCallback = std::function<void(engine::Object&)>;

struct TweenFrac {
    double fraction = 1;  // of `time`
    RecordCallback listener;
};

struct ImprovedParams {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> width;
    std::optional<float> height;
    std::optional<float> xScale;
    std::optional<float> yScale;
    std::optional<float> alpha;
    std::optional<float> rotation;
    bool delta = false;      // the values given are changes, not targets
    std::string transition;  // an easing name; unknown or none: "linear"
    double time = 500;       // ms
    double delay = 0;        // ms
    RecordCallback onStart;
    RecordCallback onComplete;
    std::optional<TweenFrac> onFrac;
};

// Names one record; a ref to a record that has ended does nothing.
struct TweenRecordRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no record
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenRecordRef&) const = default;
};

class ImprovedTrans {
public:
    explicit ImprovedTrans(engine::Engine& engine);
    ImprovedTrans(const ImprovedTrans&) = delete;
    ImprovedTrans& operator=(const ImprovedTrans&) = delete;
    ImprovedTrans(ImprovedTrans&&) = delete;
    ImprovedTrans& operator=(ImprovedTrans&&) = delete;
    ~ImprovedTrans();

    // Where the missing-object warning goes; standard error unless replaced.
    // It is printed always, whatever the toolkit's debug switch says.
    std::function<void(const std::string&)> warningSink;
    static constexpr const char* missingWarning = "Transition Warning: Object Missing. Cancelling transition.";

    // Starts a tween at once and returns its record.
    TweenRecordRef to(engine::Object& obj, ImprovedParams params);
    // Stops a running record without callbacks; anything else is ignored.
    void cancel(TweenRecordRef ref);
    void pause(TweenRecordRef ref);
    void resume(TweenRecordRef ref);
    // Newest first.
    void cancelAll();
    void pauseAll();
    void resumeAll();

    [[nodiscard]] bool isRunning(TweenRecordRef ref) const { return holds(ref); }
    [[nodiscard]] bool isActive(TweenRecordRef ref) const;
    [[nodiscard]] std::size_t size() const { return active_.size(); }

    // "outBack" -> its curve; names outside the standard set give linear.
    [[nodiscard]] static engine::Ease easingByName(const std::string& name);

private:
    struct Track {
        int prop = 0;  // index into the property list, in the order applied
        float start = 0;
        float change = 0;
        float end = 0;  // set exactly at the end, whatever the rounding of start + change
    };
    struct Record {
        std::weak_ptr<engine::Object> obj;
        std::vector<Track> tracks;
        engine::Ease transition = engine::Ease::linear;
        double time = 500;
        double delay = 0;
        RecordCallback onStart;
        RecordCallback onComplete;
        std::optional<TweenFrac> onFrac;
        double timeScale = 1;
        double prevTime = 0;
        double timePassed = 0;
        bool isActive = true;
        std::uint32_t generation = 1;
        bool live = false;
    };

    [[nodiscard]] bool holds(TweenRecordRef ref) const
    {
        return ref.index < records_.size() && records_[ref.index].live &&
               records_[ref.index].generation == ref.generation;
    }
    void frame(double now);
    void stepRecord(TweenRecordRef ref, double now);
    // Sets the properties at `elapsed`; at or past the end, exactly the end values.
    static void apply(const Record& r, engine::Object& obj, bool atEnd, double elapsed);

    engine::Engine* engine_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<TweenRecordRef> active_;  // oldest first
    engine::Connection frames_;
};

}  // namespace tam::toolkit

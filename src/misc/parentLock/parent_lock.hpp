#pragma once
// The parental gate: a panel over a dark veil with six circled digits and an
// instruction naming one of them. Holding the named digit for three seconds
// passes; another digit, the exit button or a touch beside the panel fails.
// Either way the panel fades out and the caller hears the result once.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "toolkit/common.hpp"

namespace tam::misc {

struct GateDigit {
    int id = 0;
    std::string text;
};

struct GateOptions {
    engine::Group* groupToInsert = nullptr;
    std::function<void(bool)> returnFunc;
};

class ParentLock {
public:
    static constexpr double gateHoldTime = 3000;  // ms
    static constexpr double fadeInMs = 140;
    static constexpr double fadeOutMs = 120;
    static constexpr double shakeLegMs = 30;
    static constexpr int shakeLegs = 6;
    static constexpr float exitMargin = 10;
    static constexpr float panelScale = 0.92F;
    static constexpr int circles = 6;
    static constexpr int alphaTransIndex = 1;
    static constexpr int xTransIndex = 2;
    static constexpr int circleTransIndex = 1;
    static constexpr const char* noFunctionMessage = "Lock screen has no function to call!";

    explicit ParentLock(toolkit::Common& common);
    ParentLock(const ParentLock&) = delete;
    ParentLock& operator=(const ParentLock&) = delete;
    ParentLock(ParentLock&&) = delete;
    ParentLock& operator=(ParentLock&&) = delete;
    ~ParentLock();

    // True when it opened the gate; false while one is open (or closing).
    bool show(GateOptions options);
    // Closes the open gate with the result false, once.
    void onExitTouched();
    [[nodiscard]] bool isOpen() const { return panel_.alive(); }

    // What a test or the autoplay tool reads to know where to touch.
    [[nodiscard]] engine::Group* panel() const { return panel_.get(); }
    [[nodiscard]] std::optional<int> namedDigit() const { return named_; }
    [[nodiscard]] const std::string& instruction() const { return instruction_; }
    // The circle showing a digit, while the gate is open.
    [[nodiscard]] engine::Object* circleOf(int digit) const;
    [[nodiscard]] engine::Object* exitButton() const { return exitButton_.get(); }

private:
    void reset();
    void build(engine::Group* groupToInsert);
    void placeDigits();
    bool circleTouched(engine::Object& circle, const engine::TouchEvent& event);
    bool veilTouched(const engine::TouchEvent& event);
    void close();
    void closed();

    toolkit::Common* common_;
    std::vector<GateDigit> gateDigits_;
    engine::Handle<engine::Group> panel_;
    bool panelRecord_ = false;  // a panel was built and not yet reset
    engine::Handle<engine::Image> back_;
    engine::Handle<engine::Group> exitButton_;
    engine::Handle<engine::Text> dynamicText_;
    std::array<engine::Handle<engine::Image>, circles> circlesSelected_;
    std::array<int, circles> circleDigit_{};
    engine::Handle<engine::Object> lastCircle_;
    bool gateBusy_ = false;
    bool gateClosing_ = false;
    bool gateResult_ = false;
    std::optional<int> named_;
    std::string instruction_;
    std::function<void(bool)> returnFunc_;
};

}  // namespace tam::misc

/*
 * Builds the gate's panel, lets touches decide the result and reports it to the caller. show()
 * creates the objects, shuffles nine digits and puts six of them on touchable circles, one being
 * named in the instruction. Pressing the named circle starts a timer that ends in close(); another
 * circle shakes the panel first, while the exit button or a touch beside the panel goes there
 * directly. close() fades the panel out, then closed() passes gateResult_ on, removes the panel
 * and resets the state. gateResult_ is set when a touch begins, so it counts only once close() has
 * run its fade.
 */
#include "misc/parentLock/parent_lock.hpp"

#include <limits>

namespace tam::misc {

namespace {

// Centres in panel units, row by row, three to a row. The same index is used for circlesSelected_,
// circleDigit_ and the first six entries of the shuffled gateDigits_, so all of them must keep
// this order.
constexpr std::array<engine::Vec2, ParentLock::circles> gateSlots = {{
    {-135, 30},
    {-2, 30},
    {131, 30},
    {-135, 119},
    {-2, 119},
    {131, 119},
}};
constexpr float backSize = 498;
constexpr float exitSize = 38;
// The touch area is 38 * 2.2 = 83.6 units wide. Around exitPos it reaches x = 236.8 and y =
// -241.8, still inside the back image, whose half size is 249.
constexpr float exitTouchScale = 2.2F;
constexpr engine::Vec2 exitPos{195, -200};
constexpr float circleSize = 66;
constexpr float circleScale = 1.02F;
constexpr float circleGrownScale = 1.55F;
constexpr double circleScaleMs = 100;
constexpr float digitSize = 36;
constexpr float textY = -70;
constexpr float textSize = 24;
constexpr float veilAlpha = 0.7F;
constexpr float shakeAmplitude = 3;

std::string imagePath(int digit)
{
    return "misc/parentLock/parentLock_" + std::to_string(digit) + ".png";
}

}  // namespace

ParentLock::ParentLock(toolkit::Common& common)
    : common_(&common), gateDigits_{{1, "one"}, {2, "two"},   {3, "three"}, {4, "four"}, {5, "five"},
                                    {6, "six"}, {7, "seven"}, {8, "eight"}, {9, "nine"}}
{
}

// The veil, the circles and the exit button hold handlers that capture this, so a panel still open
// must go when the gate does.
ParentLock::~ParentLock()
{
    if (auto* panel = panel_.get()) {
        common_->cleanUpDisplayObjects(panel);
    }
}

// Forgets the panel without removing it from the display; closed() does that first, and show()
// gets here when the panel is already gone. returnFunc_ is left alone, as closed() empties it and
// show() overwrites it.
void ParentLock::reset()
{
    panel_.reset();
    panelRecord_ = false;
    back_.reset();
    exitButton_.reset();
    dynamicText_.reset();
    for (auto& c : circlesSelected_) {
        c.reset();
    }
    lastCircle_.reset();
    gateBusy_ = false;
    gateClosing_ = false;
    gateResult_ = false;
    named_.reset();
}

// A linear search over the six slots. A digit that was shuffled but not placed gives null, and so
// does a placed one once its circle's handle is empty.
engine::Object* ParentLock::circleOf(int digit) const
{
    for (int i = 0; i < circles; ++i) {
        if (circleDigit_[static_cast<std::size_t>(i)] == digit) {
            return circlesSelected_[static_cast<std::size_t>(i)].get();
        }
    }
    return nullptr;
}

bool ParentLock::show(GateOptions options)
{
    // A fresh sequence at every call, mixed with the whole seconds of the
    // clock. It comes from the app's one generator, so a run stays the same
    // for the same seed and touches, and the seed differs at every launch.
    engine::Random& random = common_->engine().random();
    // The reseeding comes before the check for an open gate, so even a call that returns false
    // changes the app's random sequence.
    const auto draw = static_cast<std::uint64_t>(random.between(0, std::numeric_limits<int>::max()));
    random.reseed(draw * 1000003U + static_cast<std::uint64_t>(common_->engine().now() / 1000));
    if (panel_.alive()) {
        return false;
    }
    // The panel is dead but its record is still set: it was removed from outside, without
    // closed(). The leftover flags must go, since a gateBusy_ left true would make the new circles
    // ignore touches.
    if (panelRecord_) {
        reset();
    }
    build(options.groupToInsert);
    returnFunc_ = std::move(options.returnFunc);
    engine::Group& panel = *panel_;
    panel.isVisible = true;
    panel.alpha = 0;
    common_->gradualAlpha({.obj = panel, .v1 = 1, .dur = fadeInMs, .transIndex = alphaTransIndex});
    // Needs the circles and the text from build(), and sets the named digit before a touch can
    // arrive.
    placeDigits();
    common_->addTouchListener(exitButton_.get());
    common_->objects().of(*exitButton_).touch = [this](toolkit::SceneObject&, const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::began) {
            onExitTouched();
        }
        return true;
    };
    return true;
}

// Insertion order is drawing order: veil, back, text, exit button, circles. placeDigits() later
// appends the numbers, so they lie above the circles.
void ParentLock::build(engine::Group* groupToInsert)
{
    engine::Engine& engine = common_->engine();
    const toolkit::Metrics& m = common_->metrics;
    auto panel = engine.newGroup();
    panel->setScale(panelScale);
    panel->setPosition(m.halfW, m.halfH);
    common_->createTransitions(*panel);

    // The panel's scale also shrinks the veil, so the height is divided by it. For a screen 480
    // high, 480 / 0.92 + 20 is about 541.7, which shows as about 498 and covers the screen.
    auto veil = engine.newRect(m.screenW + 300, m.screenH / panelScale + 20);
    veil->setFillColor(0, 0, 0, 1);
    veil->alpha = veilAlpha;
    veil->isHitTestable = true;
    panel->insert(veil);
    auto back = engine.newImageRect("misc/parentLock/parentLock_back.png", backSize, backSize);
    panel->insert(back);
    auto text = engine.newText("", "Andika", textSize);
    text->setFillColor(0, 0, 0, 1);
    text->y = textY;
    text->isVisible = false;
    panel->insert(text);

    auto exit = engine.newGroup();
    exit->setPosition(exitPos.x, exitPos.y);
    exit->insert(engine.newImageRect("misc/parentLock/parentLock_exit.png", exitSize, exitSize));
    auto exitArea = engine.newRect(exitSize * exitTouchScale, exitSize * exitTouchScale);
    exitArea->isVisible = false;
    exitArea->isHitTestable = true;
    exit->insert(exitArea);
    panel->insert(exit);

    for (int i = 0; i < circles; ++i) {
        auto circle = engine.newImageRect("misc/parentLock/parentLock_circle_select.png", circleSize, circleSize);
        circle->setScale(circleScale);
        circle->setPosition(gateSlots[static_cast<std::size_t>(i)].x, gateSlots[static_cast<std::size_t>(i)].y);
        circle->isVisible = false;
        // The circles are hidden until pressed, so they must be hit-testable to receive the touch
        // that reveals them.
        circle->isHitTestable = true;
        common_->createTransitions(*circle);
        panel->insert(circle);
        circlesSelected_[static_cast<std::size_t>(i)] = circle;
    }
    if (groupToInsert != nullptr) {
        groupToInsert->insert(panel);
    }
    // Set on the veil itself, which covers the whole screen, so touches beside the panel arrive
    // here.
    veil->onTouch = [this](const engine::TouchEvent& e) { return veilTouched(e); };
    panel_ = panel;
    panelRecord_ = true;
    back_ = back;
    exitButton_ = exit;
    dynamicText_ = text;
}

void ParentLock::placeDigits()
{
    gateDigits_ = common_->shuffleTable(gateDigits_);
    // Drawn from the first six entries only, because just those are shown. With t = 4 the digit in
    // gateDigits_[3] is named, and it sits in the slot at (-135, 119).
    const int t = common_->engine().random().between(1, circles);
    const GateDigit& chosen = gateDigits_[static_cast<std::size_t>(t - 1)];
    named_ = chosen.id;
    instruction_ = "Press the number " + chosen.text + " for " + std::to_string(static_cast<int>(gateHoldTime / 1000)) +
                   " seconds";
    dynamicText_->setText(instruction_);
    dynamicText_->isVisible = true;

    engine::Group& panel = *panel_;
    for (const GateDigit& d : gateDigits_) {
        auto number = common_->engine().newImageRect(imagePath(d.id), digitSize, digitSize);
        number->isVisible = false;
        panel.insert(number);
    }
    // The nine numbers are the panel's last children. build() leaves 10 children, so with the
    // numbers there are 19 and the first number is child 10. Only the first six are placed and
    // shown; the other three stay hidden.
    const std::size_t firstNumber = panel.numChildren() - gateDigits_.size();
    for (int i = 0; i < circles; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        engine::Object* number = panel.child(firstNumber + slot);
        number->setPosition(gateSlots[slot].x, gateSlots[slot].y);
        number->isVisible = true;
        circleDigit_[slot] = gateDigits_[slot].id;
        engine::Image* circle = circlesSelected_[slot].get();
        common_->addTouchListener(circle);
        common_->objects().of(*circle).touch = [this](toolkit::SceneObject& f, const engine::TouchEvent& e) {
            return f.obj ? circleTouched(*f.obj, e) : false;
        };
    }
}

bool ParentLock::circleTouched(engine::Object& circle, const engine::TouchEvent& event)
{
    toolkit::SceneObject& fields = common_->objects().of(circle);
    // Digits start at 1, so the fallback 0 matches no circle once the digits are placed.
    const bool named = circleOf(named_.value_or(0)) == &circle;
    if (event.phase == engine::TouchPhase::began) {
        // One press at a time: a second finger on a circle is ignored during a hold or a shake,
        // and after the exit was used.
        if (gateBusy_ || gateClosing_) {
            return false;
        }
        gateBusy_ = true;
        circle.isVisible = true;
        // Kept so that close() can end the touch on this circle, whose finger may still be down.
        lastCircle_ = circle.handleAs<engine::Object>();
        if (named) {
            // The focus ties this finger to the circle, so its release is delivered here even if
            // it has slid off.
            common_->engine().touches().setFocus(circle, event.id);
            fields.isFocus = true;
            fields.touchId = event.id;
            gateResult_ = true;
            // The timer is stored on the panel and owned by it, which lets the release below
            // cancel it through cleanTimers().
            common_->objects().of(*panel_).myTimer = common_->engine().timers().after(
                gateHoldTime, [this] { close(); }, 1, panel_.get());
            common_->scaleObj(
                {.obj = circle, .dur = circleScaleMs, .transIndex = circleTransIndex, .sc = circleGrownScale});
        } else {
            gateResult_ = false;
            const float x = panel_->x;
            // The shake swings 3 units to each side of the resting x and only then closes.
            // gateBusy_ stays true, so no other digit can be tried meanwhile. It has its own
            // transition index, apart from the panel's fade.
            common_->moveXLoop({.obj = *panel_,
                                .v1 = x - shakeAmplitude,
                                .v2 = x + shakeAmplitude,
                                .dur = shakeLegMs,
                                .transIndex = xTransIndex,
                                .func = [this] { close(); },
                                .times = shakeLegs});
        }
        return false;
    }
    // Only the finger that holds the digit lets it go; another finger's
    // release over the circle leaves the hold running.
    const bool release = event.phase == engine::TouchPhase::ended || event.phase == engine::TouchPhase::cancelled;
    if (release && fields.isFocus && fields.touchId == event.id) {
        fields.isFocus = false;
        fields.touchId.reset();
        common_->engine().touches().clearFocus(event.id);
        // Let go too early: without its timer the hold cannot pass, and clearing gateBusy_ allows
        // another try in the same gate.
        common_->cleanTimers(panel_.get());
        gateBusy_ = false;
        common_->scaleObj({.obj = circle,
                           .dur = circleScaleMs,
                           .transIndex = circleTransIndex,
                           .func = [&circle] { circle.isVisible = false; },
                           .sc = 1});
        return true;
    }
    return false;
}

bool ParentLock::veilTouched(const engine::TouchEvent& event)
{
    if (event.phase == engine::TouchPhase::began && back_) {
        const engine::Bounds b = back_->contentBounds();
        const engine::Vec2 p = event.pos;
        // The bounds are those of the back image in content units, widened by 10, so a touch just
        // off the panel's edge does not close it.
        if (p.x < b.xMin - exitMargin || p.x > b.xMax + exitMargin || p.y < b.yMin - exitMargin ||
            p.y > b.yMax + exitMargin) {
            onExitTouched();
        }
    }
    return true;
}

void ParentLock::onExitTouched()
{
    if (gateClosing_ || !panel_) {
        return;
    }
    // Set before close(), so further exit touches during the fade return early and circles refuse
    // new presses.
    gateClosing_ = true;
    gateResult_ = false;
    close();
}

void ParentLock::close()
{
    if (!panel_) {
        return;
    }
    if (auto* last = lastCircle_.get()) {
        common_->forceStopTouch(last);
    }
    common_->gradualAlpha(
        {.obj = *panel_, .v1 = 0, .dur = fadeOutMs, .transIndex = alphaTransIndex, .func = [this] { closed(); }});
}

void ParentLock::closed()
{
    const bool result = gateResult_;
    // Moved out of the member before the call, so the callback can be run only once. The panel is
    // still alive while it runs, so a show() from inside it returns false.
    const std::function<void(bool)> returnFunc = std::move(returnFunc_);
    returnFunc_ = nullptr;
    if (returnFunc) {
        returnFunc(result);
    } else {
        common_->mOut(noFunctionMessage);
    }
    // Looked up again, as the callback may have removed the panel.
    if (auto* panel = panel_.get()) {
        common_->cleanUpDisplayObjects(panel);
    }
    reset();
}

}  // namespace tam::misc

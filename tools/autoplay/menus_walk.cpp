// The menus' walk, step by step, as a parent would go through them.
#include "autoplay/driver.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"
#include "navigation/menus/nav_parents.hpp"

namespace tam::autoplay {

namespace {

using navigation::NavHome;
using navigation::NavLevels;
using navigation::NavParents;

// The home screen takes touches once its logo has dropped and its button slid in.
bool homeReady(Driver& d)
{
    // The pointer is looked up once, before the wait, so the home scene must already exist when
    // this is called. With a null here the condition stays false however long the wait runs.
    auto* home = d.scene<NavHome>("navHome");
    const bool ready = d.waitFor([&] { return d.sceneIs("navHome") && home != nullptr && home->enabled(); }, 3000);
    d.settleNetwork();
    return ready;
}

// Returns the gate only when it is seen open 300 ms after the tap. Null covers each earlier
// failure alike: no home scene, home not taking touches, a tap that did not land, or a gate that
// stayed shut. The gate belongs to the home scene, so the pointer is of use only while that scene
// lives.
misc::ParentLock* openGate(Driver& d)
{
    auto* home = d.scene<NavHome>("navHome");
    if (home == nullptr || !homeReady(d) || !d.tap(home->forParents())) {
        return nullptr;
    }
    d.wait(300);
    return home->gate().isOpen() ? &home->gate() : nullptr;
}

// Picks the lowest digit that has a circle and is not the named one: with 1 named, 2 is tried
// first. If no digit is named, the first circle found will do; 0 means there was none.
int wrongDigit(const misc::ParentLock& gate)
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (digit != gate.namedDigit() && gate.circleOf(digit) != nullptr) {
            return digit;
        }
    }
    return 0;
}

// Opens the gate three times, because each way of answering it ends that opening: a wrong digit, a
// tap in the corner, then the right digit held long enough. Only the last may leave the home
// screen.
bool walkGate(Driver& d)
{
    misc::ParentLock* gate = openGate(d);
    // The early return matters, since the lines below use the gate without testing it for null
    // again.
    if (!d.step("gate-shown", gate != nullptr && !gate->instruction().empty())) {
        return false;
    }
    d.hold(gate->circleOf(wrongDigit(*gate)), 100);
    d.wait(500);
    d.step("gate-failed", !gate->isOpen() && d.sceneIs("navHome"));

    gate = openGate(d);
    const toolkit::Metrics& m = d.app().common().metrics;
    if (gate != nullptr) {
        d.tapAt({m.rightEdge - 8, m.botEdge - 8});
        d.wait(400);
    }
    d.step("gate-left", gate != nullptr && !gate->isOpen() && d.sceneIs("navHome"));

    gate = openGate(d);
    if (gate == nullptr) {
        return d.step("gate-passed", false);
    }
    const engine::Object* named = gate->circleOf(gate->namedDigit().value_or(0));
    // The extra 100 ms carries the hold past the gate's own threshold instead of ending right on
    // it.
    d.hold(named, misc::ParentLock::gateHoldTime + 100);
    return d.step("gate-passed", d.waitForScene("navParents"));
}

// Success is read from the page's tick after the tap, not from the tap alone. The callers also
// check the setting itself, so a tick without its effect still fails the step.
bool tapOption(Driver& d, NavParents& page, const std::string& id)
{
    const NavParents::Option* option = page.option(id);
    if (option == nullptr || !d.tap(option->tapArea.get())) {
        return false;
    }
    d.wait(100);
    return page.ticked(id);
}

void walkParents(Driver& d)
{
    auto* page = d.scene<NavParents>("navParents");
    d.wait(2100);  // the page glides to its top
    if (!d.step("parents-settings", page != nullptr)) {
        return;
    }
    sound::Sounds& sounds = d.app().sounds();
    d.step("sound-only", tapOption(d, *page, "soundsonly") && sounds.getSoundType() == sound::SoundMode::sound);
    d.step("sound-mute", tapOption(d, *page, "mute") && sounds.getSoundType() == sound::SoundMode::mute);
    d.step("sound-both", tapOption(d, *page, "soundsnames") && sounds.getSoundType() == sound::SoundMode::both);
    const navigation::Language before = d.app().navigation().getLanguage();
    // The choice must differ from the current language, or the tap would change nothing and the
    // comparison below would fail. From english it goes to swedish, from anything else to english.
    const std::string other = before == navigation::Language::english ? "swedish" : "english";
    d.step("language", tapOption(d, *page, other) && d.app().navigation().getLanguage() != before);
    // The button may be absent, and then no sound-problems step is recorded at all.
    if (page->soundProblemsButton() != nullptr) {
        d.tap(page->soundProblemsButton());
        d.wait(300);
        d.step("sound-problems", page->soundProblemsPopup() != nullptr);
        const toolkit::Metrics& m = d.app().common().metrics;
        d.tapAt({m.halfW + 235, m.halfH + 30 - 160});
        d.wait(300);
    }
    d.tap(page->tab(NavParents::Tab::moreInfo));
    // Either outcome ends the wait, so an offline notice does not use up the 4000 ms. The step
    // below still passes only with a web view.
    d.waitFor([&] { return page->webView() != nullptr || page->offlineShown(); }, 4000);
    d.wait(100);
    d.settlePages();
    d.step("more-info", page->webView() != nullptr);
    d.tap(page->tab(NavParents::Tab::settings));
    d.wait(400);
    d.step("settings-again", page->webView() == nullptr);
    d.tap(d.app().navigation().backButtonImage());
    d.step("home-from-parents", d.waitForScene("navHome") && homeReady(d));
}

void walkLevels(Driver& d)
{
    auto* home = d.scene<NavHome>("navHome");
    d.wait(500);  // the arrow fades in with its pulse
    if (home == nullptr || !d.tap(home->helpArrow())) {
        d.step("level-picker", false);
        return;
    }
    // The picker is looked up only after this wait, because a pointer fetched earlier could be
    // null and would stay so through the fly-in wait.
    const bool reached = d.waitForScene("navLevels");
    auto* picker = d.scene<NavLevels>("navLevels");
    d.waitFor([&] { return picker != nullptr && picker->flyInDone(); }, 3000);
    d.step("level-picker", reached && picker != nullptr && picker->flyInDone());
    d.tap(d.app().navigation().backButtonImage());
    d.step("home-from-picker", d.waitForScene("navHome") && homeReady(d));
}

}  // namespace

bool walkMenus(Driver& d)
{
    d.app().start();
    d.wait(400);
    d.step("splash", d.engine().scenes().current() == "misc.navSplash.navSplash");
    const bool home = d.waitForScene("navHome", 20000) && homeReady(d);  // phones play a video first
    d.wait(2200);  // the logo settles, and the banner is asked for
    d.settleNetwork();
    d.wait(300);
    if (d.step("home", home)) {
        walkGate(d);
        // The scene decides, not the result of walkGate: the parents' page is walked only if the
        // app is really there. The level picker is tried either way.
        if (d.sceneIs("navParents")) {
            walkParents(d);
        }
        walkLevels(d);
    }
    // The verdict is the driver's whole list of failures, so one that was recorded before this
    // walk counts too.
    return d.failures().empty();
}

}  // namespace tam::autoplay

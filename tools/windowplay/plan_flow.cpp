// The way into a level and the way out: the home screen, the picker, the
// celebration, the book and the exit dialog, as mouse steps.

#include <cmath>

#include "autoplay/play_core.hpp"
#include "levels/frame/book_scene.hpp"
#include "navigation/book_button.hpp"
#include "navigation/menus/nav_exit.hpp"
#include "navigation/menus/nav_home.hpp"
#include "navigation/menus/nav_levels.hpp"
#include "windowplay/plan_steps.hpp"

namespace tam::windowplay {

namespace {

// The same test as in waitForScene, but without running the engine or writing a line.
bool current(engine::Engine& engine, const std::string& name)
{
    return engine.scenes().current() == name && !engine.scenes().changing();
}

// The ring is read unchecked; celebrateAndRead calls this only when there is one.
void readBook(Plan& plan, levels::BookScene& book)
{
    plan.wait(2500);  // the first turn, back to the last page
    for (int turn = 0; turn < book.ring()->totalPages; ++turn) {
        const float x = book.ring()->group->x;
        for (const auto& h : book.ring()->holders) {
            // The page in view is the holder whose own x cancels the ring's: with the ring at
            // -1600, the one at 1600 gives 0, while one at 2400 gives 800 and is passed over.
            if (auto* g = h.group.get(); g != nullptr && std::abs(g->x + x) < 1) {
                for (auto* item : book.pageItems(h.num)) {
                    // The cast is unchecked, so each page item has to be a group; the tap goes to
                    // its first child if it has one.
                    auto* group = static_cast<engine::Group*>(item);
                    plan.tap(autoplay::middle(group->child(0) != nullptr ? *group->child(0) : *item));
                    plan.wait(900);
                }
                plan.shot("page-" + std::to_string(h.num));
            }
        }
        if (auto* boy = book.boyArrow().figure.get()) {
            // The boy turns forward: touch him near his head.
            const auto b = boy->contentBounds();
            // y grows downwards, so this is 45 units below the figure's top edge.
            plan.tap({(b.xMin + b.xMax) / 2, b.yMin + 45});
        }
        plan.wait(2800);
    }
}

// The back key opens the exit dialog; the sun says yes, the cloud no.
bool answerDialog(Plan& plan, bool yes)
{
    auto& engine = plan.engine();
    plan.backKey();
    if (!plan.waitForScene("navExitLevel", 4000)) {
        return false;
    }
    auto* dialog = dynamic_cast<navigation::NavExit*>(engine.scenes().get("navExitLevel"));
    plan.wait(1200);  // the sun and the cloud slide in
    // A missing dialog gives no button, the same as a dialog without the one asked for. True at
    // the end says only that the button was tapped; the caller waits for the scene it leads to.
    engine::Object* button = dialog == nullptr ? nullptr : yes ? dialog->sun() : dialog->cloud();
    if (button == nullptr) {
        return false;
    }
    plan.shot(yes ? "dialog-yes" : "dialog-no");
    plan.tap(autoplay::middle(*button));
    return true;
}

}  // namespace

bool enterLevel(Plan& plan, int index, const std::string& scene, std::string& note)
{
    auto& engine = plan.engine();
    plan.app().start();
    plan.waitForScene("navHome", 20000);
    auto* home = dynamic_cast<navigation::NavHome*>(engine.scenes().get("navHome"));
    // waitUntil answers with a test made after its margin, so the arrow is known to be there when
    // it is tapped below.
    if (home == nullptr || !plan.waitUntil([&] { return home->enabled() && home->helpArrow() != nullptr; }, 8000)) {
        note = "the home screen did not open";
        return false;
    }
    plan.shot("home");
    plan.tap(autoplay::middle(*home->helpArrow()));
    plan.waitForScene("navLevels", 6000);
    auto* picker = dynamic_cast<navigation::NavLevels*>(engine.scenes().get("navLevels"));
    // The order matters: picker is tested for null first, since the wait's test and the icon
    // lookup both read through it.
    if (picker == nullptr || !plan.waitUntil([&] { return picker->flyInDone() && picker->tapsEnabled(); }, 6000) ||
        picker->icon(index) == nullptr) {
        note = "the picker did not open";
        return false;
    }
    plan.shot("picker");
    plan.tap(autoplay::middle(*picker->icon(index)));
    if (!plan.waitForScene(scene, 8000)) {
        note = "the level did not open";
        return false;
    }
    plan.shot("level");
    return true;
}

bool celebrateAndRead(Plan& plan, const std::string& scene, const std::string& book, std::string& note)
{
    auto& engine = plan.engine();
    plan.wait(2500);
    plan.shot("celebration");
    auto* button = plan.app().navigation().bookButton();
    // Running out of time here is not yet a failure; the tries below decide whether the book
    // opens.
    plan.waitUntil([&] { return button->group().alpha >= 1 && current(engine, scene); }, 30000);
    plan.wait(1500);  // the button slides in and rocks
    plan.shot("book-button");
    // The button may still be on its way in: touched again, as a child would.
    for (int tries = 0; tries < 4 && !current(engine, book); ++tries) {
        // The middle is worked out afresh for each try, as the button may have moved since the
        // last one.
        plan.tap(autoplay::middle(button->group()));
        plan.waitForScene(book, 3000);
    }
    auto* pages = dynamic_cast<levels::BookScene*>(engine.scenes().get(book));
    if (!current(engine, book) || pages == nullptr || pages->ring() == nullptr) {
        note = "the book did not open";
        return false;
    }
    readBook(plan, *pages);
    plan.backKey();
    plan.waitForScene(scene, 4000);
    plan.shot("back-from-book");
    // No comes first because yes leaves the level: the cloud has to lead back to it before the
    // dialog is opened a second time for the sun.
    if (!answerDialog(plan, false) || !plan.waitForScene(scene, 4000)) {
        note = "the exit dialog did not say no";
        return false;
    }
    if (!answerDialog(plan, true) || !plan.waitForScene("navLevels", 6000)) {
        note = "the exit dialog did not lead to the picker";
        return false;
    }
    plan.wait(1000);
    plan.shot("picker-again");
    plan.look("picker-again", {plan.app().common().metrics.halfW, plan.app().common().metrics.halfH});
    return true;
}

}  // namespace tam::windowplay

#pragma once
// `commonBook`: what the twelve picture-word books share. The ring holds the
// pages side by side, one screen wide each, closed into a ring so that
// turning past the last page comes back to the first; a swipe or one of the
// two child figures at the sides (the page arrows) turns it, with the
// page-turn sound. The caption under a picture pulses when touched.
//
// A level lends its page builders to its book through its own figures
// header; the book builds its pages and gives them to `book`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "sound/object_sounds.hpp"

namespace tam::toolkit {

class Common;

// One page's content, built by the book scene, and how its words and sounds
// come and go (at each show and hide of the book).
struct BookPage {
    std::shared_ptr<engine::Group> content;
    std::function<void()> loadSounds;
    std::function<void()> unloadSounds;
};

// A child figure that turns the pages; it needs a slot table of its own,
// since it nods in its slot 1.
struct PageArrow {
    engine::Handle<engine::Object> figure;
    int dir = 1;  // 1: the next page; any other value: the previous one
    float initRot = 0;
};

// A holder of one page: [1] the page's cardboard, [2] the content.
struct PageHolder {
    engine::Handle<engine::Group> group;
    int num = 0;
    BookPage page;
};

struct BookRing {
    static constexpr int slideTransIndex = 1;
    static constexpr float slideSpeed = 60;  // units per 100 ms; arrows turn at 1.5 times that
    static constexpr float arrowSpeedFactor = 1.5F;
    static constexpr float arrowMaxOffRest = 140;  // an arrow waits till the ring is this near its rest

    std::shared_ptr<engine::Group> group;  // the ring itself; child i is page i
    std::vector<PageHolder> holders;
    int totalPages = 0;
    // From one page to the next: the visible width, and never less than the
    // content's, so that on a wide screen nothing of a neighbour page (its
    // caption least of all) peeks in while a page rests in view.
    float pageW = 800;
    float slideRatio = 160;   // a swipe longer than this turns the page
    float currAreaLeftX = 0;  // the ring's rest x
    int lPage = 0;            // numbers of the leftmost and rightmost holders; 0 once ended
    int rPage = 0;
    float mouseXonTouch = 0;
    float bookXonTouch = 0;
    bool isFocus = false;
    sound::ObjectSoundsPtr sounds;  // sound 1: the page turn
};

class CommonBook;

// A caption: [1] shadow, [2] face, [3] highlight, one string. Its pulse runs
// in slots 1 and 2 of the group it is inserted into, which needs a table.
struct BookCaption {
    std::shared_ptr<engine::Group> group;
    engine::Handle<engine::Text> shadow;
    engine::Handle<engine::Text> face;
    engine::Handle<engine::Text> highlight;
    CommonBook* book = nullptr;
    // Grows to 1.2 and back, the highlight flaring with it.
    void animate() const;
};

class CommonBook {
public:
    static constexpr float captionSize = 62;
    static constexpr float captionScale = 1.2F;  // a touched caption's pulse
    inline static const std::string captionFont = "Andika";

    explicit CommonBook(Common& common) : common_(&common) {}

    // Placed under the anchor (at the offsets without one); not inserted.
    BookCaption bookShadowText(const engine::Object* anchor, const std::string& text, float offX = 0, float offY = 0);
    void animate(const BookCaption& caption);

    // At least three pages, in book order; page 1 in view.
    std::shared_ptr<BookRing> book(std::vector<BookPage> pages);
    // true when the turn is taken.
    bool clickToChangePage(BookRing& ring, const PageArrow& arrow);
    // The ring's touch handler: swipes.
    bool onBookTouch(BookRing& ring, const engine::TouchEvent& event);
    // Ends the ring's slide and sound and cleans up the scene's whole tree,
    // keeping the scene's group.
    void destroyBook(BookRing& ring, engine::Group* screenGroup);

    // Every page's words and sounds, as a book loads them at each show and
    // unloads them at each hide.
    void loadPageSounds(BookRing& ring);
    void unloadPageSounds(BookRing& ring);

private:
    // Moves the far holder round to the other end; gives the new rest x.
    float nextPage(BookRing& ring);
    float previousPage(BookRing& ring);
    void slideTo(BookRing& ring, float x, bool byArrow);
    PageHolder* holder(BookRing& ring, int num);

    Common* common_;
};

}  // namespace tam::toolkit

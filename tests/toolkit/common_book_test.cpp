/*
 * Turns a nine-page picture book with arrows and swipes on a headless engine and checks where its
 * ring comes to rest. BookWorld adds a ring and two arrows to CommonWorld; the tests send input,
 * run the engine for a worked-out number of milliseconds and compare. Two values matter
 * throughout: the group's x, which moves during a slide, and currAreaLeftX, the rest it is heading
 * for, which changes as soon as a turn is taken. Time passes just when the engine is run or
 * stepped, so an expectation depends on the total run before it.
 */
#include "toolkit/common_book.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "common_fixture.hpp"

namespace tam::toolkit {
namespace {

using engine::TouchPhase;

// Can be built without the fixture, so one test can start several rings from page 1. The page and
// touch functions capture this, so a world must stay where it was constructed.
struct BookWorld : CommonWorld {
    BookWorld()
    {
        sounds.sceneChanged("beach", "beach/mySounds/", sound::LevelType::book);
        for (int i = 1; i <= 9; ++i) {
            auto content = engine.newGroup();
            content->insert(engine.newRect(100, 100));
            content->child(0)->setPosition(400, 200);
            pages.push_back({.content = content,
                             .loadSounds = [this, i] { ++loads[i]; },
                             .unloadSounds = [this, i] { ++unloads[i]; }});
        }
        ring = book.book(pages);
        engine.stage().insert(ring->group);
        ring->group->onTouch = [this](const engine::TouchEvent& e) { return book.onBookTouch(*ring, e); };
        for (auto* arrow : {&girl, &boy}) {
            auto fig = engine.newRect(80, 120);
            engine.stage().insert(fig);
            common.createTransitions(*fig);
            arrow->figure = engine::Handle<engine::Object>(fig);
        }
        // The braces build a whole new PageArrow, so the handle set in the loop has to be passed
        // on here or it would be lost.
        girl = {.figure = girl.figure, .dir = -1, .initRot = 28};
        boy = {.figure = boy.figure, .dir = 1, .initRot = -28};
        girl.figure->rotation = 28;
        boy.figure->rotation = -28;
    }
    // The page whose holder lies on screen at the ring's rest.
    [[nodiscard]] int pageAtRest() const
    {
        // Adds the holder's place to the rest the ring is heading for, not to the group's present
        // x, so the answer holds in mid-slide too. After one turn back currAreaLeftX is 800 and
        // page 9 stands at -800: the sum is 0. Comparing exactly works because these positions are
        // multiples of 800. No match gives 0, which is no page number.
        for (const PageHolder& h : ring->holders) {
            if (h.group->x + ring->currAreaLeftX == 0) {
                return h.num;
            }
        }
        return 0;
    }
    [[nodiscard]] int visiblePages() const
    {
        return static_cast<int>(std::count_if(ring->holders.begin(), ring->holders.end(),
                                              [](const PageHolder& h) { return h.group->isVisible; }));
    }
    [[nodiscard]] bool turnSounding() const { return sounds.soundPlaying(*ring->sounds, 1); }
    void swipe(float dx)
    {
        // A dx of 200 passes through 450, 500, 550 and 600, a frame apart, and is released there.
        // The ring may still have to slide when this returns, so callers run the engine before
        // asking where it settled.
        touch(TouchPhase::began, 400, 300);
        for (int i = 1; i <= 4; ++i) {
            touch(TouchPhase::moved, 400 + dx * static_cast<float>(i) / 4, 300);
        }
        touch(TouchPhase::ended, 400 + dx, 300);
    }

    CommonBook book{common};
    std::vector<BookPage> pages;
    std::map<int, int> loads;
    std::map<int, int> unloads;
    std::shared_ptr<BookRing> ring;
    PageArrow girl;
    PageArrow boy;
};

struct Book : ::testing::Test, BookWorld {};

TEST_F(Book, NinePagesStandInARingWithPageOneInView)
{
    // In page widths of 800: pages 1 to 5 run right from 0 to 3200, pages 6 to 9 stand left from
    // -3200 to -800, so page 9 is page 1's left neighbour.
    const float expected[] = {0, 1, 2, 3, 4, -4, -3, -2, -1};
    ASSERT_EQ(ring->group->numChildren(), 9U);
    for (std::size_t i = 0; i < 9; ++i) {
        const PageHolder& h = ring->holders[i];
        EXPECT_EQ(ring->group->child(i), h.group.get());
        EXPECT_EQ(h.num, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(h.group->x, expected[i] * 800) << i;
        ASSERT_EQ(h.group->numChildren(), 2U);
        const engine::Object* sheet = h.group->child(0);
        EXPECT_FLOAT_EQ(sheet->width(), 800);
        EXPECT_FLOAT_EQ(sheet->height(), 620);
        EXPECT_FLOAT_EQ(sheet->x, 400);
        EXPECT_FLOAT_EQ(sheet->y, 240);
        EXPECT_EQ(h.group->child(1), pages[i].content.get());  // the content is the last child
    }
    EXPECT_EQ(ring->totalPages, 9);
    EXPECT_FLOAT_EQ(ring->slideRatio, 160);
    EXPECT_EQ(ring->rPage, 5);
    EXPECT_EQ(ring->lPage, 6);
    EXPECT_EQ(pageAtRest(), 1);
    EXPECT_EQ(visiblePages(), 9);
    EXPECT_NE(ring->sounds->loaded(1), nullptr);
    for (const auto& p : engine.assetLog().problems()) {
        ADD_FAILURE() << p;
    }
}

// On a screen wider than the content (20:9), pages stand one visible width
// apart: a page's cardboard fills the screen, and whatever a neighbour holds,
// even at its very edge, stays off screen while a page rests; a turn and a
// swipe still work as on any other screen.
TEST(WideBook, PagesStandAVisibleWidthApartSoNoNeighbourPeeksIn)
{
    // At a content height of 480 this window shows 1600 / 720 * 480 = 1066.7 units across. With
    // pages just 800 apart, a neighbour's leftmost picture would begin at 800 and show.
    engine::Engine engine({.assets = TAM_ASSET_DIR, .screen = {.windowWidth = 1600, .windowHeight = 720}});
    sound::Sounds sounds{engine};
    ImprovedTrans improved{engine};
    Common common{engine, sounds, improved};
    CommonBook book{common};
    const Metrics& m = common.metrics;
    ASSERT_NEAR(m.screenW, 1066.7F, 0.1F);
    std::vector<BookPage> pages;
    for (int i = 1; i <= 9; ++i) {
        auto content = engine.newGroup();
        // Pictures at both edges of the page's content area.
        for (const float x : {5.0F, 795.0F}) {
            content->insert(engine.newRect(10, 100));
            content->child(content->numChildren() - 1)->setPosition(x, 240);
        }
        pages.push_back({.content = content});
    }
    auto ring = book.book(std::move(pages));
    engine.stage().insert(ring->group);
    ring->group->onTouch = [&](const engine::TouchEvent& e) { return book.onBookTouch(*ring, e); };
    auto fig = engine.newRect(80, 120);
    engine.stage().insert(fig);
    common.createTransitions(*fig);
    const PageArrow boy{.figure = engine::Handle<engine::Object>(fig), .dir = 1, .initRot = 0};

    EXPECT_FLOAT_EQ(ring->pageW, m.screenW);
    EXPECT_FLOAT_EQ(ring->slideRatio, 160);  // a swipe turns as far as anywhere
    auto contentOf = [&](const PageHolder& h) { return h.group->child(1)->contentBounds(); };
    // A page is in view when its sheet starts within half a unit of the left screen edge, and it
    // must then reach the right edge too. The content of the others must be hidden or lie wholly
    // beyond one edge; their sheets are not looked at. Exactly one page may be in view, so call
    // this at rest and not in mid-slide.
    auto checkRest = [&](const std::string& when) {
        int inView = 0;
        for (const PageHolder& h : ring->holders) {
            const auto sheet = h.group->child(0)->contentBounds();
            if (std::abs(sheet.xMin - m.leftEdge) < 0.5F) {
                ++inView;
                EXPECT_NEAR(sheet.xMax, m.rightEdge, 0.5F) << when;
                continue;
            }
            const auto b = contentOf(h);
            EXPECT_TRUE(!h.group->isVisible || b.xMin >= m.rightEdge || b.xMax <= m.leftEdge)
                << "page " << h.num << " peeks in " << when;
        }
        EXPECT_EQ(inView, 1) << when;
    };
    checkRest("at build");
    for (int turn = 1; turn <= 9; ++turn) {
        ASSERT_TRUE(book.clickToChangePage(*ring, boy));
        engine.run(1500);
        // The group's x is not wound back after a full round; the holders are what moves round.
        // After nine turns page 1's holder therefore stands at nine page widths, which cancels the
        // group's minus nine in the check after the loop.
        EXPECT_FLOAT_EQ(ring->group->x, -ring->pageW * static_cast<float>(turn));
        checkRest("after turn " + std::to_string(turn));
    }
    // Nine turns come round to page 1 again; 150 springs back, 170 turns.
    EXPECT_FLOAT_EQ(ring->holders[0].group->x + ring->group->x, 0);
    for (const auto& [dx, moves] : {std::pair{150.0F, false}, {-170.0F, true}}) {
        const float rest = ring->currAreaLeftX;
        engine.touch(TouchPhase::began, 1, {400, 300});
        engine.step();
        engine.touch(TouchPhase::moved, 1, {400 + dx, 300});
        engine.step();
        engine.touch(TouchPhase::ended, 1, {400 + dx, 300});
        engine.run(2000);
        EXPECT_EQ(ring->currAreaLeftX != rest, moves) << dx;
        checkRest("after a swipe of " + std::to_string(dx));
    }
}

TEST_F(Book, ArrowsTurnRoundTheRingWithTheSoundAndANod)
{
    ASSERT_TRUE(book.clickToChangePage(*ring, girl));
    // The rest and the number of visible pages change at the click itself, before any time has
    // run.
    EXPECT_FLOAT_EQ(ring->currAreaLeftX, 800);
    EXPECT_EQ(pageAtRest(), 9);
    EXPECT_TRUE(turnSounding());
    EXPECT_EQ(visiblePages(), 3);
    // The nod: 12 degrees at speed 8 (150 ms), back at speed 10 (120 ms).
    engine.run(150);
    EXPECT_NEAR(girl.figure->rotation, 16, 1e-3);
    engine.run(120);
    EXPECT_NEAR(girl.figure->rotation, 28, 1e-3);
    // An arrow slides 800 units at 90 per 100 ms: 889 ms.
    engine.run(800 - 270);
    EXPECT_LT(ring->group->x, 800);
    engine.run(100);
    EXPECT_FLOAT_EQ(ring->group->x, 800);
    EXPECT_FALSE(common.transActive(ring->group, BookRing::slideTransIndex));

    // Starting from page 9, these turns cross between 9 and 1 in both directions and also go from
    // 9 to 8 and back.
    const std::vector<std::pair<PageArrow*, int>> turns = {{&boy, 1}, {&girl, 9}, {&girl, 8}, {&boy, 9}, {&boy, 1}};
    for (const auto& [arrow, page] : turns) {
        ASSERT_TRUE(book.clickToChangePage(*ring, *arrow));
        engine.run(1000);
        EXPECT_EQ(pageAtRest(), page);
        EXPECT_FLOAT_EQ(ring->group->x, ring->currAreaLeftX);
        EXPECT_EQ(visiblePages(), 3);
    }
    // Nine turns one way come back to the same page.
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(book.clickToChangePage(*ring, boy));
        engine.run(1000);
    }
    EXPECT_EQ(pageAtRest(), 1);
}

TEST_F(Book, AnArrowWaitsTillTheRingIsNearItsRestAndNotHeld)
{
    ASSERT_TRUE(book.clickToChangePage(*ring, boy));
    engine.run(100);
    EXPECT_FALSE(book.clickToChangePage(*ring, boy));  // still far from its rest
    engine.run(900);
    touch(TouchPhase::began, 400, 300);
    EXPECT_TRUE(ring->isFocus);
    EXPECT_FALSE(book.clickToChangePage(*ring, boy));  // held
    touch(TouchPhase::ended, 400, 300);
    EXPECT_EQ(pageAtRest(), 2);
    // Near enough: the next turn starts from where the ring stands.
    ASSERT_TRUE(book.clickToChangePage(*ring, boy));
    engine.run(500);
    // The slide leaves 800 * (1 - t / 889)^2 units: 153 after 500 ms and 85 after 600, so the
    // limit for taking a click lies between the two.
    EXPECT_FALSE(book.clickToChangePage(*ring, boy));  // 153 units still to go
    engine.run(100);
    ASSERT_TRUE(book.clickToChangePage(*ring, boy));  // 85
    engine.run(1000);
    EXPECT_EQ(pageAtRest(), 4);
}

TEST_F(Book, ASwipeTurnsAtMostOnePage)
{
    struct Case {
        float dx;
        int page;
        bool sound;
    };
    // A positive dx brings in the page before. A drag of exactly 160, the slideRatio, does not
    // turn; 200 does, and 1500 still turns just one page.
    const Case cases[] = {{100, 1, false}, {-160, 1, false}, {200, 9, true},
                          {-200, 2, true}, {-1500, 2, true}, {1500, 9, true}};
    for (const Case& c : cases) {
        BookWorld fresh;
        fresh.swipe(c.dx);
        // Read at release, before the ring settles: even with the finger 1500 units away it has
        // moved no more than one page.
        EXPECT_LE(std::abs(fresh.ring->group->x), 800);
        EXPECT_EQ(fresh.turnSounding(), c.sound) << c.dx;
        fresh.engine.run(2000);
        EXPECT_EQ(fresh.pageAtRest(), c.page) << c.dx;
        EXPECT_FLOAT_EQ(fresh.ring->group->x, fresh.ring->currAreaLeftX) << c.dx;
    }
}

// Outpaced by outQuad, an arrow turn has covered 640 of its 800 units at
// about 491 ms; a touch before then undoes it, one after it lets it finish.
TEST_F(Book, TouchingTheRingMidSlideStopsItAndMeasuresAgainstTheNewRest)
{
    struct Case {
        double after;
        int page;
    };
    // After 300 ms the ring is still about 351 units short of its new rest; that is more than 160,
    // so the release counts as a swipe back to page 1. After 700 ms about 36 units are left, too
    // few for a turn, and it settles on page 2.
    for (const Case c : {Case{300, 1}, Case{700, 2}}) {
        BookWorld fresh;
        ASSERT_TRUE(fresh.book.clickToChangePage(*fresh.ring, fresh.boy));
        fresh.engine.run(c.after);
        fresh.touch(TouchPhase::began, 400, 300);
        const float held = fresh.ring->group->x;
        fresh.engine.run(100);
        EXPECT_FLOAT_EQ(fresh.ring->group->x, held);  // stopped where it was
        fresh.touch(TouchPhase::ended, 400, 300);
        fresh.engine.run(1500);
        EXPECT_EQ(fresh.pageAtRest(), c.page) << c.after;
    }
}

TEST_F(Book, CaptionsPulseFasterWhenTouchedAgainMidPulse)
{
    auto item = engine.newGroup();
    engine.stage().insert(item);
    common.createTransitions(*item);
    auto sun = engine.newRect(120, 100);
    sun->setPosition(250, 150);
    item->insert(sun);
    const BookCaption caption = book.bookShadowText(sun.get(), "sun", 0, 46);
    item->insert(caption.group);
    EXPECT_FLOAT_EQ(caption.group->x, 250);
    // The picture's y of 150, half its height of 100, a gap of 55 and the given offset of 46 make
    // 301. Without a picture the offset alone is the position.
    EXPECT_FLOAT_EQ(caption.group->y, 150 + 50 + 55 + 46);
    ASSERT_EQ(caption.group->numChildren(), 3U);
    EXPECT_FLOAT_EQ(caption.shadow->x, 4);
    EXPECT_FLOAT_EQ(caption.shadow->y, 3);
    EXPECT_FLOAT_EQ(caption.shadow->alpha, 0.9F);
    EXPECT_FLOAT_EQ(caption.highlight->alpha, 0);
    EXPECT_EQ(caption.face->text(), "sun");
    EXPECT_FLOAT_EQ(book.bookShadowText(nullptr, "sol", 7, 9).group->y, 9);

    caption.animate();
    // From scale 1 a pulse takes 200 ms up to 1.2, stays there for 150 ms and takes 200 ms back.
    engine.run(200);
    EXPECT_FLOAT_EQ(caption.group->xScale, 1.2F);
    EXPECT_FLOAT_EQ(caption.highlight->alpha, 1);
    engine.run(150 + 200);
    EXPECT_FLOAT_EQ(caption.group->xScale, 1);
    EXPECT_FLOAT_EQ(caption.highlight->alpha, 0);

    // From a scale between 1 and 1.1 each leg takes 100 ms; above 1.1, none.
    struct Case {
        float scale;
        double leg;
    };
    for (const Case c : {Case{1.05F, 100}, Case{1.15F, 0}}) {
        caption.group->setScale(c.scale);
        caption.animate();
        // The 34 ms are slack, since a transition lands on a frame and even a leg of 0 ms needs
        // one. They fit inside the 150 ms at full size, so the scale is still 1.2 when read.
        engine.run(c.leg + 34);
        EXPECT_FLOAT_EQ(caption.group->xScale, 1.2F) << c.scale;
        engine.run(150 + c.leg + 34);
        EXPECT_FLOAT_EQ(caption.group->xScale, 1) << c.scale;
    }
}

TEST_F(Book, PageSoundsComeAndGoAndWordsPlayOnTouch)
{
    book.loadPageSounds(*ring);
    book.unloadPageSounds(*ring);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(loads[i], 1);
        EXPECT_EQ(unloads[i], 1);
    }
    // The holder has its own copy of the page, so pages[3] keeps its function. Page 4 now gets a
    // message in place of its call, and the pass still goes on to page 9.
    ring->holders[3].page.unloadSounds = nullptr;
    book.unloadPageSounds(*ring);
    EXPECT_TRUE(printed("!!!!!!!! a page has no unloadSounds function !!!!!!!!"));
    EXPECT_EQ(unloads[9], 2);

    // A page item says its word on touch and lets the ring have the swipe.
    engine::Object& item = *pages[0].content->child(0);
    auto itemSounds = common.objects().of(item).sounds;
    sounds.initWord(itemSounds, "sun", {.interval = 0});
    item.onTouch = [&](const engine::TouchEvent& e) {
        if (e.phase == TouchPhase::began) {
            sounds.playSounds(itemSounds, sound::SoundKind::both);
        }
        // Returning false lets the same touch reach the ring's handler, so the swipe below can
        // turn the page.
        return false;
    };
    touch(TouchPhase::began, 400, 200);
    EXPECT_TRUE(sounds.wordPlaying(*itemSounds));
    EXPECT_TRUE(ring->isFocus);
    touch(TouchPhase::moved, 200, 200);
    touch(TouchPhase::ended, 200, 200);
    engine.run(1000);
    EXPECT_EQ(pageAtRest(), 2);
}

TEST_F(Book, DestroyEndsTheRingAndItsScene)
{
    auto view = engine.newGroup();
    engine.stage().insert(view);
    view->insert(ring->group);
    ASSERT_TRUE(book.clickToChangePage(*ring, boy));
    // Called in mid-slide so that there is a transition to cancel. Without a scene group the call
    // logs a message but still drops the ring's sound and ends the slide.
    book.destroyBook(*ring, nullptr);
    EXPECT_TRUE(printed("!!!!!!!!no screenGroup passed in destroyBook!!!!!!!!"));
    EXPECT_EQ(ring->sounds->loaded(1), nullptr);
    EXPECT_FALSE(common.transActive(ring->group, 1));

    book.destroyBook(*ring, view.get());
    EXPECT_FALSE(view->isRemoved());
    EXPECT_EQ(view->numChildren(), 0U);
    EXPECT_EQ(ring->lPage, 0);
    EXPECT_EQ(ring->rPage, 0);
    // A ring that is gone takes no turns and no harm.
    EXPECT_FALSE(book.clickToChangePage(*ring, boy));
    EXPECT_TRUE(book.onBookTouch(*ring, {.phase = TouchPhase::began, .id = 3}));
    book.destroyBook(*ring, view.get());
    engine.run(1000);
}

TEST_F(Book, RemovedPartsAndHandlersThatRemoveThemselvesDoNoHarm)
{
    pages[1].content->removeSelf();  // a page whose content went
    boy.figure->removeSelf();        // an arrow that went: the turn is taken, the nod is not
    EXPECT_TRUE(book.clickToChangePage(*ring, boy));
    engine.run(1000);
    EXPECT_EQ(pageAtRest(), 2);

    engine::Object& item = *pages[2].content->child(0);
    item.onTouch = [&item](const engine::TouchEvent& /*e*/) {
        item.removeSelf();
        return false;
    };
    ASSERT_TRUE(book.clickToChangePage(*ring, girl));
    engine.run(1000);
    ASSERT_TRUE(book.clickToChangePage(*ring, girl));
    engine.run(1000);
    EXPECT_EQ(pageAtRest(), 9);
    ASSERT_TRUE(book.clickToChangePage(*ring, boy));
    // A refused click must not be kept for later: the ring ends on page 1 and not on page 2.
    EXPECT_FALSE(book.clickToChangePage(*ring, boy));  // mid-slide
    engine.run(2000);
    EXPECT_EQ(pageAtRest(), 1);

    // A caption whose holder goes mid-pulse stops quietly.
    auto holder = engine.newGroup();
    engine.stage().insert(holder);
    common.createTransitions(*holder);
    const BookCaption caption = book.bookShadowText(nullptr, "crab");
    holder->insert(caption.group);
    caption.animate();
    // This stops half way up the first 200 ms leg. The 1000 ms after the removal outlast the whole
    // pulse, so its remaining steps would come due with the holder gone.
    engine.run(100);
    holder->removeSelf();
    engine.run(1000);
    caption.animate();  // removed: nothing
}

}  // namespace
}  // namespace tam::toolkit

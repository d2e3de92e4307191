// Every page of a book, drawn at the three screen sizes and at 22:9 in both
// languages: each caption lies wholly on the visible screen, nothing drawn
// later hides any of it (its pixels compared with and without what lies above
// it), one laid over its picture stays inside it, two captions side by side
// keep a word's gap, also as they pulse, and no other page's caption shows
// while a page rests in view.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "autoplay/level_player.hpp"
#include "levels/frame/book_scene.hpp"
#include "navigation/book_button.hpp"
#include "navigation/scene_table.hpp"
#include "platform/offscreen.hpp"
#include "screen_size.hpp"

namespace tam::levels::test {

namespace {

struct CaptionCase {
    std::string level;
    int index;
    int w;
    int h;
    const char* language;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.level << ' ' << Screen{c.w, c.h} << ' ' << c.language;
}

std::string name(const ::testing::TestParamInfo<CaptionCase>& info)
{
    const CaptionCase& c = info.param;
    return std::string(c.level) + "_" + std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + c.language;
}

bool shown(const engine::Object* obj)
{
    for (; obj != nullptr; obj = obj->parent()) {
        if (!obj->isVisible || obj->alpha <= 0) {
            return false;
        }
    }
    return true;
}

// An item is a group of its figure and then its caption.
engine::Group* captionOf(engine::Object* item)
{
    auto* g = item->isGroup() ? static_cast<engine::Group*>(item) : nullptr;
    engine::Object* c = g == nullptr ? nullptr : g->child(1);
    return c != nullptr && c->isGroup() ? static_cast<engine::Group*>(c) : nullptr;
}

// The leaves drawn after `after`, in drawing order.
void leavesAfter(engine::Object& obj, const engine::Object* after, bool& past, std::vector<engine::Object*>& out)
{
    if (&obj == after) {
        past = true;
        return;
    }
    if (obj.isGroup()) {
        for (const auto& child : static_cast<engine::Group&>(obj).children()) {
            leavesAfter(*child, after, past, out);
        }
    } else if (past && obj.isVisible) {
        out.push_back(&obj);
    }
}

}  // namespace

class BookCaptions : public ::testing::TestWithParam<CaptionCase> {
protected:
    void SetUp() override
    {
        const CaptionCase& c = GetParam();
        std::filesystem::create_directories(docs_);
        std::ofstream(docs_ / "tanmlang.txt") << '"' << c.language << '"';
        // Every level done before, so the book button waits in the level.
        std::ofstream(docs_ / "tanminfo.txt") << "[true,true,true,true,true,true,true,true,true,true,true,true]";
        screen_ = std::make_unique<platform::OffscreenPlatform>(c.w, c.h, TAM_ASSET_DIR);
        engine_ = std::make_unique<engine::Engine>(screen_->engineOptions(), screen_->services());
        app_ = std::make_unique<App>(*engine_, AppFolders{.documents = docs_, .temporary = docs_ / "tmp"});
    }
    void TearDown() override
    {
        app_.reset();
        engine_.reset();
        screen_.reset();
        std::filesystem::remove_all(docs_);
    }
    bool waitFor(const std::function<bool()>& test, double maxMs)
    {
        const double end = engine_->now() + maxMs;
        while (!test()) {
            if (engine_->now() >= end) {
                return false;
            }
            engine_->step();
        }
        return true;
    }
    void tap(const engine::Object& obj, float dy = 0)
    {
        const auto b = obj.contentBounds();
        const engine::Vec2 at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 + dy};
        engine_->touch(engine::TouchPhase::began, 1, at);
        engine_->step();
        engine_->touch(engine::TouchPhase::ended, 1, at);
        engine_->step();
    }
    platform::Frame draw() { return screen_->drawFrame(*engine_); }

    // The pixels of the box where the caption shows (it differs from the
    // frame without it) and that differ in the frame with everything on top.
    [[nodiscard]] int hidden(const platform::Frame& all, const platform::Frame& bare, const platform::Frame& none,
                             const engine::Bounds& box) const
    {
        const auto& m = app_->common().metrics;
        const float ppu = static_cast<float>(all.width) / m.screenW;
        const int x0 = std::max(0, static_cast<int>((box.xMin - m.leftEdge) * ppu));
        const int x1 = std::min(all.width - 1, static_cast<int>((box.xMax - m.leftEdge) * ppu));
        const int y0 = std::max(0, static_cast<int>((box.yMin - m.topEdge) * ppu));
        const int y1 = std::min(all.height - 1, static_cast<int>((box.yMax - m.topEdge) * ppu));
        auto differ = [](platform::Rgb p, platform::Rgb q) {
            return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
        };
        int n = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                n += differ(bare.at(x, y), none.at(x, y)) && differ(all.at(x, y), bare.at(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    // A touched caption grows to 1.2 about its origin.
    static engine::Bounds pulsed(const engine::Group& caption)
    {
        constexpr float pulse = 1.2F;
        const engine::Bounds b = caption.contentBounds();
        const engine::Vec2 o = caption.localToContent({0, 0});
        return {.xMin = o.x + (b.xMin - o.x) * pulse,
                .yMin = o.y + (b.yMin - o.y) * pulse,
                .xMax = o.x + (b.xMax - o.x) * pulse,
                .yMax = o.y + (b.yMax - o.y) * pulse};
    }

    // Two captions side by side keep a word's gap, so that a child's parent
    // reads two words ("ankungar anka"), not one; and still a clear gap when
    // both are touched and grow at once.
    static void checkApart(BookScene& book, int page)
    {
        constexpr float wordGap = 24;
        constexpr float pulsedGap = 12;
        std::vector<engine::Bounds> boxes;
        std::vector<engine::Bounds> grown;
        for (engine::Object* item : book.pageItems(page)) {
            if (engine::Group* caption = captionOf(item); caption != nullptr && shown(caption)) {
                boxes.push_back(caption->contentBounds());
                grown.push_back(pulsed(*caption));
            }
        }
        auto gapOf = [](const engine::Bounds& a, const engine::Bounds& b) -> std::optional<float> {
            if (a.yMax <= b.yMin || b.yMax <= a.yMin) {
                return std::nullopt;  // one above the other
            }
            return std::max(b.xMin - a.xMax, a.xMin - b.xMax);
        };
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (const auto gap = gapOf(boxes[i], boxes[j])) {
                    EXPECT_GE(*gap, wordGap) << "the captions of page " << page << " run together";
                }
                if (const auto gap = gapOf(grown[i], grown[j])) {
                    EXPECT_GE(*gap, pulsedGap) << "the captions of page " << page << " touch as they pulse";
                }
            }
        }
    }

    // A caption laid over its own picture (the coaster's, in its night sky)
    // stays inside that picture, at rest and as it pulses.
    void checkInsideItsPicture(BookScene& book, int page) const
    {
        static const std::set<std::pair<std::string, int>> onItsPicture{{"theme_park", 2}};
        if (!onItsPicture.contains({GetParam().level, page})) {
            return;
        }
        for (engine::Object* item : book.pageItems(page)) {
            engine::Group* caption = captionOf(item);
            const engine::Object* figure = item->isGroup() ? static_cast<engine::Group*>(item)->child(0) : nullptr;
            ASSERT_NE(caption, nullptr);
            ASSERT_NE(figure, nullptr);
            const engine::Bounds pic = figure->contentBounds();
            const engine::Bounds b = caption->contentBounds();
            for (const engine::Bounds& c : {b, pulsed(*caption)}) {
                EXPECT_GE(c.xMin, pic.xMin) << "the caption of page " << page << " runs off its picture";
                EXPECT_LE(c.xMax, pic.xMax) << "the caption of page " << page << " runs off its picture";
            }
        }
    }

    void checkSettledPage(BookScene& book, int page, engine::Object& paper)
    {
        const auto& m = app_->common().metrics;
        const std::string where = "page " + std::to_string(page);
        checkApart(book, page);
        checkInsideItsPicture(book, page);
        for (int other = 1; other <= book.ring()->totalPages; ++other) {
            for (engine::Object* item : book.pageItems(other)) {
                engine::Group* caption = captionOf(item);
                ASSERT_NE(caption, nullptr) << where;
                if (!shown(caption)) {
                    continue;
                }
                const auto b = caption->contentBounds();
                const bool onScreen =
                    b.xMax > m.leftEdge && b.xMin < m.rightEdge && b.yMax > m.topEdge && b.yMin < m.botEdge;
                if (other != page) {
                    EXPECT_FALSE(onScreen) << "the caption of page " << other << " shows on " << where;
                    continue;
                }
                EXPECT_GE(b.xMin, m.leftEdge) << where;
                EXPECT_LE(b.xMax, m.rightEdge) << where;
                EXPECT_GE(b.yMin, m.topEdge) << where;
                EXPECT_LE(b.yMax, m.botEdge) << where;
                // Whatever is drawn later, the paper aside, must leave it alone.
                std::vector<engine::Object*> above;
                bool past = false;
                leavesAfter(book.view(), caption, past, above);
                std::erase_if(above, [&](engine::Object* o) {
                    for (const engine::Object* a = o; a != nullptr; a = a->parent()) {
                        if (a == &paper) {
                            return true;
                        }
                    }
                    return false;
                });
                paper.isVisible = false;
                const platform::Frame all = draw();
                for (auto* o : above) {
                    o->isVisible = false;
                }
                const platform::Frame bare = draw();
                caption->isVisible = false;
                const platform::Frame none = draw();
                caption->isVisible = true;
                for (auto* o : above) {
                    o->isVisible = true;
                }
                paper.isVisible = true;
                EXPECT_EQ(hidden(all, bare, none, b), 0) << "something covers the caption of " << where;
            }
        }
    }

    std::filesystem::path docs_ = std::filesystem::temp_directory_path() /
                                  ("tam-captions-" + std::to_string(::getpid()) + "-" + GetParam().level);
    std::unique_ptr<platform::OffscreenPlatform> screen_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<App> app_;
};

TEST_P(BookCaptions, EachCaptionLiesWhollyOnItsOwnScreen)
{
    const CaptionCase& c = GetParam();
    const std::string bookName = std::string(c.level) + "Book";
    app_->start();
    engine_->run(5000);
    app_->navigation().onChooseLevel(c.index);
    auto settled = [&](const std::string& scene) {
        return engine_->scenes().current() == scene && !engine_->scenes().changing();
    };
    ASSERT_TRUE(waitFor([&] { return settled(c.level); }, 4000));
    engine_->run(1500);  // the book button slides in
    auto* button = app_->navigation().bookButton();
    ASSERT_NE(button, nullptr);
    tap(button->group());
    ASSERT_TRUE(waitFor([&] { return settled(bookName); }, 4000));
    auto* book = dynamic_cast<BookScene*>(engine_->scenes().get(bookName));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->swedish(), std::string(c.language) == "Swedish");
    // Each book stacks its decor and its two children in its own order.
    std::vector<const engine::Object*> layers;
    for (const auto& child : book->view().children()) {
        layers.push_back(child.get());
    }
    const auto* girl = book->girlArrow().figure.get();
    const auto* boy = book->boyArrow().figure.get();
    const std::size_t n = layers.size();
    ASSERT_GE(n, 4U);
    EXPECT_EQ(layers.front(), book->ring()->group.get());
    if (std::string(c.level) == "jungle") {  // ring, ground, grass, the girl, two leaves, the boy, paper
        ASSERT_EQ(n, 8U);
        EXPECT_EQ(layers[3], girl);
        EXPECT_EQ(layers[6], boy);
    } else if (std::string(c.level) == "train") {  // ring, ground rails, rails, grass, the girl, the boy, paper
        ASSERT_EQ(n, 7U);
        EXPECT_EQ(layers[4], girl);
        EXPECT_EQ(layers[5], boy);
    } else if (std::string(c.level) == "ocean") {  // ring, three corals, the waves, the girl, the boy, paper
        ASSERT_EQ(n, 8U);
        EXPECT_EQ(layers[5], girl);
        EXPECT_EQ(layers[6], boy);
    } else {  // the decor, the boy, the girl, paper
        EXPECT_EQ(layers[n - 3], boy);
        EXPECT_EQ(layers[n - 2], girl);
    }
    engine::Object* paper = book->view().child(book->view().numChildren() - 1);
    ASSERT_NE(paper, nullptr);
    auto* ring = book->ring();
    std::vector<bool> seen(static_cast<std::size_t>(ring->totalPages) + 1, false);
    for (int turn = 0; turn < ring->totalPages; ++turn) {
        ASSERT_TRUE(waitFor([&] { return ring->group->x == ring->currAreaLeftX; }, 4000));
        engine_->run(600);  // the girl's or the boy's nod ends
        int page = 0;
        for (const auto& h : ring->holders) {
            if (std::abs(h.group->x + ring->group->x) < 1) {
                page = h.num;
            }
        }
        ASSERT_NE(page, 0);
        seen.at(static_cast<std::size_t>(page)) = true;
        checkSettledPage(*book, page, *paper);
        const auto* boy = book->boyArrow().figure.get();
        ASSERT_NE(boy, nullptr);
        const auto b = boy->contentBounds();
        const engine::Vec2 head{(b.xMin + b.xMax) / 2, b.yMin + 45};
        engine_->touch(engine::TouchPhase::began, 1, head);
        engine_->step();
        engine_->touch(engine::TouchPhase::ended, 1, head);
        engine_->run(200);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), ring->totalPages);
}

// Every level that has a player, at the three sizes and at 22:9, in both
// languages.
std::vector<CaptionCase> captionCases()
{
    std::vector<CaptionCase> out;
    for (const std::string_view level : autoplay::playableLevels()) {
        for (const auto& [w, h] : {std::pair{1024, 768}, {1280, 768}, {1600, 720}, {2640, 1080}}) {
            for (const char* language : {"English", "Swedish"}) {
                out.push_back({.level = std::string(level),
                               .index = *navigation::sceneIndexOf(level),
                               .w = w,
                               .h = h,
                               .language = language});
            }
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Books, BookCaptions, ::testing::ValuesIn(captionCases()), name);

}  // namespace tam::levels::test

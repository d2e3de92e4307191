// A book opened in the real renderer with pictures decoded and captions
// rasterised on their threads, as the app runs: no frame of the app's
// thread over 50 ms of its processor time, no caption rasterised there, the
// book shown only once every caption has its pixels (nothing pops in), and
// its captions still pulse.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app.hpp"
#include "levels/frame/book_scene.hpp"
#include "navigation/book_button.hpp"
#include "navigation/scene_table.hpp"
#include "platform/offscreen.hpp"
#include "platform/sdl_texture.hpp"
#include "screen_size.hpp"

namespace tam::levels::test {

namespace {

// A frame may cost the app's thread 50 ms in the release build, where the
// benches measure it. The sanitizers make the same work two to three times
// dearer and a loaded machine adds to that, so here the bound is twice as
// wide. Captions rasterised on the app's thread are caught exactly, by
// rasterisedNow; this catches any other work gone astray in the opening.
#if defined(__SANITIZE_ADDRESS__)
constexpr double frameBudgetMs = 100;
#else
constexpr double frameBudgetMs = 50;
#endif

struct OpeningCase {
    const char* level;
    int w;
    int h;
    const char* language;
};

void PrintTo(const OpeningCase& c, std::ostream* os)
{
    *os << c.level << ' ' << Screen{c.w, c.h} << ' ' << c.language;
}

std::string openingName(const ::testing::TestParamInfo<OpeningCase>& info)
{
    const OpeningCase& c = info.param;
    return std::string(c.level) + "_" + std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + c.language;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Every caption text of the book: each item's second child holds its three.
std::vector<const engine::Text*> captionTexts(const BookScene& book)
{
    std::vector<const engine::Text*> out;
    for (int page = 1; page <= book.ring()->totalPages; ++page) {
        for (engine::Object* item : book.pageItems(page)) {
            auto* caption = item->isGroup() ? static_cast<engine::Group*>(item)->child(1) : nullptr;
            if (caption == nullptr || !caption->isGroup()) {
                continue;
            }
            for (const auto& text : static_cast<engine::Group*>(caption)->children()) {
                out.push_back(static_cast<const engine::Text*>(text.get()));
            }
        }
    }
    return out;
}

bool hasPixels(const engine::TextureRef& texture)
{
    const auto* own = dynamic_cast<const platform::SdlTexture*>(texture.get());
    return own != nullptr && own->get() != nullptr;
}

// Passes every call on and counts the texts of a new scene that came back
// with their pixels already made: rasterised on the app's thread.
class WatchedText final : public engine::TextShaper {
public:
    explicit WatchedText(engine::TextShaper& inner) : inner_(&inner) {}
    Result shape(const std::string& text, const std::string& font, float size) override
    {
        Result r = inner_->shape(text, font, size);
        rasterisedNow += ahead_ && hasPixels(r.texture) ? 1 : 0;
        return r;
    }
    void setShapeAhead(bool on) override
    {
        ahead_ = on;
        inner_->setShapeAhead(on);
    }
    void uploadShaped(double budgetMs) override { inner_->uploadShaped(budgetMs); }
    [[nodiscard]] std::size_t waitingCount() const override { return inner_->waitingCount(); }
    int rasterisedNow = 0;

private:
    engine::TextShaper* inner_;
    bool ahead_ = false;
};

}  // namespace

class BookOpening : public ::testing::TestWithParam<OpeningCase> {
protected:
    void SetUp() override
    {
        const OpeningCase& c = GetParam();
        std::filesystem::create_directories(docs_);
        std::ofstream(docs_ / "tanmlang.txt") << '"' << c.language << '"';
        // Every level done before, so the book button waits in the level.
        std::ofstream(docs_ / "tanminfo.txt") << "[true,true,true,true,true,true,true,true,true,true,true,true]";
        screen_ = std::make_unique<platform::OffscreenPlatform>(c.w, c.h, TAM_ASSET_DIR, 2, 1);
        text_ = std::make_unique<WatchedText>(screen_->text());
        engine::Services services = screen_->services();
        services.text = text_.get();
        engine_ = std::make_unique<engine::Engine>(screen_->engineOptions(), services);
        app_ = std::make_unique<App>(*engine_, AppFolders{.documents = docs_, .temporary = docs_ / "tmp"});
    }
    void TearDown() override
    {
        app_.reset();
        engine_.reset();
        text_.reset();
        screen_.reset();
        std::filesystem::remove_all(docs_);
    }
    bool settled(const std::string& scene) const
    {
        return engine_->scenes().current() == scene && !engine_->scenes().changing();
    }
    // Steps until the test holds, noting the dearest step; false after maxMs.
    bool stepUntil(const std::function<bool()>& test, double maxMs)
    {
        const double end = engine_->now() + maxMs;
        while (!test()) {
            if (engine_->now() >= end) {
                return false;
            }
            const double before = threadCpuMs();
            engine_->step();
            dearestMs_ = std::max(dearestMs_, threadCpuMs() - before);
        }
        return true;
    }
    // The release comes with the next frame.
    void touch(engine::Vec2 at)
    {
        engine_->touch(engine::TouchPhase::began, 1, at);
        engine_->step();
        engine_->touch(engine::TouchPhase::ended, 1, at);
    }
    [[nodiscard]] std::string bookName() const { return std::string(GetParam().level) + "Book"; }
    // From the picker, the level, then a tap on its book button: steps until
    // the book is made, the dearest step counted from the tap on.
    BookScene* askForBook()
    {
        const std::string level = GetParam().level;
        app_->navigation().onChooseLevel(*navigation::sceneIndexOf(level));
        if (!stepUntil([&] { return settled(level); }, 4000)) {
            return nullptr;
        }
        engine_->run(1500);  // the book button slides in
        auto* button = app_->navigation().bookButton();
        if (button == nullptr) {
            return nullptr;
        }
        const auto b = button->group().contentBounds();
        dearestMs_ = 0;
        touch({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
        if (!stepUntil([&] { return engine_->scenes().get(bookName()) != nullptr; }, 2000)) {
            return nullptr;
        }
        return dynamic_cast<BookScene*>(engine_->scenes().get(bookName()));
    }
    // Steps until the book has settled on screen; how many of its captions
    // had no pixels yet in the first frame it showed, or -1 if it never did.
    int captionsMissingWhenShown(BookScene& book, const std::vector<const engine::Text*>& texts)
    {
        int missing = -1;
        const bool shown = stepUntil(
            [&] {
                if (missing < 0 && book.view().isVisible) {
                    missing = static_cast<int>(std::count_if(
                        texts.begin(), texts.end(), [](const auto* t) { return !hasPixels(t->textureRef()); }));
                }
                return settled(bookName());
            },
            4000);
        return shown ? missing : -1;
    }

    std::filesystem::path docs_ =
        std::filesystem::temp_directory_path() / ("tam-opening-" + std::to_string(::getpid()) + "-" + GetParam().level);
    std::unique_ptr<platform::OffscreenPlatform> screen_;
    std::unique_ptr<WatchedText> text_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<App> app_;
    double dearestMs_ = 0;
};

TEST_P(BookOpening, NoFrameOver50MsAndNoCaptionPopsIn)
{
    const OpeningCase& c = GetParam();
    app_->start();
    engine_->run(5000);
    BookScene* book = askForBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->swedish(), std::string(c.language) == "Swedish");
    const auto texts = captionTexts(*book);
    ASSERT_GE(texts.size(), 9U);
    // Until the book shows, its captions may come; from then on all are there.
    const int missingWhenShown = captionsMissingWhenShown(*book, texts);
    ASSERT_GE(missingWhenShown, 0) << "the book never settled";
    EXPECT_EQ(text_->rasterisedNow, 0) << "captions rasterised on the app's thread";
    EXPECT_EQ(missingWhenShown, 0) << "captions popped in after the book showed";
    EXPECT_LT(dearestMs_, frameBudgetMs) << "ms of the app's thread in its dearest frame while the book opened";
    EXPECT_EQ(screen_->text().inFlight(), 0U);
    EXPECT_EQ(screen_->text().threadJobs(), 0U);

    // A touched caption still pulses, its highlight flaring.
    int page = 0;
    for (const auto& h : book->ring()->holders) {
        page = std::abs(h.group->x + book->ring()->group->x) < 1 ? h.num : page;
    }
    ASSERT_FALSE(book->pageItems(page).empty());
    engine::Object* item = book->pageItems(page).front();
    auto* caption = static_cast<engine::Group*>(static_cast<engine::Group*>(item)->child(1));
    const auto at = caption->contentBounds();
    touch({(at.xMin + at.xMax) / 2, (at.yMin + at.yMax) / 2});
    engine_->run(150);
    EXPECT_GT(caption->xScale, 1.05F);
    EXPECT_GT(caption->child(2)->alpha, 0.2F);
}

// The app closed in the frame in which the book is made, its captions still
// in work: every scene goes, and nothing of the captions is left, neither a
// texture nor the thread's work.
TEST_P(BookOpening, ABookLeftBeforeItsCaptionsCameLeavesNothingBehind)
{
    app_->start();
    engine_->run(5000);
    BookScene* book = askForBook();
    ASSERT_NE(book, nullptr);
    std::vector<std::weak_ptr<const engine::Texture>> captions;
    for (const engine::Text* t : captionTexts(*book)) {
        captions.emplace_back(t->textureRef());
    }
    platform::SdlTextShaper& text = screen_->text();
    ASSERT_GT(text.inFlight(), 0U) << "every caption came in the book's first frame";
    app_.reset();
    engine_.reset();
    for (const auto& t : captions) {
        EXPECT_TRUE(t.expired());
    }
    text.uploadShaped(0);
    EXPECT_EQ(text.inFlight(), 0U);
    for (int i = 0; i < 200 && text.threadJobs() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a dropped one under way ends
    }
    EXPECT_EQ(text.threadJobs(), 0U);
}

// The parents switch the language between two visits: the book made again
// has the other language's captions, each rasterised ahead and in when the
// book shows.
TEST_P(BookOpening, AfterALanguageSwitchTheCaptionsComeInTheOtherLanguage)
{
    app_->start();
    engine_->run(5000);
    auto words = [](const BookScene& book) {
        std::vector<std::string> out;
        for (const engine::Text* t : captionTexts(book)) {
            out.push_back(t->text());
        }
        return out;
    };
    BookScene* book = askForBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(stepUntil([&] { return settled(bookName()); }, 4000));
    const bool swedish = book->swedish();
    const auto before = words(*book);
    app_->navigation().onExitLevel();
    ASSERT_TRUE(stepUntil([&] { return settled("navLevels"); }, 4000));
    app_->navigation().setLanguage(swedish ? "English" : "Swedish");
    book = askForBook();
    ASSERT_NE(book, nullptr);
    EXPECT_NE(book->swedish(), swedish);
    const auto texts = captionTexts(*book);
    EXPECT_EQ(captionsMissingWhenShown(*book, texts), 0);
    EXPECT_EQ(text_->rasterisedNow, 0);
    const auto after = words(*book);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
}

INSTANTIATE_TEST_SUITE_P(Books, BookOpening,
                         ::testing::Values(OpeningCase{"grocery", 1024, 768, "English"},
                                           OpeningCase{"grocery", 1280, 768, "Swedish"},
                                           OpeningCase{"grocery", 1600, 720, "English"},
                                           OpeningCase{"beach", 1280, 768, "Swedish"}),
                         openingName);

}  // namespace tam::levels::test

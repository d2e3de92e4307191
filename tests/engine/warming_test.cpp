// A scene change that waits for the pictures and texts its new scene asked
// for, with a decoder and a text shaper that finish only when the test says:
// no threads, no timing.
#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

namespace fs = std::filesystem;

// Has its size from the start; filled tells whether pixels have been uploaded into it.
struct FakeTexture : Texture {
    using Texture::Texture;
    bool filled = false;
};

// A decode lasts for as long as the test wants: startDecode() only notes the ticket, finish()
// moves it to the ready queue, and the engine fetches it with takeDecoded() in a later step and
// passes the pixels to fill().
class FakeDecoder final : public ImageDecoder {
public:
    struct FakePixels : Pixels {
        // Counts itself in the decoder's livePixels, so a test can see when pixels are freed. The
        // counter is held by address and has to outlive the pixels.
        explicit FakePixels(int& live) : live_(&live) { ++*live_; }
        FakePixels(const FakePixels&) = delete;
        FakePixels& operator=(const FakePixels&) = delete;
        FakePixels(FakePixels&&) = delete;
        FakePixels& operator=(FakePixels&&) = delete;
        ~FakePixels() override { --*live_; }
        int* live_;
    };

    // The size comes from the file's header alone, which is why files without picture data will do
    // here.
    TextureRef decode(const fs::path& file) override { return headers_.decode(file); }
    [[nodiscard]] bool decodesAhead() const override { return true; }
    std::shared_ptr<Texture> emptyTexture(int w, int h) override { return std::make_shared<FakeTexture>(w, h); }
    // Keyed by the file name without its folder, so names within one test have to differ.
    void startDecode(int ticket, const fs::path& file) override { started_[file.filename().string()] = ticket; }
    // Returns at once whatever wait is allowed, so an unfinished decode costs no real time.
    std::optional<Decoded> takeDecoded(double /*waitMs*/) override
    {
        if (ready_.empty()) {
            return std::nullopt;
        }
        auto d = std::move(ready_.front());
        ready_.pop_front();
        return d;
    }
    bool fill(Texture& texture, Pixels& /*pixels*/) override
    {
        // The cast relies on the texture having come from emptyTexture() above.
        static_cast<FakeTexture&>(texture).filled = true;
        return true;
    }

    // Ends a started decode: with pixels, or as a file that cannot be decoded.
    void finish(const std::string& name, bool ok = true)
    {
        // at() throws when this picture's decode has not been started, so finish() checks that as
        // well.
        const int ticket = started_.at(name);
        started_.erase(name);
        ready_.push_back({.ticket = ticket, .pixels = ok ? std::make_unique<FakePixels>(livePixels) : nullptr});
    }
    [[nodiscard]] std::set<std::string> started() const
    {
        std::set<std::string> names;
        for (const auto& [name, ticket] : started_) {
            names.insert(name);
        }
        return names;
    }
    // Declared before ready_, so it is still there when pixels left in that queue are destroyed.
    int livePixels = 0;

private:
    HeaderOnlyDecoder headers_;
    std::map<std::string, int> started_;
    std::deque<Decoded> ready_;
};

// Holds the pictures it asked for at creation, as a scene's images do.
struct PictureScene : Scene {
    explicit PictureScene(Engine& e, std::vector<std::string> files, std::vector<std::string>& log, std::string tag)
        : engine(&e), files_(std::move(files)), log_(&log), tag_(std::move(tag))
    {
    }
    void create() override
    {
        // Inserted in order, so child i is file i, as filled() expects.
        for (const auto& f : files_) {
            view().insert(engine->newImage("pics/" + f));
        }
    }
    void show(Phase p) override { log_->push_back(tag_ + (p == Phase::will ? " show will" : " show did")); }
    [[nodiscard]] bool filled(std::size_t i)
    {
        // The cast gives null for no texture and for one of another type; both count as not
        // filled.
        const auto* t = dynamic_cast<const FakeTexture*>(static_cast<Image&>(*view().child(i)).textureRef().get());
        return t != nullptr && t->filled;
    }
    Engine* engine;
    std::vector<std::string> files_;
    std::vector<std::string>* log_;
    std::string tag_;
};

// An 8x8 picture, or side x side (below 65536).
void writePngHeader(const fs::path& file, int side = 8)
{
    fs::create_directories(file.parent_path());
    const auto hi = static_cast<unsigned char>(side >> 8);
    const auto lo = static_cast<unsigned char>(side & 0xFF);
    // The first 24 bytes of a PNG: signature, length and name of the header chunk, width and
    // height. The upper two bytes of each side are fixed at 0, hence the limit; a side of 1024
    // gives hi 4 and lo 0.
    const std::array<unsigned char, 24> d{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,  13,
                                          'I',  'H', 'D', 'R', 0,    0,    hi,   lo,   0, 0, hi, lo};
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), d.size());
}

struct WarmingFixture : ::testing::Test {
    // The process id keeps test programs that run side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("tam-warming-" + std::to_string(::getpid()));
    std::vector<std::string> log;
    FakeDecoder decoder;
    std::unique_ptr<Engine> engine;

    WarmingFixture()
    {
        for (const char* f : {"a.png", "b.png", "c.png", "d.png", "bad.png"}) {
            writePngHeader(root / "pics" / f);
        }
        engine = std::make_unique<Engine>(EngineOptions{.assets = root}, Services{.images = &decoder});
        add("old", {});
        add("new", {"a.png", "b.png", "c.png"});
        add("other", {"d.png"});
        // Tests begin with "old" on show, so its two show entries are already in the log.
        engine->scenes().gotoScene("old", SceneEffect::none, 0);
        engine->step();
    }
    ~WarmingFixture() override
    {
        // The engine goes first, while the decoder it was given and the files are still there.
        engine.reset();
        fs::remove_all(root);
    }
    void add(const std::string& name, std::vector<std::string> files)
    {
        // Name and files are captured by value, since the scene is made after add() has returned.
        engine->scenes().add(name,
                             [this, name, files] { return std::make_unique<PictureScene>(*engine, files, log, name); });
    }
    // Only for a scene that exists: what get() returns is used unchecked.
    PictureScene& scene(const std::string& name) { return static_cast<PictureScene&>(*engine->scenes().get(name)); }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine->step();
        }
    }
};

TEST_F(WarmingFixture, TheOldSceneStaysUntilTheNewScenesPicturesAreUploaded)
{
    engine->scenes().gotoScene("new", SceneEffect::crossFade, 100);
    steps(5);
    Scenes& scenes = engine->scenes();
    EXPECT_EQ(scenes.current(), "old");
    EXPECT_TRUE(scenes.warming());
    EXPECT_FALSE(scene("new").view().isVisible);
    EXPECT_EQ(log, (std::vector<std::string>{"old show will", "old show did"}));
    // Two decodes at once: the third starts when one is uploaded.
    EXPECT_EQ(decoder.started(), (std::set<std::string>{"a.png", "b.png"}));
    decoder.finish("a.png");
    decoder.finish("b.png");
    // One step does both: it uploads the two finished pictures and starts the next decode in a
    // place they free.
    engine->step();
    EXPECT_EQ(decoder.started(), std::set<std::string>{"c.png"});
    EXPECT_EQ(decoder.livePixels, 0) << "pixels are freed as they are uploaded";
    decoder.finish("c.png");
    // Leaves room for the last upload and the 100 ms fade, which is three frames long.
    steps(6);
    EXPECT_EQ(scenes.current(), "new");
    EXPECT_FALSE(scenes.changing());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(scene("new").filled(i)) << i;
    }
    EXPECT_EQ(log.back(), "new show did");
}

TEST_F(WarmingFixture, TwoLargePicturesAreNeverDecodedAtOnce)
{
    // 1024x1024: 4 MiB of pixels each; a.png and b.png are small.
    writePngHeader(root / "pics" / "big1.png", 1024);
    writePngHeader(root / "pics" / "big2.png", 1024);
    add("large", {"big1.png", "a.png", "big2.png", "b.png", "c.png"});
    engine->scenes().gotoScene("large", SceneEffect::none, 0);
    engine->step();
    // The queue keeps its order: b.png does not overtake the waiting big2.png although it is small
    // and could run beside a.png. Small pictures pair up again once the last large one is done.
    const std::vector<std::pair<std::string, std::set<std::string>>> turns{
        {"", {"big1.png"}},       // alone: a.png waits although it is small
        {"big1.png", {"a.png"}},  // the large one after it waits for it
        {"a.png", {"big2.png"}},
        {"big2.png", {"b.png", "c.png"}},  // small ones still go two at once
    };
    for (const auto& [finished, started] : turns) {
        if (!finished.empty()) {
            decoder.finish(finished);
            engine->step();
        }
        EXPECT_EQ(decoder.started(), started) << "after " << finished;
    }
}

TEST_F(WarmingFixture, MissingAndUndecodablePicturesAreReportedOnceAndDoNotHoldTheChange)
{
    add("broken", {"gone.png", "bad.png"});
    engine->scenes().gotoScene("broken", SceneEffect::none, 0);
    // No step has run since gotoScene(), so the decode must have been started inside that call, or
    // finish() would throw.
    decoder.finish("bad.png", false);
    steps(2);
    EXPECT_EQ(engine->scenes().current(), "broken");
    const auto& problems = engine->assetLog().problems();
    ASSERT_EQ(problems.size(), 2U);
    EXPECT_NE(problems[0].find("gone.png"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("bad.png"), std::string::npos) << problems[1];
}

TEST_F(WarmingFixture, TheWaitIsCappedAndLatePicturesStillArrive)
{
    engine->scenes().gotoScene("new", SceneEffect::none, 0);
    const double start = engine->now();
    // No decode is finished here, so only the cap can end the wait. The second condition stops the
    // loop if it does not.
    while (engine->scenes().warming() && engine->now() - start < 2 * Scenes::maxWarmMs) {
        engine->step();
    }
    EXPECT_FALSE(engine->scenes().warming());
    EXPECT_NEAR(engine->now() - start, Scenes::maxWarmMs, 2 * Clock::frameMs);
    steps(2);
    EXPECT_EQ(engine->scenes().current(), "new");
    // This decode was still under way when the scene showed, and its pixels have to reach a
    // texture already in use.
    decoder.finish("a.png");
    engine->step();
    EXPECT_TRUE(scene("new").filled(0));
}

TEST_F(WarmingFixture, AChangeAskedForWhileWaitingFinishesTheWaitingOneFirst)
{
    engine->scenes().gotoScene("new", SceneEffect::crossFade, 100);
    engine->step();
    // The call itself completes the change to "new", without its pictures or its fade: both show
    // events are in the log before another step.
    engine->scenes().gotoScene("other", SceneEffect::crossFade, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"old show will", "old show did", "new show will", "new show did"}));
    EXPECT_EQ(engine->scenes().current(), "new");
    // These two hold both decode places, so d.png cannot start until they are done.
    decoder.finish("a.png");
    decoder.finish("b.png");
    engine->step();
    // "other" waits for its own picture only; "new"'s last one still queues.
    EXPECT_TRUE(engine->scenes().warming());
    // Asks with contains() because c.png may be under way too. That one is never finished in this
    // test, and "other" shows all the same.
    EXPECT_TRUE(decoder.started().contains("d.png"));
    decoder.finish("d.png");
    steps(6);
    EXPECT_EQ(engine->scenes().current(), "other");
    EXPECT_EQ(engine->scenes().previous(), "new");
}

TEST_F(WarmingFixture, APictureDroppedBeforeItsTurnIsNeverDecoded)
{
    engine->scenes().gotoScene("new", SceneEffect::none, 0);
    engine->scenes().gotoScene("old", SceneEffect::none, 0);
    engine->step();
    // At this point a.png and b.png are being decoded and c.png is still queued; the scene's
    // images go with it.
    engine->scenes().removeScene("new");
    // Decodes already started still deliver. Their pictures are no longer wanted, so the pixels
    // have to be freed, and livePixels must end at 0.
    decoder.finish("a.png");
    decoder.finish("b.png");
    steps(2);
    EXPECT_TRUE(decoder.started().empty()) << "c.png was asked for by a scene that is gone";
    EXPECT_EQ(decoder.livePixels, 0);
    EXPECT_EQ(engine->images().waitingCount(), 0U);
}

// Measures as the headless shaper does; texts asked for ahead get their
// pixels when the test says, at the next upload.
class HeldTextShaper final : public TextShaper {
public:
    // The size is returned at once in both modes, so layout can go on; only the pixels are put
    // off. The two lists record which mode a text was asked for in.
    Result shape(const std::string& text, const std::string& font, float size) override
    {
        Result r = measure_.shape(text, font, size);
        auto texture = std::make_shared<FakeTexture>(static_cast<int>(r.width), static_cast<int>(r.height));
        texture->filled = !ahead_;
        (ahead_ ? held : now).push_back(text);
        if (ahead_) {
            waiting_.push_back({.text = text, .texture = texture, .batch = batch_});
        }
        r.texture = texture;
        return r;
    }
    void setShapeAhead(bool on) override
    {
        ahead_ = on;
        // Switching on opens a new batch, and switching off keeps the number. So waitingCount()
        // still counts the texts just asked for, but not those left over from an earlier batch.
        batch_ += on ? 1 : 0;
    }
    void uploadShaped(double /*budgetMs*/) override
    {
        // An unfinished text stays in the list unless its texture is gone. A finished one is
        // filled, if something still holds it, and then leaves the list.
        std::erase_if(waiting_, [this](const Waiting& w) {
            if (!ready_.contains(w.text)) {
                return w.texture.expired();
            }
            if (const auto t = w.texture.lock()) {
                t->filled = true;
            }
            return true;
        });
    }
    [[nodiscard]] std::size_t waitingCount() const override
    {
        return static_cast<std::size_t>(std::count_if(waiting_.begin(), waiting_.end(), [this](const Waiting& w) {
            return w.batch == batch_ && !w.texture.expired();
        }));
    }
    // Remembered by its words, so it may be called before the text is asked for, and it fills each
    // waiting texture with the same words at the next upload.
    void finish(const std::string& text) { ready_.insert(text); }
    std::vector<std::string> held;  // asked for ahead, in order
    std::vector<std::string> now;   // rasterised when asked for

private:
    struct Waiting {
        std::string text;
        // Held weakly, so a text whose scene has dropped it is neither kept alive nor counted as
        // waiting.
        std::weak_ptr<FakeTexture> texture;
        int batch = 0;
    };
    MeasuringTextShaper measure_;
    bool ahead_ = false;
    int batch_ = 0;
    std::vector<Waiting> waiting_;
    std::set<std::string> ready_;
};

// Its captions made at creation, one more when shown.
struct CaptionScene : Scene {
    CaptionScene(Engine& e, std::vector<std::string> captions) : engine(&e), words(std::move(captions)) {}
    void create() override
    {
        for (const auto& w : words) {
            view().insert(engine->newText(w, "", 40));
        }
    }
    void show(Phase p) override
    {
        // Comes after the captions, so in a scene with three of them this text is child 3.
        if (p == Phase::will) {
            view().insert(engine->newText("late", "", 40));
        }
    }
    [[nodiscard]] bool filled(std::size_t i)
    {
        const auto& text = static_cast<Text&>(*view().child(i));
        // Relies on the shaper above having made the texture, and on the text having one.
        return static_cast<const FakeTexture&>(*text.textureRef()).filled;
    }
    Engine* engine;
    std::vector<std::string> words;
};

struct TextWarmingFixture : ::testing::Test {
    // Declared before the engine, which is given its address, so it is destroyed after it.
    HeldTextShaper text;
    Engine engine{EngineOptions{}, Services{.text = &text}};
    TextWarmingFixture()
    {
        engine.scenes().add("old",
                            [this] { return std::make_unique<CaptionScene>(engine, std::vector<std::string>{}); });
        engine.scenes().add("book", [this] {
            return std::make_unique<CaptionScene>(engine, std::vector<std::string>{"boll", "hink", "spade"});
        });
        engine.scenes().gotoScene("old", SceneEffect::none, 0);
        engine.step();
    }
    CaptionScene& book() { return static_cast<CaptionScene&>(*engine.scenes().get("book")); }
    void steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            engine.step();
        }
    }
};

TEST_F(TextWarmingFixture, TheOldSceneStaysUntilTheNewScenesTextsHaveTheirPixels)
{
    text.now.clear();  // the old scene's, as it showed
    engine.scenes().gotoScene("book", SceneEffect::crossFade, 100);
    steps(5);
    EXPECT_EQ(text.held, (std::vector<std::string>{"boll", "hink", "spade"})) << "its creation's texts come ahead";
    EXPECT_EQ(engine.scenes().current(), "old");
    EXPECT_TRUE(engine.scenes().warming());
    EXPECT_FALSE(book().view().isVisible);
    EXPECT_GT(book().view().child(0)->width(), 0) << "measured at once, for the scene's layout";
    text.finish("boll");
    text.finish("hink");
    steps(5);
    EXPECT_TRUE(engine.scenes().warming()) << "one text is still missing";
    text.finish("spade");
    // Checked after a single step, before the 100 ms fade can have run its three frames: the
    // pixels come first, then the change.
    engine.step();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(book().filled(i)) << i;
    }
    steps(5);
    EXPECT_EQ(engine.scenes().current(), "book");
    // Made when the scene shows, outside its creation: rasterised at once.
    EXPECT_EQ(text.now, std::vector<std::string>{"late"});
    EXPECT_TRUE(book().filled(3));
}

}  // namespace
}  // namespace tam::engine

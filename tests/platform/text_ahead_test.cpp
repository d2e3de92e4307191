// Texts rasterised on the shaper's own thread: measured at once, drawn
// exactly as those rasterised on the app's thread once their pixels are up,
// and nothing left behind by texts that nobody uses any more.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "platform/offscreen.hpp"
#include "platform/sdl_texture.hpp"

namespace tam::platform {
namespace {

bool hasPixels(const engine::TextureRef& texture)
{
    const auto* own = dynamic_cast<const SdlTexture*>(texture.get());
    return own != nullptr && own->get() != nullptr;
}

// Uploads until nothing waits or is in work, for at most two seconds.
bool settle(SdlTextShaper& text)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (text.inFlight() > 0 || text.threadJobs() > 0) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        text.uploadShaped(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Lettering {
    const char* words;
    float size;
};

// Swedish letters, descenders, overhanging and thin letters, a caption's
// size and a small one.
constexpr Lettering letterings[] = {
    {"Tavo och Mip", 62}, {"sjöstjärna", 62},        {"ÅÄÖ åäö", 62}, {"fjäril, gyllene pjäxor", 62}, {"j", 62},
    {"Vågen", 40},        {"ett ankungar anka", 30}, {"Hej!", 19},
};

class TextAhead : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TextAhead, DrawnExactlyAsTextRasterisedOnTheAppsThread)
{
    const auto [w, h] = GetParam();
    OffscreenPlatform now(w, h);
    OffscreenPlatform ahead(w, h, {}, 0, 1);
    engine::Engine nowEngine(now.engineOptions(), now.services());
    engine::Engine aheadEngine(ahead.engineOptions(), ahead.services());
    float y = 40;
    ahead.text().setShapeAhead(true);
    for (const Lettering& l : letterings) {
        auto a = nowEngine.newText(l.words, "", l.size);
        auto b = aheadEngine.newText(l.words, "", l.size);
        EXPECT_EQ(b->width(), a->width()) << l.words;
        EXPECT_EQ(b->height(), a->height()) << l.words;
        ASSERT_TRUE(b->textureRef()) << l.words;
        EXPECT_FALSE(hasPixels(b->textureRef())) << l.words << ": rasterised on the app's thread";
        EXPECT_EQ(b->textureRef()->pixelWidth(), a->textureRef()->pixelWidth()) << l.words;
        EXPECT_EQ(b->textureRef()->pixelHeight(), a->textureRef()->pixelHeight()) << l.words;
        for (auto* t : {a.get(), b.get()}) {
            t->setPosition(400, y);
            t->setFillColor(1, 1, 0.9F);
        }
        nowEngine.stage().insert(a);
        aheadEngine.stage().insert(b);
        y += l.size + 8;
    }
    ahead.text().setShapeAhead(false);
    EXPECT_EQ(ahead.text().waitingCount(), std::size(letterings));
    ASSERT_TRUE(settle(ahead.text()));
    EXPECT_EQ(ahead.text().waitingCount(), 0U);
    const Frame expected = now.drawFrame(nowEngine);
    const Frame got = ahead.drawFrame(aheadEngine);
    ASSERT_EQ(got.pixels.size(), expected.pixels.size());
    int differ = 0;
    int lit = 0;
    for (std::size_t i = 0; i < got.pixels.size(); ++i) {
        differ += got.pixels[i] == expected.pixels[i] ? 0 : 1;
        lit += expected.pixels[i].r > 0 ? 1 : 0;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(lit, 1000) << "the texts drew";
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextAhead,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1280, 768}, std::pair{1600, 720}));

// A scene left before its texts came: nothing waits, nothing is kept, and the
// thread ends up with no work; a text still in use gets its pixels.
TEST(TextAheadLeft, ATextNobodyUsesLeavesNoTextureAndNoJob)
{
    OffscreenPlatform platform(1280, 768, {}, 0, 1);
    SdlTextShaper& text = platform.text();
    text.setShapeAhead(true);
    std::vector<engine::TextShaper::Result> made;
    std::vector<std::weak_ptr<const engine::Texture>> gone;
    for (int i = 0; i < 40; ++i) {
        made.push_back(text.shape("en lång bildtext som inte behövs, nummer " + std::to_string(i), "", 62));
        gone.emplace_back(made.back().texture);
    }
    const auto kept = text.shape("den som blir kvar", "", 62).texture;
    text.setShapeAhead(false);
    made.clear();
    EXPECT_EQ(text.waitingCount(), 1U) << "only the text still in use";
    ASSERT_TRUE(settle(text));
    for (const auto& t : gone) {
        EXPECT_TRUE(t.expired());
    }
    EXPECT_TRUE(hasPixels(kept));
    EXPECT_EQ(text.waitingCount(), 0U);
}

// The same words asked for again ahead share the texture on its way, and the
// newer batch waits for it too; asked for outside a batch, text has its
// pixels at once.
TEST(TextAheadLeft, TheSameWordsWaitInTheLatestBatch)
{
    OffscreenPlatform platform(1024, 768, {}, 0, 1);
    SdlTextShaper& text = platform.text();
    text.setShapeAhead(true);
    const auto first = text.shape("boll", "", 62);
    text.setShapeAhead(false);
    text.setShapeAhead(true);
    const auto again = text.shape("boll", "", 62);
    EXPECT_EQ(again.texture, first.texture);
    EXPECT_EQ(text.waitingCount(), 1U);
    text.setShapeAhead(false);
    EXPECT_TRUE(hasPixels(text.shape("hink", "", 62).texture));
    ASSERT_TRUE(settle(text));
    EXPECT_TRUE(hasPixels(first.texture));
}

}  // namespace
}  // namespace tam::platform

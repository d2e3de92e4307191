// The screen as the platform measures it: the -x2 choice, letterboxing after
// a resize, and text rendered at the screen's pixel scale.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "platform/input.hpp"
#include "platform/offscreen.hpp"
#include "platform/pictures.hpp"

namespace tam::platform {
namespace {

using testing::Rgba;
using testing::writePng;

TEST(Screen, HighResolutionPicturesWhereTallAndScaledEnough)
{
    struct Row {
        int w;
        int h;
        float scale;
        int pixelHeight;
        bool x2;
    };
    const Row rows[] = {
        {1280, 768, 1.6F, 1280, true},  {1024, 768, 1.28F, 1024, false},    {800, 480, 1, 800, false},
        {1200, 1000, 1.5F, 1200, true}, {1026, 1000, 1.2825F, 1026, false},  // scaled enough, not tall enough
    };
    testing::TempDir dir;
    writePng(dir.path() / "p.png", 4, 4, [](int, int) { return Rgba{255, 0, 0}; });
    writePng(dir.path() / "p-x2.png", 8, 8, [](int, int) { return Rgba{0, 0, 255}; });
    for (const Row& row : rows) {
        OffscreenPlatform platform(row.w, row.h, dir.path());
        const auto& m = platform.metrics();
        EXPECT_EQ(m.windowWidth, row.w);
        EXPECT_NEAR(m.scale(), row.scale, 1e-4) << row.w << "x" << row.h;
        EXPECT_EQ(m.pixelHeight(), row.pixelHeight);
        EXPECT_EQ(m.wantsX2(), row.x2) << row.w << "x" << row.h;
        engine::Engine engine(platform.engineOptions(), platform.services());
        const auto img = engine.newImage("p.png");
        EXPECT_EQ(img->width(), 4) << "the -x2 file stands in at the plain file's size";
        EXPECT_EQ(img->textureRef()->pixelWidth(), row.x2 ? 8 : 4);
    }
}

// A software GL rasterises a frame on fewer threads than the cores, as many
// as the window's size needs: two for a small one. The first window of the
// process decides, and ctest runs each test in a process of its own.
TEST(Screen, TheSoftwareRasteriserRunsOnAsManyThreadsAsTheWindowNeeds)
{
    const OffscreenPlatform platform(64, 64);
    int threads = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        threads += name.starts_with("llvmpipe-") ? 1 : 0;
    }
    EXPECT_EQ(threads, std::min(2, SDL_GetCPUCount())) << "the tests draw with the software GL";
}

// The offscreen surface keeps its first size, so only touches are checked
// here; the letterboxed drawing is seen in a real window.
TEST(Screen, ResizedWindowKeepsTheMeasuredAreaForTouches)
{
    OffscreenPlatform platform(400, 240);
    engine::Engine engine(platform.engineOptions(), platform.services());
    auto back = engine.newRect(800, 480);
    back->setAnchor(0, 0);
    engine.stage().insert(back);
    std::vector<engine::Vec2> touches;
    back->onTouch = [&](const engine::TouchEvent& e) {
        touches.push_back(e.pos);
        return true;
    };

    SDL_SetWindowSize(platform.window().sdlWindow(), 800, 240);
    InputPump input(platform.window().sdlRenderer(), engine);
    SDL_Event resized{};
    resized.window = {.type = SDL_WINDOWEVENT,
                      .windowID = SDL_GetWindowID(platform.window().sdlWindow()),
                      .event = SDL_WINDOWEVENT_SIZE_CHANGED,
                      .data1 = 800,
                      .data2 = 240};
    SDL_PushEvent(&resized);
    input.pump();
    EXPECT_EQ(engine.screen().windowWidth, 400) << "the engine keeps the measured screen";

    // The 400 measured pixels now sit in the middle of 800 at scale 1: a
    // finger at 30% of the window lies 40 pixels in, 80 content units; the
    // mouse at window pixel 300 lies 100 pixels in, 200 units.
    SDL_Event down{};
    down.tfinger = {.type = SDL_FINGERDOWN, .touchId = 7, .fingerId = 1, .x = 0.3F, .y = 0.5F};
    SDL_PushEvent(&down);
    SDL_Event click{};
    click.button = {.type = SDL_MOUSEBUTTONDOWN,
                    .windowID = SDL_GetWindowID(platform.window().sdlWindow()),
                    .which = 0,
                    .button = SDL_BUTTON_LEFT,
                    .x = 300,
                    .y = 60};
    SDL_PushEvent(&click);
    input.pump();
    engine.step();
    ASSERT_EQ(touches.size(), 2U);
    EXPECT_NEAR(touches[0].x, 80, 1);
    EXPECT_NEAR(touches[0].y, 240, 1);
    EXPECT_NEAR(touches[1].x, 200, 2);
    EXPECT_NEAR(touches[1].y, 120, 2);
}

TEST(Text, AppLetteringIsAndikaWithSwedishLetters)
{
    OffscreenPlatform platform(800, 480);
    auto& text = platform.text();
    EXPECT_NE(text.fontFile("").string().find("Andika"), std::string::npos) << text.fontFile("");
    EXPECT_NE(text.fontFile("Andika").string().find("Andika"), std::string::npos);
    EXPECT_TRUE(text.covers("", "åäöÅÄÖ sjöstjärna"));
    // Three letters, three glyphs: measured by code point, not by byte.
    const auto ascii = text.shape("aao", "", 40);
    const auto swedish = text.shape("åäö", "", 40);
    ASSERT_TRUE(ascii.texture && swedish.texture);
    EXPECT_NEAR(swedish.width, ascii.width, ascii.width * 0.15F);
}

// A caption's shadow, face and highlight are one rendering; other words,
// sizes or fonts are not, and words no longer shown are rendered afresh.
TEST(Text, TheSameWordsShareOneTextureWhileShown)
{
    OffscreenPlatform platform(800, 480);
    auto& text = platform.text();
    auto face = text.shape("Tavo och Mip", "", 30);
    const auto shadow = text.shape("Tavo och Mip", "", 30);
    ASSERT_TRUE(face.texture);
    EXPECT_EQ(shadow.texture, face.texture);
    EXPECT_EQ(shadow.width, face.width);
    EXPECT_NE(text.shape("Tavo och Mip", "", 31).texture, face.texture);
    EXPECT_NE(text.shape("Tavo och Mi", "", 30).texture, face.texture);
    EXPECT_NE(text.shape("Tavo och Mip", "DejaVu Sans", 30).texture, face.texture);
    const engine::Texture* first = face.texture.get();
    face = {};
    const auto again = text.shape("Tavo och Mip", "", 30);  // the shadow still holds it
    EXPECT_EQ(again.texture.get(), first);
    // Many different words come and go without the cache holding them.
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(text.shape("word " + std::to_string(i), "", 20).texture);
    }
}

TEST(Text, RenderedAtThePixelScaleAndMeasuredInContentUnits)
{
    OffscreenPlatform plain(800, 480);
    OffscreenPlatform large(2000, 1200);  // 2.5 pixels a unit
    const auto a = plain.text().shape("Tavo och Mip", "", 30);
    const auto b = large.text().shape("Tavo och Mip", "", 30);
    ASSERT_TRUE(a.texture && b.texture);
    EXPECT_NEAR(b.width, a.width, a.width * 0.05F) << "the same size in content units";
    EXPECT_NEAR(b.height, a.height, a.height * 0.05F);
    EXPECT_NEAR(static_cast<float>(b.texture->pixelWidth()), 2.5F * static_cast<float>(a.texture->pixelWidth()),
                a.texture->pixelWidth() * 0.1F)
        << "drawn with 2.5 times the pixels, not scaled up";

    // White text tinted by its fill colour, on the screen.
    engine::Engine engine(large.engineOptions(), large.services());
    auto t = engine.newText("Hej", "", 60);
    t->setPosition(400, 240);
    t->setFillColor(1, 0, 0);
    engine.stage().insert(t);
    const Frame f = large.drawFrame(engine);
    int red = 0;
    int other = 0;
    for (const Rgb& p : f.pixels) {
        red += p.r > 200 && p.g < 40 && p.b < 40 ? 1 : 0;
        other += p.g > 40 || p.b > 40 ? 1 : 0;
    }
    EXPECT_GT(red, 1000);
    EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace tam::platform

#include <array>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

namespace fs = std::filesystem;

// A PNG header is all the headless engine reads.
void writePngHeader(const fs::path& file, std::uint32_t w, std::uint32_t h)
{
    fs::create_directories(file.parent_path());
    std::array<unsigned char, 24> d{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        d.at(16 + i) = static_cast<unsigned char>(w >> (24 - 8 * i));
        d.at(20 + i) = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), d.size());
}

// A JPEG's start and its frame header: all that its size is read from.
void writeJpegHeader(const fs::path& file, int w, int h)
{
    fs::create_directories(file.parent_path());
    const std::array<unsigned char, 13> d{0xFF,
                                          0xD8,
                                          0xFF,
                                          0xC0,
                                          0,
                                          11,
                                          8,
                                          static_cast<unsigned char>(h >> 8),
                                          static_cast<unsigned char>(h & 0xFF),
                                          static_cast<unsigned char>(w >> 8),
                                          static_cast<unsigned char>(w & 0xFF),
                                          1,
                                          0};
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), d.size());
}

// Reduces JPEGs as a scaled decode does: even sixteenths of the size, rounded up.
struct ReducingDecoder : HeaderOnlyDecoder {
    [[nodiscard]] int reductionStep(const fs::path& file) const override { return file.extension() == ".jpg" ? 2 : 0; }
    TextureRef decodeReduced(const fs::path& file, int sixteenths) override
    {
        const auto size = pictureSize(file);
        return std::make_shared<Texture>((size->first * sixteenths + 15) / 16, (size->second * sixteenths + 15) / 16);
    }
};

struct ImagesFixture : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("tam-images-" + std::to_string(::getpid()));
    ImagesFixture()
    {
        writePngHeader(root / "zImages/ball.png", 40, 20);
        writePngHeader(root / "zImages/ball-x2.png", 80, 40);
        std::ofstream(root / "zImages/broken.png") << "not a picture";
        std::ofstream(root / "pictures.tsv") << "zImages/ball.png\t40\t20\n";
    }
    ~ImagesFixture() override { fs::remove_all(root); }
};

TEST_F(ImagesFixture, HighResolutionFilesStandInAtTheirPlainSize)
{
    for (const auto& [w, h, pixels] : {std::tuple{1280, 768, 80}, std::tuple{1024, 768, 40}}) {
        Engine engine({.assets = root, .screen = {.windowWidth = w, .windowHeight = h}});
        const Picture p = engine.images().picture("zImages/ball.png");
        ASSERT_TRUE(p.texture);
        EXPECT_EQ(p.texture->pixelWidth(), pixels) << w << "x" << h;
        EXPECT_FLOAT_EQ(p.width, 40);
        EXPECT_FLOAT_EQ(p.height, 20);
    }
}

TEST(Images, TheFewestEighthsThatStillCoverTheDrawnPixels)
{
    struct Case {
        int pixels;
        float drawn;
        int sixteenths;
    };
    for (const Case c : {Case{2136, 1280, 10}, Case{1240, 992, 13}, Case{1240, 1240, 16}, Case{1240, 1500, 16},
                         Case{800, 100, 2}, Case{800, 600, 12}, Case{801, 600.5F, 12}, Case{8, 7.001F, 13}}) {
        EXPECT_EQ(sixteenthsFor(c.pixels, c.drawn), c.sixteenths) << c.pixels << " drawn at " << c.drawn;
    }
}

// A large "-x2" JPEG drawn smaller on the screen is decoded at the fewest
// sixteenths that still cover it, apart from the whole one that another user
// asks for, and both measure as the plain file.
TEST_F(ImagesFixture, ReducibleHighResolutionPicturesAreDecodedAtTheirDrawnSize)
{
    writeJpegHeader(root / "zImages/board.jpg", 1068, 620);
    writeJpegHeader(root / "zImages/board-x2.jpg", 2136, 1240);
    ReducingDecoder decoder;
    Engine engine({.assets = root, .screen = {.windowWidth = 1280, .windowHeight = 768}}, {.images = &decoder});
    const float scale = engine.screen().scale();
    auto wide = engine.newImageRect("zImages/board.jpg", 1280 / scale, 768 / scale, true);
    ASSERT_TRUE(wide->textureRef());
    EXPECT_EQ(wide->textureRef()->pixelWidth(), 1335);  // ten sixteenths of 2136: 1335 >= 1280
    EXPECT_EQ(wide->textureRef()->pixelHeight(), 775);
    const Picture whole = engine.images().picture("zImages/board.jpg");
    EXPECT_EQ(whole.texture->pixelWidth(), 2136);
    EXPECT_FLOAT_EQ(whole.width, 1068);
    const Picture again = engine.images().picture("zImages/board.jpg", 1280 / scale, 768 / scale);
    EXPECT_EQ(again.texture, wide->textureRef());
    EXPECT_FLOAT_EQ(again.width, 1068);
    EXPECT_FLOAT_EQ(again.height, 620);
    // At its own size, 1.6 pixels a unit: thirteen sixteenths of 2136 would
    // do (1736 >= 1708.8), and this decoder takes only even ones.
    EXPECT_EQ(engine.newImage("zImages/board.jpg")->textureRef()->pixelWidth(), 1869);
    EXPECT_FLOAT_EQ(engine.newImage("zImages/board.jpg")->width(), 1068);
    // What the decoder cannot reduce, and a JPEG on a screen that takes the
    // plain files, stay whole.
    EXPECT_EQ(engine.newImageRect("zImages/ball.png", 10, 5)->textureRef()->pixelWidth(), 80);
    Engine small({.assets = root, .screen = {.windowWidth = 1024, .windowHeight = 768}}, {.images = &decoder});
    EXPECT_EQ(small.newImageRect("zImages/board.jpg", 100, 50, true)->textureRef()->pixelWidth(), 1068);
}

TEST_F(ImagesFixture, PicturesAreSharedAndFreedWithTheirLastUser)
{
    Engine engine({.assets = root});
    auto a = engine.newImage("zImages/ball.png");
    auto b = engine.newImage("zImages/ball.png");
    EXPECT_EQ(a->textureRef(), b->textureRef());
    EXPECT_EQ(engine.images().liveCount(), 1U);
    a.reset();
    b.reset();
    EXPECT_EQ(engine.images().liveCount(), 0U);
}

TEST_F(ImagesFixture, MissingUnreadableAndMisshapenPicturesAreReportedOnceAndPlayOn)
{
    Engine engine({.assets = root});
    auto missing = engine.newImageRect("zImages/none.png", 10, 10);
    engine.newImageRect("zImages/none.png", 10, 10);
    engine.newImage("zImages/broken.png");
    engine.newImageRect("zImages/ball.png", 40, 40);        // square: not as drawn
    engine.newImageRect("zImages/ball.png", 80, 40);        // the same shape, larger
    engine.newImageRect("zImages/ball.png", 10, 40, true);  // stretched on purpose
    EXPECT_FLOAT_EQ(missing->width(), 10);                  // keeps its size, draws nothing
    ASSERT_EQ(engine.assetLog().problems().size(), 3U);
    EXPECT_NE(engine.assetLog().problems()[0].find("missing picture"), std::string::npos);
    EXPECT_NE(engine.assetLog().problems()[1].find("unreadable picture"), std::string::npos);
    EXPECT_NE(engine.assetLog().problems()[2].find("drawn at 40x20"), std::string::npos);
}

}  // namespace
}  // namespace tam::engine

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

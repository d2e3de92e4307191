// Bad input to the menus' parts: removed objects, calls out of turn, a
// callback that removes what called it. Nothing may do harm.
#include "menus_fixture.hpp"

namespace tam::navigation::test {
namespace {

TEST_F(MenusTest, GateOutOfTurnAndWithItsGroupRemoved)
{
    launchToHome();
    misc::ParentLock lock(app->common());
    lock.onExitTouched();  // nothing open
    EXPECT_FALSE(lock.isOpen());
    // With the gate closed there are no circles, so the lookup gives null for a digit.
    EXPECT_EQ(lock.circleOf(3), nullptr);

    auto& holder = home()->view().add<engine::Group>();
    int calls = 0;
    ASSERT_TRUE(lock.show({.groupToInsert = &holder, .returnFunc = [&](bool) { ++calls; }}));
    drive.wait(50);
    // The digit is dereferenced unchecked, which relies on show() having succeeded above.
    engine::Object* named = lock.circleOf(*lock.namedDigit());
    // The bounds are taken by value now, because the finger is lifted at this place after the
    // circle's group has been removed.
    const engine::Bounds b = named->contentBounds();
    engine.touch(engine::TouchPhase::began, 3, {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    engine.step();
    holder.removeSelf();  // mid-hold
    // Time runs on with the finger still down, so that whatever the gate has pending from the hold
    // comes due without its group.
    drive.wait(3500);
    engine.touch(engine::TouchPhase::ended, 3, {b.xMin, b.yMin});
    engine.step();
    lock.onExitTouched();
    EXPECT_FALSE(lock.isOpen());
    // A gate that lost its group gives no result, neither true nor false. The count of 1 at the
    // end therefore belongs to the second opening alone.
    EXPECT_EQ(calls, 0);
    // And it opens again afterwards.
    EXPECT_TRUE(lock.show({.groupToInsert = &home()->view(), .returnFunc = [&](bool) { ++calls; }}));
    drive.wait(50);
    drive.tap(lock.exitButton());
    drive.wait(300);
    EXPECT_EQ(calls, 1);
}

TEST_F(MenusTest, AGateResultThatOpensTheGateAgainIsRefusedThenWorks)
{
    launchToHome();
    misc::ParentLock lock(app->common());
    int results = 0;
    // Declared as std::function because the lambda passes itself on by name, which an auto
    // variable could not do in its own initializer.
    std::function<void(bool)> again = [&](bool) {
        ++results;
        EXPECT_FALSE(lock.show({.groupToInsert = &home()->view(), .returnFunc = again}));  // still closing
    };
    ASSERT_TRUE(lock.show({.groupToInsert = &home()->view(), .returnFunc = again}));
    drive.wait(50);
    drive.tap(lock.exitButton());
    drive.wait(300);
    // Had the inner show() been accepted, the gate would be open again here.
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(lock.isOpen());
}

TEST_F(MenusTest, BannerCallsWithNoBannerDoNothing)
{
    MoreAppsBanner& banner = app->banner();
    banner.hideRemoteImage();
    banner.alphaRemoteImage(0.5F);
    banner.loadRemoteImage();  // no site
    EXPECT_EQ(banner.banner(), nullptr);
    EXPECT_EQ(canned.requested, std::vector<std::string>{});
    launchToHome();
    nav().externalLinksAllowed = false;
    // This app does have a site, so an empty request list can be put down to the flag, which is
    // cleared before the launch.
    MenusApp withSite({.site = cannedSite});
    withSite.nav().externalLinksAllowed = false;
    withSite.launchToHome();
    withSite.drive.wait(2500);
    EXPECT_EQ(withSite.canned.requested, std::vector<std::string>{});
}

TEST(MenusIcon, OnlySmallPngHeadersPass)
{
    const auto dir = MenusApp::makeDocs();
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    };
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first 8.
    const std::string sig("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Writes both numbers as four bytes, highest first: 300 becomes 00 00 01 2C.
    const auto size = [](unsigned w, unsigned h) {
        std::string s;
        for (unsigned v : {w, h}) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                s.push_back(static_cast<char>((v >> static_cast<unsigned>(shift)) & 0xFFU));
            }
        }
        return s;
    };
    // The limit is inclusive, 1024 passing and 1025 not, and one side out of range is enough to
    // refuse. The last case has the full 24 bytes, so its content and not its length refuses it.
    const Case cases[] = {
        {"small", sig + size(300, 300), true},    {"edge", sig + size(1024, 1024), true},
        {"wide", sig + size(1025, 10), false},    {"empty", sig + size(0, 10), false},
        {"short", sig.substr(0, 10), false},      {"jpeg", "\xff\xd8\xff\xe0 not a png at all", false},
        {"noHeader", std::string(24, 'x'), false}};
    for (const Case& c : cases) {
        const auto file = dir / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(isSmallPng(file, MoreAppsBanner::iconMaxPixels), c.ok) << c.name;
    }
    // A file that does not exist is refused like a bad one.
    EXPECT_FALSE(isSmallPng(dir / "missing", 1024));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tam::navigation::test

// The rules for addresses, the site's addresses, and the headless web parts
// the engine uses when no platform fills them in.
#include "engine/web.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace tam::engine {
namespace {

// Checks the address rules, the picture header readers and the engine's offline web parts. Most
// tests walk a table of inputs and expected answers through one free function and print the
// failing case. The picture tests build their bytes by hand, so a wrong length or a missing part
// can be stated exactly. The last two tests run an Engine made without a platform, where web
// answers and touches take effect in step(), so what is checked before and after a step differs.
TEST(WebAddress, OnlyHttpsOrLoopbackHttpIsAllowed)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/more-apps/appinfo.txt", true},
        {"HTTPS://Example.ORG", true},
        {"http://127.0.0.1:8000/a", true},
        {"http://127.8.9.10/a", true},
        {"http://localhost/a", true},
        {"http://[::1]:80/a", true},
        {"http://example.org/a", false},
        {"http://128.0.0.1/a", false},
        {"http://127.0.0.1.example.org/a", false},
        {"http://localhost.example.org/", false},
        {"https://user@example.org/", false},
        {"https://example.org:99999/", false},
        {"https://exa mple.org/", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/a", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"/more-apps/appinfo.txt", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(isAllowedUrl(url), allowed) << url;
    }
}

TEST(WebAddress, APageLoadsOnlyFromItsOwnSiteAndScheme)
{
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"https://maker.test/more-apps/", "https://maker.test/style.css", true},
        {"https://maker.test/more-apps/", "https://MAKER.test/a.png", true},
        {"https://maker.test/more-apps/", "http://maker.test/a.png", false},
        {"https://maker.test/more-apps/", "http://127.0.0.1/a.png", false},
        {"https://maker.test/more-apps/", "http://localhost:8080/a.png", false},
        {"https://maker.test/more-apps/", "https://other.test/a.png", false},
        {"https://maker.test/more-apps/", "https://maker.test:8443/a.png", false},
        {"https://maker.test/more-apps/", "file:///etc/passwd", false},
        {"http://127.0.0.1:8000/p.html", "http://127.0.0.1:8000/a.png", true},
        {"http://127.0.0.1:8000/p.html", "http://127.0.0.1:8001/a.png", false},
        {"http://maker.test/p.html", "http://maker.test/a.png", false},
        {"/site/moreinfo-itunes.html", "https://maker.test/a.png", false},
    };
    for (const auto& [page, resource, allowed] : cases) {
        EXPECT_EQ(mayLoadFrom(page, resource), allowed) << page << " <- " << resource;
    }
}

TEST(WebPicture, TheSizeComesFromTheHeader)
{
    // Most significant byte first, the order PNG uses: 300 is 0x12C and becomes 00 00 01 2C.
    const auto be32 = [](unsigned v) {
        std::string s;
        for (int shift = 24; shift >= 0; shift -= 8) {
            s.push_back(static_cast<char>((v >> static_cast<unsigned>(shift)) & 0xFFU));
        }
        return s;
    };
    // The length 16 must be given, since the literal holds zero bytes and would otherwise end
    // after the 8-byte signature. The other 8 are the chunk length, 13, and its type; width and
    // height follow directly.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // A JPEG: start, an APP0 segment of 16 bytes, then a baseline frame header.
    const std::string app0 = std::string("\xFF\xE0\0\x10", 4) + std::string(14, 'j');
    // The APP0 length, 0x0010, counts its own two bytes, hence 14 bytes of filler. The reader has
    // to step over them to find the frame.
    const auto jpeg = [&](const std::string& frame) { return std::string("\xFF\xD8", 2) + app0 + frame; };
    // Height comes before width: 0x01E0 is 480, 0x0320 is 800. The segment claims 17 bytes but
    // stops after the width, which is enough to read the size.
    const std::string sof0 = std::string("\xFF\xC0\0\x11\x08\x01\xE0\x03\x20", 9);  // 800 x 480
    // An empty format means no header may be read; the sizes are then not compared.
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<PictureFormat> format;
        int w;
        int h;
    };
    // A size is accepted from 1 up to what a signed 32-bit number holds, so 0x80000000 fails.
    // 50000 x 50000 is reported as it stands: limiting the pixel count is not this reader's job. A
    // scan marker ends the search even if a good frame follows it.
    const Case cases[] = {
        {"png", png + be32(300) + be32(200), PictureFormat::png, 300, 200},
        {"huge png", png + be32(50000) + be32(50000), PictureFormat::png, 50000, 50000},
        {"png past range", png + be32(0x80000000U) + be32(1), std::nullopt, 0, 0},
        {"empty png", png + be32(0) + be32(10), std::nullopt, 0, 0},
        {"short png", png + be32(300), std::nullopt, 0, 0},
        {"png, IHDR not first", std::string("\x89PNG\r\n\x1a\n\0\0\0\rtEXt", 16) + be32(3) + be32(3), std::nullopt, 0,
         0},
        {"jpeg", jpeg(sof0), PictureFormat::jpeg, 800, 480},
        {"progressive jpeg", jpeg(std::string("\xFF\xC2\0\x11\x08\x00\x10\x00\x20", 9)), PictureFormat::jpeg, 32, 16},
        {"jpeg, tables before the frame", jpeg(std::string("\xFF\xC4\0\x04xy", 6) + sof0), PictureFormat::jpeg, 800,
         480},
        {"jpeg, scan before any frame", jpeg(std::string("\xFF\xDA\0\x04xy", 6) + sof0), std::nullopt, 0, 0},
        {"jpeg cut short", jpeg(sof0.substr(0, 6)), std::nullopt, 0, 0},
        {"jpeg, a length past the end", jpeg(std::string("\xFF\xE1\xFF\xFF", 4)), std::nullopt, 0, 0},
        {"gif", "GIF89a\x10\0\x10\0", std::nullopt, 0, 0},
        {"nothing", "", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const auto header = readPictureHeader(c.bytes);
        // Must be an ASSERT: once both sides agree, a header that is there guarantees that
        // c.format can be dereferenced below.
        ASSERT_EQ(header.has_value(), c.format.has_value()) << c.name;
        if (header) {
            EXPECT_EQ(header->format, *c.format) << c.name;
            EXPECT_EQ(header->width, c.w) << c.name;
            EXPECT_EQ(header->height, c.h) << c.name;
        }
    }
}

TEST(WebPicture, APngMustHoldEveryChunkItClaims)
{
    const auto be32 = [](unsigned v) {
        std::string s;
        for (int shift = 24; shift >= 0; shift -= 8) {
            s.push_back(static_cast<char>((v >> static_cast<unsigned>(shift)) & 0xFFU));
        }
        return s;
    };
    // The length is passed apart from the data so that a chunk can claim more than it holds. The
    // last four bytes only fill the checksum's place; its value is not verified, or the first case
    // would fail.
    const auto chunk = [&](const std::string& type, unsigned length, const std::string& data) {
        return be32(length) + type + data + "crc!";
    };
    // 33 bytes: 8 of signature, then 4 + 4 + 13 + 4 for IHDR. Cutting at 30 below therefore leaves
    // one byte of the checksum.
    const std::string head =
        std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", 13, be32(4) + be32(4) + std::string("\x08\0\0\0\0", 5));
    const std::string end = chunk("IEND", 0, "");
    const std::vector<std::pair<std::string, bool>> cases = {
        {head + chunk("IDAT", 3, "abc") + end, true},
        {head + chunk("tEXt", 0x7FFFFFF0U, "abc") + end, false},  // the decoder would read 2 GB of nothing
        {head + chunk("IDAT", 3, "abc"), false},                  // no end
        {head.substr(0, 30), false},
        {std::string("\xFF\xD8\xFF\xE0", 4), true},  // not a PNG: the JPEG decoder stops at the data's end
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(pictureChunksFit(cases[i].first), cases[i].second) << i;
    }
}

TEST(WebAddress, LinksResolveAgainstThePage)
{
    // The page's query is dropped before a path is joined, and steps above the root are ignored.
    // Resolving does not judge: the file: link comes out unchanged, so the result still has to
    // pass isAllowedUrl.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"https://a.org/x/page.html", "b.html", "https://a.org/x/b.html"},
        {"https://a.org/x/page.html?q=1", "../b.png", "https://a.org/b.png"},
        {"https://a.org/x/", "/c/d.css", "https://a.org/c/d.css"},
        {"https://a.org:8443/x/page.html", "#stored", "https://a.org:8443/x/page.html#stored"},
        {"https://a.org/x/page.html", "//b.org/y", "https://b.org/y"},
        {"https://a.org/x/page.html", "file:///etc/passwd", "file:///etc/passwd"},
        {"https://a.org/", "../../../up", "https://a.org/up"},
        {"/site/moreinfo-itunes.html", "more-apps/index.html", "/site/more-apps/index.html"},
        {"/site/more-apps/index.html", "../style.css", "/site/style.css"},
    };
    for (const auto& [base, link, want] : cases) {
        EXPECT_EQ(resolveUrl(base, link), want) << base << " + " << link;
    }
}

TEST(WebAddress, SiteAddressesFollowTheStore)
{
    // Without a base there is no address at all, rather than a path with no host.
    const SiteAddress none;
    EXPECT_EQ(none.appInfoUrl(5), "");
    EXPECT_EQ(none.moreInfoUrl("google"), "");
    const SiteAddress site{.base = "https://a.org"};
    EXPECT_EQ(site.appInfoUrl(1700000000), "https://a.org/more-apps/appinfo.txt?timeStamp=1700000000");
    // An address that already has a query gets the stamp after "&", not a second "?".
    EXPECT_EQ(withTimeStamp("https://a.org/i.png?v=2", 7), "https://a.org/i.png?v=2&timeStamp=7");
    const std::vector<std::pair<std::string, std::string>> stores = {{"google", "googleplay"},
                                                                     {"amazon", "amazon"},
                                                                     {"samsung", "samsung"},
                                                                     {"apple", "itunes"},
                                                                     {"none", "itunes"}};
    for (const auto& [store, word] : stores) {
        EXPECT_EQ(site.moreInfoUrl(store), "https://a.org/moreinfo-" + word + ".html") << store;
    }
}

TEST(OfflineWeb, AnswersComeInTheNextFrameAndDroppedOnesNever)
{
    Engine engine({});
    // The cast holds only because this engine was given no platform and so uses the offline
    // client.
    auto& http = static_cast<OfflineHttpClient&>(engine.http());
    // Stored without a query, yet found by the request with timeStamp=1 below.
    http.pages["https://a.org/more-apps/appinfo.txt"] = "{}";
    std::vector<std::string> got;
    auto a = engine.http().get({.url = "https://a.org/more-apps/appinfo.txt?timeStamp=1"},
                               [&](const HttpResult& r) { got.push_back(r.ok() ? r.body : "failed"); });
    auto b = engine.http().get({.url = "https://b.org/x"},
                               [&](const HttpResult& r) { got.push_back(r.ok() ? "ok" : "failed"); });
    // The page exists, so only the cancel can explain why "dropped" never arrives.
    auto c = engine.http().get({.url = "https://a.org/more-apps/appinfo.txt"},
                               [&](const HttpResult&) { got.push_back("dropped"); });
    // A refused address is also answered through the callback in the next frame, not from within
    // get().
    auto d = engine.http().get({.url = "file:///etc/passwd"}, [&](const HttpResult& r) {
        got.push_back(r.failure == HttpFailure::refused ? "refused" : "?");
    });
    c.cancel();
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(a.pending());
    engine.step();
    // Answers keep the order of asking, with the cancelled one left out.
    EXPECT_EQ(got, (std::vector<std::string>{"{}", "failed", "refused"}));
    EXPECT_FALSE(a.pending());
}

TEST(OfflineWeb, ViewsTakeTheTouchesInsideThemUntilTheFingerLifts)
{
    Engine engine({});
    // Placed by its middle, the rect covers the points touched below, so a touch the view does not
    // take is counted.
    auto rect = engine.newRect(800, 480);
    rect->x = 400;
    rect->y = 240;
    int sceneTouches = 0;
    rect->onTouch = [&](const TouchEvent&) { return ++sceneTouches > 0; };
    engine.stage().insert(rect);
    auto view = engine.webViews().open({.frame = {0, 100, 800, 480}, .url = "https://a.org/"});
    // The finger goes down inside the view, whose frame starts at y 100, then moves and lifts at y
    // 50. The view keeps it to the end because it began there.
    const std::vector<std::pair<TouchPhase, Vec2>> inside = {
        {TouchPhase::began, {10, 200}}, {TouchPhase::moved, {10, 50}}, {TouchPhase::ended, {10, 50}}};
    for (const auto& [phase, pos] : inside) {
        engine.touch(phase, 1, pos);
        engine.step();
    }
    EXPECT_EQ(sceneTouches, 0);
    // The same point as the lift above, but a new finger that begins outside the view, so the
    // scene gets it.
    engine.touch(TouchPhase::began, 2, {10, 50});
    engine.step();
    EXPECT_EQ(sceneTouches, 1);
    // Letting go of the handle closes the view; the point it took before, y 200, now reaches the
    // scene.
    view.reset();
    engine.touch(TouchPhase::began, 3, {10, 200});
    engine.step();
    EXPECT_EQ(sceneTouches, 2);
    EXPECT_TRUE(static_cast<HeadlessWebViews&>(engine.webViews()).openViews().empty());
}

}  // namespace
}  // namespace tam::engine

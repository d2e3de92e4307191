// Pages and pictures from a hostile site cost the app little: a page past
// the bounds is never parsed, a picture's size is read from its header
// before it is decoded, and a page from a site loads only from that site.
#include "platform/web_page.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/offscreen.hpp"
#include "platform/web_bounds.hpp"
#include "platform/web_view.hpp"
#include "web_wait.hpp"

namespace tam::platform {
namespace {

// The processor time this thread has used, in ms: what a frame's work costs,
// whatever else the machine is doing.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The most memory the process has held so far, and what it holds now, in MiB.
double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
double residentMiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string nested(const std::string& tag, int depth, const std::string& inside = "x")
{
    std::string html = "<html><body>";
    for (int i = 0; i < depth; ++i) {
        html += "<" + tag + ">";
    }
    html += inside;
    for (int i = 0; i < depth; ++i) {
        html += "</" + tag + ">";
    }
    return html + "</body></html>";
}

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

TEST(WebBounds, CountsThePageAsAParserWouldBuildIt)
{
    struct Case {
        const char* name;
        std::string html;
        int depth;
        int elements;
        bool within;
    };
    const PageBounds small{.maxDepth = 10, .maxElements = 20, .maxWords = 30, .maxStyleSheets = 1, .maxStyleBytes = 40};
    const Case cases[] = {
        {"plain", "<p>one two  three</p><p>four</p>", 1, 2, true},
        {"voids hold nothing", "<div><img src=a><br><hr/><input></div>", 1, 5, true},
        {"an end tag closes only its own", "<div><span></b></i></span></div>", 2, 2, true},
        {"unclosed items close their kind", "<ul><li>a<li>b<li>c</ul>", 2, 4, true},
        {"comments and scripts are no markup", "<!-- <div><div> --><script><div><div></script><p>", 1, 2, true},
        {"quoted '>' stays in the tag", R"(<a title="x > y"><b>z</b></a>)", 2, 2, true},
        {"deep", nested("div", 8), 8, 10, false},
        {"stray end tags close nothing", "<html><body>" + repeated("<div></x>", 8), 8, 10, false},
        {"many elements", repeated("<p>a</p>", 21), 1, 21, false},
        {"many words", "<p>" + repeated("w ", 31) + "</p>", 1, 1, false},
        {"many style sheets", R"(<link rel="stylesheet" href=a><LINK REL=StyleSheet href=b>)", 0, 2, false},
        {"a large style", "<style>" + std::string(41, 'x') + "</style>", 0, 1, false},
        // Rows outside a table are dropped by the parser, and their end tags
        // with them: what each held stays open.
        {"what ignored rows hold stays open", repeated("<tr><x>B</tr>", 12), 0, 0, false},
        // Formatting that a block's end cut short is opened again at the next text.
        {"formatting reopened", repeated("<div><b class=a><i class=b>x</div>", 5), 0, 0, false},
    };
    const PageBounds selectors{.maxSelectorLength = 16, .maxSelectorParts = 7, .maxStrayBraces = 6, .maxBlockDepth = 3};
    const std::vector<std::pair<std::string, bool>> styles = {
        {"<style>p b i { color: red } a.x > b { margin: 0 }</style>", true},
        {"<style>@media screen { p b i { color: red } }</style>", true},
        {"<style>p {} " + repeated("t} ", 6) + "th { color: red }</style>", false},  // one selector of 22
        {"<style>" + repeated("a /*{*/ ", 7) + "{}</style>", false},                 // comments hide no '{'
        {"<style>a { color: red; background: blue; margin: 0 } b { padding: 1px }</style>", true},
        {"<style>a>b>c>d>e>f>g>h { color: red }</style>", false},  // eight parts
        {"<style>a,b>c>d>e>f>g>h { color: red }</style>", true},   // a list of one and seven
        {"<style>@media screen { a b c d e f g h { color: red } }</style>", false},
        {"<style>b { margin: 0 0 0 0; padding: 1px 2px 3px 4px }</style>", true},  // declarations are no parts
        {"<style>" + repeated("}", 6) + "a {} p {}</style>", true},
        {"<style>" + repeated("}", 4) + "a {} " + repeated("}", 3) + "p {}</style>", false},  // seven in the sheet
        {"<style>@media a { @media b { p { color: red } } }</style>", true},
        {"<style>@media a { @media b { @media c { p { color: red } } } }</style>", false},  // four blocks deep
        {"<style>p { color: red " + repeated("p { x: 1 ", 4) + "</style>", false},          // and never closed
    };
    for (const auto& [html, within] : styles) {
        EXPECT_EQ(measurePage(html, selectors).withinBounds, within) << html;
    }
    for (const Case& c : cases) {
        const PageShape shape = measurePage(c.html, small);
        EXPECT_EQ(shape.withinBounds, c.within) << c.name;
        if (c.within) {
            EXPECT_EQ(shape.depth, c.depth) << c.name;
            EXPECT_EQ(shape.elements, c.elements) << c.name;
        }
    }
    // The pages of the maker's site lie well inside the bounds.
    for (const char* page : {"moreinfo-itunes.html", "more-apps/index.html"}) {
        std::ifstream in(std::filesystem::path(TAM_ASSET_DIR) / "site" / page);
        const std::string html{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(html.empty()) << page;
        const PageShape shape = measurePage(html);
        EXPECT_TRUE(shape.withinBounds) << page;
        EXPECT_LT(shape.depth * 4, PageBounds{}.maxDepth) << page;
    }
}

// A real PNG of the given size, encoded here.
std::string pngOf(int w, int h)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    std::vector<char> buffer(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
    const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return {buffer.data(), size};
}

// Only a header that claims a picture of w x h, with a valid check sum, and
// a few bytes of data that would decode as a start.
std::string claimedPng(unsigned w, unsigned h)
{
    std::string png = pngOf(8, 8);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((w >> (24U - 8U * static_cast<unsigned>(i))) & 0xFFU);
        png[20 + i] = static_cast<char>((h >> (24U - 8U * static_cast<unsigned>(i))) & 0xFFU);
    }
    // The IHDR's CRC covers its type and data: bytes 12 to 29.
    unsigned crc = 0xFFFFFFFFU;
    for (int i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(png[static_cast<std::size_t>(i)]);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1U) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    crc ^= 0xFFFFFFFFU;
    for (int i = 0; i < 4; ++i) {
        png[29 + i] = static_cast<char>((crc >> (24U - 8U * static_cast<unsigned>(i))) & 0xFFU);
    }
    return png;
}

class WebPageTest : public ::testing::Test {
protected:
    // Lays the page out with these pictures and answers the size each got.
    std::vector<litehtml::size> sizesOf(const std::vector<std::string>& pictures,
                                        const std::string& pageUrl = "https://maker.test/page.html")
    {
        std::string html = "<html><body>";
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            resources["https://maker.test/" + std::to_string(i) + ".png"] = pictures[i];
            html += "<img src=\"" + std::to_string(i) + ".png\">";
        }
        page.setHtml(html + "</body></html>", pageUrl);
        page.layout(800, 480);
        page.paint();
        std::vector<litehtml::size> sizes(pictures.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            page.get_image_size((std::to_string(i) + ".png").c_str(), "", sizes[i]);
        }
        return sizes;
    }

    OffscreenPlatform screen{800, 480};
    std::map<std::string, std::string> resources;
    WebPage page{screen.window().sdlRenderer(),
                 1,
                 {.resource = [this](const std::string& url, bool /*picture*/) -> const std::string* {
                     auto it = resources.find(url);
                     return it != resources.end() ? &it->second : nullptr;
                 }}};
};

TEST_F(WebPageTest, AHugePictureIsNeverDecoded)
{
    sizesOf({pngOf(4, 4)}, "https://maker.test/warm.html");  // the decoder's first use costs what no picture does
    const double peak = peakMiB();
    const double start = threadMs();
    const auto sizes = sizesOf({claimedPng(50000, 50000), claimedPng(20000, 20000)});
    EXPECT_LT(threadMs() - start, 50);
    EXPECT_LT(peakMiB() - peak, 50);
    for (const auto& s : sizes) {
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.height, 0);
    }
    EXPECT_EQ(page.picturePixels(), 0);
}

TEST_F(WebPageTest, PicturesKeepToTheSideLimitAndThePagesBudget)
{
    const int side = WebPage::maxPictureSide;
    const int tall = static_cast<int>(WebPage::picturePixelBudget / side / 2);  // half the budget each
    const auto sizes = sizesOf(
        {pngOf(40, 30), pngOf(side + 1, 4), pngOf(side, tall), pngOf(side, tall), "not a picture", pngOf(20, 10)});
    const std::vector<std::pair<int, int>> want = {{40, 30}, {0, 0}, {side, tall}, {0, 0}, {0, 0}, {20, 10}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(sizes[i].width, want[i].first) << i;
        EXPECT_EQ(sizes[i].height, want[i].second) << i;
    }
    EXPECT_EQ(page.picturePixels(), 40 * 30 + static_cast<long long>(side) * tall + 20 * 10);
}

TEST_F(WebPageTest, APagePastTheBoundsStaysEmpty)
{
    EXPECT_TRUE(page.setHtml(nested("div", 20), "https://maker.test/"));
    EXPECT_TRUE(page.loaded());
    EXPECT_FALSE(page.setHtml(nested("div", 8000), "https://maker.test/"));
    EXPECT_FALSE(page.loaded());
    // Tables inside tables, by their tags or by their styles, lay out all
    // they hold again at every level.
    const std::string cell = R"(<div style="display: table-cell">)";
    const std::vector<std::pair<std::string, bool>> tables = {
        {"<table><tr><td>a<td>b<tr><td>c</table><table><tr><td>d</table>", true},
        {"<table><tr><td><table><tr><td>a</table></table>", false},
        {cell + "a</div>" + cell + "b</div>", true},
        {cell + cell + cell + "a</div></div></div>", false},
    };
    for (const auto& [html, loads] : tables) {
        EXPECT_EQ(page.setHtml(html, "https://maker.test/"), loads) << html;
        EXPECT_EQ(page.loaded(), loads) << html;
    }
    page.layout(800, 480);
    EXPECT_EQ(page.height(), 0);
}

TEST_F(WebPageTest, APileOfBoxesOrLettersCostsAFewLayersOfThePage)
{
    const std::string box =
        R"html(<div style="position:absolute; top:0; left:0; width:300px; height:4000px; background:rgba(0,0,0,0.5)">)html"
        "</div>";
    const std::string line = R"(<p style="margin:0; font-size:100px">)" + repeated("Wwwwww ", 10) + "</p>";
    const std::vector<std::pair<const char*, std::string>> pages = {
        {"400 see-through boxes on one place", "<body>" + repeated(box, 400)},
        {"400 lines of large letters on one line", R"(<body style="line-height:0">)" + repeated(line, 400)},
        {"a word of 200000 letters", "<p>" + std::string(200000, 'w')},
        {"letters 8000 pixels tall", R"(<p style="margin:0; font-size:8000px">Wide words)"},
    };
    page.setHtml("<p>warm</p>", "https://maker.test/warm.html");  // the fonts' first use costs what no page does
    page.layout(300, 480);
    page.paint();
    for (const auto& [name, html] : pages) {
        const double peak = peakMiB();
        const double start = threadMs();
        ASSERT_TRUE(page.setHtml(html, std::string("https://maker.test/") + name)) << name;
        page.layout(300, 480);
        const auto pixels = page.paint();
        EXPECT_LT(threadMs() - start, 1500) << name;
        EXPECT_LT(peakMiB() - peak, 100) << name;
        ASSERT_TRUE(pixels) << name;
        // Whatever was cut, the page's top still shows what it holds.
        const auto top = pixels->argb.begin() + pixels->width * std::min(pixels->height, 100);
        const auto dark = std::count_if(pixels->argb.begin(), top, [](std::uint32_t p) { return (p & 0xFFU) < 128; });
        EXPECT_GT(dark, 50) << name;
    }
}

TEST_F(WebPageTest, AWordPastTheEdgeIsDrawnAsFarAsTheEdgeReaches)
{
    const std::string html = R"(<p style="margin:0 0 0 7px; white-space:nowrap">)" + repeated("Wide", 200) + "</p>";
    const auto paintAt = [&](int width) {
        page.setHtml(html, "https://maker.test/" + std::to_string(width));
        page.layout(width, 480);
        return page.paint();
    };
    const auto narrow = paintAt(300);
    const auto wide = paintAt(4000);
    ASSERT_TRUE(narrow && wide);
    ASSERT_EQ(narrow->height, wide->height);
    int differ = 0;
    for (int y = 0; y < narrow->height; ++y) {
        for (int x = 0; x < narrow->width; ++x) {
            differ += narrow->argb[static_cast<std::size_t>(y * narrow->width + x)] !=
                              wide->argb[static_cast<std::size_t>(y * wide->width + x)]
                          ? 1
                          : 0;
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(WebPageTest, PagesShareTheirOpenFontsAndOutliveEachOther)
{
    // Fonts opened for one page serve the next, and stay open when the first goes.
    auto fonts = std::make_shared<FontFiles>(false);
    const std::string html = "<html><body><h1>Tavo</h1><p>and <b>Mip</b> <i>go</i> <code>out</code></p></body></html>";
    int first = 0;
    {
        WebPage one{screen.window().sdlRenderer(), 1, {}, {}, fonts};
        one.setHtml(html, "https://maker.test/one.html");
        one.layout(300, 480);
        ASSERT_TRUE(one.paint());
        first = one.height();
    }
    const std::size_t opened = fonts->opened();
    WebPage two{screen.window().sdlRenderer(), 1, {}, {}, fonts};
    two.setHtml(html, "https://maker.test/two.html");
    two.layout(300, 480);
    EXPECT_TRUE(two.paint());
    EXPECT_GT(first, 40);
    EXPECT_EQ(two.height(), first);
    EXPECT_GE(opened, 3U);  // heading, text and monospace sizes at least
    EXPECT_EQ(fonts->opened(), opened);
}

// Views over canned answers, so a test controls every byte a site sends.
class HostileSite : public ::testing::Test {
protected:
    HostileSite()
    {
        auto services = screen.services();
        services.http = &http;
        services.web = &views;
        engine = std::make_unique<engine::Engine>(screen.engineOptions(), services);
    }

    OffscreenPlatform screen{800, 480};
    engine::OfflineHttpClient http;
    LiteWebViews views{{.renderer = screen.window().sdlRenderer(), .screen = screen.metrics(), .http = &http}};
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(HostileSite, ADeepOrCrowdedPageCostsNoFrameAndLittleMemory)
{
    const std::vector<std::pair<const char*, std::string>> pages = {
        {"8000 deep", nested("div", 8000)},
        {"150000 deep", nested("div", 150000)},
        {"150000 unclosed", "<html><body>" + repeated("<div></x>", 110000)},
        {"100000 wide", "<html><body>" + repeated("<p>a</p>", 100000)},
        {"a million letters of words", "<p>" + repeated("ab ", 330000)},
    };
    screen.drawFrame(*engine);  // the renderer's first frame costs what no page does
    for (const auto& [name, html] : pages) {
        const std::string url = "https://maker.test/page-" + std::to_string(http.requested.size());
        http.pages[url] = html;
        const double peak = peakMiB();
        const double resident = residentMiB();
        auto view = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = url});
        double longest = 0;
        double held = 0;
        for (int i = 0; i < 10; ++i) {
            // The frame's logic is where a page is parsed, laid out and painted.
            const double start = threadMs();
            engine->step();
            longest = std::max(longest, threadMs() - start);
            screen.drawFrame(*engine);
            held = std::max(held, residentMiB() - resident);
        }
        EXPECT_LT(longest, 50) << name;
        EXPECT_LT(std::max(held, peakMiB() - peak), 50) << name;
        EXPECT_EQ(http.requested.back(), url) << name;  // asked for, and not parsed
    }
}

// As crowded and as wordy as a page may be: its parse and its paint each
// cost far more than a frame may.
std::string pageAtTheBounds(const std::string& style = "")
{
    const PageBounds bounds;
    const int depth = bounds.maxDepth / 2;
    const int paragraphs = bounds.maxElements - depth - 40;
    std::string body = "<h1>Tavo and Mip</h1>" + repeated("<div>", depth);
    for (int i = 0; i < paragraphs; ++i) {
        body += "<p>w" + std::to_string(i % 97) + " two three</p>";
    }
    return "<html style=\"" + style + "\"><body>" + body + repeated("</div>", depth) + "</body></html>";
}

TEST_F(HostileSite, APageThatArrivesIsParsedAndPaintedInFramesApart)
{
    // Its parse and its paint each cost far more than its layout, and no
    // frame bears both.
    const std::string html = pageAtTheBounds();
    ASSERT_TRUE(measurePage(html).withinBounds);
    http.pages["https://maker.test/full.html"] = html;
    screen.drawFrame(*engine);
    auto view = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = "https://maker.test/full.html"});
    double longest = 0;
    double total = 0;
    test::untilPagesShown(*engine, views, 2, [&] {
        const double start = threadMs();
        engine->step();
        const double spent = threadMs() - start;
        longest = std::max(longest, spent);
        total += spent;
        screen.drawFrame(*engine);
    });
    EXPECT_LT(longest, total * 0.8);
}

// The number of pixels of the frame near this colour.
int pixelsNear(const Frame& f, Rgb want, int tol)
{
    int n = 0;
    for (const Rgb& c : f.pixels) {
        n += std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol && std::abs(c.b - want.b) <= tol ? 1 : 0;
    }
    return n;
}

TEST_F(HostileSite, APageAtTheBoundsLoadsWithNoFrameOver50Ms)
{
    http.pages["https://maker.test/full.html"] = pageAtTheBounds();
    screen.drawFrame(*engine);
    auto view = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = "https://maker.test/full.html"});
    double longest = 0;
    int frames = 0;
    const bool rested = test::untilPagesShown(*engine, views, 2, [&] {
        const double start = threadMs();
        engine->step();
        longest = std::max(longest, threadMs() - start);
        ++frames;
        screen.drawFrame(*engine);
    });
    EXPECT_TRUE(rested);
    EXPECT_LT(longest, 50) << "over " << frames << " frames";
    // Once the worker is done, the page's words show.
    EXPECT_GT(pixelsNear(screen.drawFrame(*engine), {0, 0, 0}, 80), 500);
}

TEST_F(HostileSite, AViewGoneWhileItsPageIsInTheWorkerLeavesNothing)
{
    http.pages["https://maker.test/full.html"] = pageAtTheBounds("background: #0000ff");
    http.pages["https://maker.test/next.html"] = "<html style=\"background: #ff0000\"><body>next</body></html>";
    auto view = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = "https://maker.test/full.html"});
    engine->step();  // the page comes, and goes to the worker
    engine->step();
    ASSERT_TRUE(views.busy());
    const auto start = std::chrono::steady_clock::now();
    view.reset();
    const std::chrono::duration<double, std::milli> gone = std::chrono::steady_clock::now() - start;
    EXPECT_LT(gone.count(), 50) << "the view waited for its page";
    EXPECT_FALSE(views.busy());
    // The next view shows its own page, never the one that was in work.
    auto next = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = "https://maker.test/next.html"});
    ASSERT_TRUE(test::untilPagesShown(*engine, views, 2));
    const Frame shown = screen.drawFrame(*engine);
    EXPECT_GT(pixelsNear(shown, {255, 0, 0}, 8), 800 * 400);
    EXPECT_EQ(pixelsNear(shown, {0, 0, 255}, 8), 0);
}

TEST_F(HostileSite, ANewerPageReplacesOneStillInWork)
{
    http.pages["https://maker.test/full.html"] = pageAtTheBounds("background: #0000ff");
    http.pages["https://maker.test/next.html"] = "<html style=\"background: #ff0000\"><body>next</body></html>";
    auto view = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = "https://maker.test/full.html"});
    engine->step();  // the first page comes, and goes to the worker
    engine->step();
    view->load("https://maker.test/next.html");
    int blue = 0;
    test::untilPagesShown(*engine, views, 2, [&] {
        engine->step();
        blue = std::max(blue, pixelsNear(screen.drawFrame(*engine), {0, 0, 255}, 8));
    });
    EXPECT_EQ(blue, 0) << "the older page showed";
    EXPECT_GT(pixelsNear(screen.drawFrame(*engine), {255, 0, 0}, 8), 800 * 400);
}

TEST_F(HostileSite, APageFromTheSiteLoadsOnlyFromTheSiteOverHttps)
{
    http.pages["https://maker.test/more-apps/"] = R"(<html><head>
<link rel="stylesheet" href="http://127.0.0.1:8080/style.css">
<link rel="stylesheet" href="/style.css"></head><body>
<img src="http://127.0.0.1/a.png"><img src="http://localhost:8000/b.png"><img src="https://other.test/c.png">
<img src="//maker.test:8443/d.png"><img src="e.png"><img src="https://MAKER.test/f.png">
</body></html>)";
    auto view = engine->webViews().open({.frame = {0, 0, 800, 480}, .url = "https://maker.test/more-apps/"});
    test::untilPagesShown(*engine, views, 5);
    std::vector<std::string> asked = http.requested;
    std::vector<std::string> want = {"https://MAKER.test/f.png", "https://maker.test/more-apps/",
                                     "https://maker.test/more-apps/e.png", "https://maker.test/style.css"};
    std::sort(asked.begin(), asked.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(asked, want);
}

}  // namespace
}  // namespace tam::platform

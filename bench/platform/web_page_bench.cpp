// What a page of the maker's site costs the app's thread while it loads:
// the slowest frame (opening the view, then each step until page, style
// sheet and pictures are in and the views' worker has painted and the view
// uploaded it; the first view of the run finds and opens the fonts), in the
// thread's processor time, so a busy machine moves the figure little. A page
// as large as the bounds let in shows what the worker spares the frame.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/web.hpp"
#include "platform/offscreen.hpp"
#include "platform/web_bounds.hpp"
#include "platform/web_page.hpp"
#include "platform/web_view.hpp"

namespace {

using namespace tam;

double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The built site, answered from memory at https://maker.test/.
void serveSite(engine::OfflineHttpClient& http)
{
    const auto root = std::filesystem::path(TAM_ASSET_DIR) / "site";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            http.pages["https://maker.test/" + entry.path().lexically_relative(root).generic_string()] = {
                std::istreambuf_iterator<char>(in), {}};
        }
    }
    // As many tags and words as a page may have, nested half as deep as it may.
    const platform::PageBounds bounds;
    const int depth = bounds.maxDepth / 2;
    std::string body;
    for (int i = 0; i < depth; ++i) {
        body += "<div>";
    }
    for (int i = 0; i < bounds.maxElements - depth - 40; ++i) {
        body += "<p>w" + std::to_string(i % 97) + " two three</p>";
    }
    for (int i = 0; i < depth; ++i) {
        body += "</div>";
    }
    http.pages["https://maker.test/bounds.html"] = "<html><body>" + body + "</body></html>";
}

void sitePageWorstFrame(benchmark::State& state, const char* page, bool overHttp)
{
    static platform::OffscreenPlatform screen{800, 480};
    static engine::OfflineHttpClient http;
    static const bool served = (serveSite(http), true);
    (void)served;
    platform::LiteWebViews views{{.renderer = screen.window().sdlRenderer(),
                                  .screen = screen.metrics(),
                                  .http = &http,
                                  .localRoot = std::filesystem::path(TAM_ASSET_DIR) / "site"}};
    const std::string url = overHttp ? std::string("https://maker.test/") + page
                                     : (std::filesystem::path(TAM_ASSET_DIR) / "site" / page).string();
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        // A view opens in a scene's logic, after the frame's web step: the
        // next frame's step is the first of the view's own.
        double start = threadMs();
        auto view = views.open({.frame = {0, 80, 800, 480}, .url = url});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; frame <= 8 || (views.busy() && std::chrono::steady_clock::now() < until); ++frame) {
            const double spent = threadMs() - start;
            worst = std::max(worst, spent);
            total += spent;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker's time is its own
            start = threadMs();
            http.poll();
            views.step();
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["load_ms"] = total / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(sitePageWorstFrame, moreinfo_installed, "moreinfo-googleplay.html", false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(sitePageWorstFrame, moreinfo_from_site, "moreinfo-itunes.html", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(sitePageWorstFrame, more_apps_from_site, "more-apps/index.html", true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(sitePageWorstFrame, at_the_bounds, "bounds.html", true)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same page's parse, layout and paint apart, each after a change of
// width so that each runs in full, with warm fonts and words.
void sitePageStages(benchmark::State& state, const char* page)
{
    static platform::OffscreenPlatform screen{800, 480};
    static engine::OfflineHttpClient http;
    static const bool served = (serveSite(http), true);
    (void)served;
    platform::WebPage web{screen.window().sdlRenderer(),
                          1,
                          {.resource = [](const std::string& url, bool /*picture*/) -> const std::string* {
                              auto it = http.pages.find(url);
                              return it != http.pages.end() ? &it->second : nullptr;
                          }}};
    const std::string url = std::string("https://maker.test/") + page;
    const std::string& html = http.pages.at(url);
    double parse = 0;
    double layout = 0;
    double paint = 0;
    int width = 800;
    for (auto _ : state) {
        const double t0 = threadMs();
        web.setHtml(html, url);
        const double t1 = threadMs();
        web.layout(width, 480);
        const double t2 = threadMs();
        benchmark::DoNotOptimize(web.paint());
        const double t3 = threadMs();
        parse += t1 - t0;
        layout += t2 - t1;
        paint += t3 - t2;
        width = width == 800 ? 799 : 800;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parse / n;
    state.counters["layout_ms"] = layout / n;
    state.counters["paint_ms"] = paint / n;
}

BENCHMARK_CAPTURE(sitePageStages, moreinfo, "moreinfo-itunes.html")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(sitePageStages, more_apps, "more-apps/index.html")->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

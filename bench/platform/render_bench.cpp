// What a frame costs: N quads through the renderer, batched and not, a
// display tree drawn by the engine, and the first frame of a new window.
#include <array>

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "platform/offscreen.hpp"
#include "platform/sdl_texture.hpp"

namespace {

using namespace tam;

// Reading one pixel waits for the GPU to finish the frame.
void finish(platform::OffscreenPlatform& p)
{
    // Quads still waiting in the batch have to be sent first, or the read would not wait for them.
    p.renderer().flush();
    std::array<Uint8, 4> px{};
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(p.window().sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, px.data(), 4);
}

// A 64 by 64 texture of one colour. Its alpha of 200 keeps it translucent, so quads that overlap
// have to be blended.
std::shared_ptr<platform::SdlTexture> solid(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 200));
    auto t = platform::uploadTexture(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

// The body of both quad benchmarks. With alternate set, even quads use one texture and odd quads
// the other, so no two neighbours share one and a batch cannot run on across them.
void drawQuads(benchmark::State& state, bool alternate)
{
    platform::OffscreenPlatform p(1280, 768);
    // The textures are made on the window's renderer; declared after p, they are released before
    // it.
    const auto a = solid(p.window().sdlRenderer(), 250, 100, 50);
    const auto b = solid(p.window().sdlRenderer(), 50, 100, 250);
    const auto n = static_cast<int>(state.range(0));
    auto& r = p.renderer();
    for (auto _ : state) {
        r.beginFrame();
        for (int i = 0; i < n; ++i) {
            // Spreads the quads in a fixed pattern that is the same in each run: quad 33 lands at
            // x = 1221 % 1200 = 21 and y = 1749 % 700 = 349. The largest corners, 1263 and 763,
            // still lie inside the window.
            const auto x = static_cast<float>((i * 37) % 1200);
            const auto y = static_cast<float>((i * 53) % 700);
            const engine::Quad q{.pos = {{{x, y}, {x + 64, y}, {x + 64, y + 64}, {x, y + 64}}},
                                 .uv = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                 .color = {}};
            r.drawQuad(alternate && i % 2 == 1 ? b.get() : a.get(), engine::Blend::normal, q);
        }
        // Inside the timed loop, so that the GPU's work is counted with the frame that caused it.
        finish(p);
        // Read after finish() has flushed the batch. Each frame overwrites the value, so the
        // report shows the last one.
        state.counters["calls"] = r.drawCalls();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void quadsOneTexture(benchmark::State& state)
{
    drawQuads(state, false);
}
void quadsAlternating(benchmark::State& state)
{
    drawQuads(state, true);
}
BENCHMARK(quadsOneTexture)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(quadsAlternating)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A scene-sized display tree: N pictures in groups, drawn through the engine.
void engineTree(benchmark::State& state)
{
    platform::OffscreenPlatform p(1280, 768);
    // Built from the platform's options and services, so it is declared after p and destroyed
    // before it.
    engine::Engine engine(p.engineOptions(), p.services());
    const auto tex = solid(p.window().sdlRenderer(), 200, 180, 90);
    const auto n = static_cast<int>(state.range(0));
    // Twenty pictures a group: 200 gives 10 groups and 1000 gives 50. Sizes should be multiples of
    // 20, as the item count below uses n itself.
    for (int g = 0; g < n / 20; ++g) {
        auto group = engine.newGroup();
        group->setPosition(static_cast<float>(g * 31 % 700), static_cast<float>(g * 17 % 400));
        group->rotation = static_cast<float>(g * 7);
        for (int i = 0; i < 20; ++i) {
            auto img = std::make_shared<engine::Image>(tex, 48.0F, 48.0F);
            img->setPosition(static_cast<float>(i * 5), static_cast<float>(i * 3));
            group->insert(img);
        }
        engine.stage().insert(group);
    }
    for (auto _ : state) {
        p.renderer().beginFrame();
        // The engine is not stepped in the loop, so the tree stands still and only drawing is
        // timed.
        engine.draw(p.renderer(), 0.5F);
        finish(p);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(engineTree)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// From nothing to a first presented frame: SDL, the window, the renderer,
// the engine and one draw.
void firstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        // Platform and engine live inside the loop body, so each round starts from nothing and its
        // time includes tearing them down.
        platform::OffscreenPlatform p(1280, 768);
        engine::Engine engine(p.engineOptions(), p.services());
        auto back = engine.newRect(800, 480);
        engine.stage().insert(back);
        p.renderer().beginFrame();
        engine.draw(p.renderer());
        p.renderer().present();
        finish(p);
    }
}
// The count is fixed at five because each round opens and closes a whole platform.
BENCHMARK(firstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// bareframe: the least a window of ours can do. It opens a 1280x768 window
// with the app's renderer settings (OpenGL SDL_Renderer, vsync, logical size
// fixed at start), loads three pictures and draws them as three textured
// quads a frame, paced like the app's main loop. The benchmarks hold the
// app's start-up, memory and frame time against it.
//
//   bareframe [--seconds S] PICTURE PICTURE PICTURE
// With --seconds it ends after S seconds of frames and prints the mean
// draw-and-present time and the peak memory; TAM_FIRST_PRESENT works as in
// the app.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/measure.hpp"

namespace {

constexpr int windowWidth = 1280;
constexpr int windowHeight = 768;

struct Args {
    double seconds = 0;  // 0: until the window closes
    std::array<const char*, 3> pictures{};
};

bool parse(int argc, char** argv, Args& args)
{
    int next = 1;
    if (argc > 2 && std::string(argv[1]) == "--seconds") {
        args.seconds = std::strtod(argv[2], nullptr);
        next = 3;
    }
    if (argc - next != 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        args.pictures.at(i) = argv[next + static_cast<int>(i)];
    }
    return true;
}

int fail(const char* what)
{
    std::fprintf(stderr, "bareframe: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    tam::platform::FirstPresentReport firstPresent;
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: bareframe [--seconds S] PICTURE PICTURE PICTURE\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail("SDL_Init");
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window =
        SDL_CreateWindow("bareframe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        return fail("window");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        return fail("renderer");
    }
    int pw = 0;
    int ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    SDL_RenderSetLogicalSize(renderer, pw, ph);
    std::array<SDL_Texture*, 3> textures{};
    for (std::size_t i = 0; i < textures.size(); ++i) {
        textures.at(i) = IMG_LoadTexture(renderer, args.pictures.at(i));
        if (textures.at(i) == nullptr) {
            return fail(args.pictures.at(i));
        }
    }

    SDL_DisplayMode mode;
    const bool known =
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0;
    const double refreshMs = 1000.0 / (known ? mode.refresh_rate : 60);
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const Uint64 begin = SDL_GetPerformanceCounter();
    double drawnMs = 0;
    long frames = 0;
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            running = running && e.type != SDL_QUIT;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        const double t = static_cast<double>(start - begin) / ticksPerMs;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (std::size_t i = 0; i < textures.size(); ++i) {
            // Moving, so no frame can be skipped as unchanged.
            const float x =
                100.0F + 300.0F * static_cast<float>(i) + static_cast<float>(static_cast<long>(t / 10) % 100);
            const SDL_FRect dst{x, 150.0F + 100.0F * static_cast<float>(i), 400, 400};
            SDL_RenderCopyF(renderer, textures.at(i), nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
        firstPresent.presented(!textures.empty());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs;
        drawnMs += spent;
        ++frames;
        if (args.seconds > 0 && t > args.seconds * 1000) {
            break;
        }
        if (spent + 1 < refreshMs) {
            SDL_Delay(static_cast<Uint32>(refreshMs - spent));
        }
    }
    if (args.seconds > 0) {
        std::printf("frames: %ld\ndraw+present: %.3f ms\npeak memory: %ld KiB\nresident now: %ld KiB\n", frames,
                    drawnMs / static_cast<double>(frames), tam::platform::peakResidentKiB(),
                    tam::platform::statusKiB("VmRSS"));
    }
    for (SDL_Texture* t : textures) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}

// The limit for start-up time and memory: an SDL window that draws three textured quads.
#include <vector>

#include <SDL.h>

// The loop's end test, SDL_QuitRequested(), also pumps the event queue, and nothing else here
// does.
int main()
{
    SDL_Init(SDL_INIT_VIDEO);
    auto* renderer = SDL_CreateRenderer(SDL_CreateWindow("bare", 0, 0, 1280, 768, 0), -1, 0);
    const std::vector<Uint32> pixels(400 * 500, 0xffe0c090);
    auto* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, 0, 400, 500);
    // The pitch is in bytes, not pixels: 400 pixels of 4 bytes make rows of 1600.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 400 * 4);
    for (; !SDL_QuitRequested(); SDL_Delay(16)) {
        const SDL_Rect piece{100, 100, 500, 500};
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_MOD);
        SDL_RenderCopyEx(renderer, texture, nullptr, &piece, 20, nullptr, SDL_FLIP_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // The blend mode stays with the texture, so without this the next frame's first quad would
        // multiply too.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderPresent(renderer);
    }
}

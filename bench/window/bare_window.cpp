// The floor of the window's start-up: a bare SDL program that opens the
// window varnok opens (800 x 624, resizable, HiDPI-aware), shows one frame
// of an 800 x 600 picture below a 24-pixel strip, reports when it did on the
// monotonic clock and ends. "software" as its argument draws the way varnok
// does without a GPU driver (the software renderer on the window surface);
// otherwise SDL's default renderer.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    const bool software = argc > 1 && std::strcmp(argv[1], "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 624,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGR24,
                                                        SDL_TEXTUREACCESS_STREAMING, 800, 600)
                                    : nullptr;
    if (!texture) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<unsigned char> pixels(800 * 600 * 3, 0x40);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 800 * 3);
    SDL_SetRenderDrawColor(renderer, 212, 208, 200, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect screen{0, 24, 800, 600};
    SDL_RenderCopy(renderer, texture, nullptr, &screen);
    SDL_RenderPresent(renderer);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "bare_window: first frame at %.3f ms\n",
                 std::chrono::duration<double, std::milli>(now).count());
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

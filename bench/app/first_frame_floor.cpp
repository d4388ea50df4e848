// The floor for the game's start-up: a bare SDL2 + SDL_ttf program that opens a window of the
// game's size, draws one line of Cyrillic text with the game's font and presents it, then quits.
// bench/app/measure-first-frame runs it beside the game in one run.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const char* fontPath = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "first_frame_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  TTF_Font* font = TTF_OpenFont(fontPath, 32);
  if (!renderer || !font) {
    std::fprintf(stderr, "first_frame_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* text =
      TTF_RenderUTF8_Blended(font, "Утро. Телефон вибрирует.", SDL_Color{20, 20, 20, 255});
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  SDL_SetRenderDrawColor(renderer, 245, 240, 230, 255);
  SDL_RenderClear(renderer);
  if (texture) {
    const SDL_Rect place{40, 440, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
  }
  SDL_RenderPresent(renderer);
  const auto drawn = std::chrono::steady_clock::now();
  std::fprintf(stderr, "first_frame_floor: first frame drawn %lld ms after start\n",
               static_cast<long long>(
                   std::chrono::duration_cast<std::chrono::milliseconds>(drawn - started).count()));
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}

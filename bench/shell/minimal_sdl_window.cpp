// The reference for the start-up timing: a minimal SDL program that opens a full-screen window,
// presents one frame of the intro's background colour on the window's surface (as the program
// presents where there is no graphics device), and waits to be ended.
#include <SDL.h>

int main(int, char**) {
  // The window's own surface, not an OpenGL texture standing for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("reference", 0, 0, 1024, 768, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 150, 199, 214));
  SDL_UpdateWindowSurface(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}

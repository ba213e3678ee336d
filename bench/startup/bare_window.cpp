// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the game's start-up: an SDL program that opens the window the game's
// host opens (same hints, title, size and place, drawn through its surface), presents
// one frame and reports it as the game does: "bare_window --ready-fd FD".

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--ready-fd") != 0) {
        std::fprintf(stderr, "usage: bare_window --ready-fd FD\n");
        return 2;
    }
    const int fd = std::atoi(argv[2]);
    // As the game's host: without it, SDL backs the window's surface with OpenGL and
    // loads the whole GL stack first, which is no part of the floor.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("コルヴァ館", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1024, 768, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 128, 128));
    SDL_UpdateWindowSurface(window);
    constexpr char kLine[] = "frame\n";
    [[maybe_unused]] const ssize_t written = write(fd, kLine, sizeof kLine - 1);
    close(fd);
    // Up like the game until asked to quit.
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

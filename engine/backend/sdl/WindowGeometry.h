#pragma once

struct SDL_Window;

namespace hx {

// The size the windowing system really gives a window, in window units. SDL keeps its own idea of it,
// which it sets to the requested full-screen size even when nothing on the display granted the switch
// (an X display without a window manager): that idea is what the frame buffer is made from. On X11 this
// asks the server; elsewhere SDL's size is all there is. False when the window cannot be asked.
bool realWindowSize(SDL_Window* window, int& width, int& height);

} // namespace hx

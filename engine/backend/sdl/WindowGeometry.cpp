#include "engine/backend/sdl/WindowGeometry.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace hx {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// XGetGeometry, found in the X library SDL has already loaded: the engine takes no link dependency on
// X11 of its own, and a game built with X11 in SDL still runs where only Wayland is offered.
using GetGeometry = Status (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                               unsigned*);

GetGeometry xGetGeometry() {
    static GetGeometry fn = [] {
        void* lib = SDL_LoadObject("libX11.so.6");
        return lib ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(lib, "XGetGeometry")) : nullptr;
    }();
    return fn;
}
#endif

} // namespace

bool realWindowSize(SDL_Window* window, int& width, int& height) {
    if (!window) {
        return false;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        GetGeometry get = xGetGeometry();
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        if (get && get(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) &&
            w > 0 && h > 0) {
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            return true;
        }
        return false;
    }
#endif
    SDL_GetWindowSize(window, &width, &height);
    return width > 0 && height > 0;
}

} // namespace hx

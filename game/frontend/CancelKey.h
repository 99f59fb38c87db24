#pragma once

// Who the Cancel key (Escape) goes to. Each press goes to one thing: the newest layer still open (a
// window, the settings panel, a pile list, skill aiming), or, with no layer open, to one component
// that asks for it unlayered (the top bar's settings button). So one press closes only the innermost
// open thing, whatever order the components update in.

namespace hx {
class Entity;
}

class CancelKey {
public:
    // `layer` has just been shown (or its mode begun): it now comes first.
    static void Opened(hx::Entity* layer);
    // `layer` stops taking the key though its object may stay shown (a mode that ended).
    static void Closed(hx::Entity* layer);
    // True at most once a frame: the key went down this frame, nothing took it yet, and `layer` is the
    // newest open layer (shown in the hierarchy and not closed).
    static bool Take(hx::Entity& layer);
    // The same for `asker` when no layer is open at all.
    static bool TakeUnlayered(hx::Entity& asker);
    // The newest open layer, or null.
    static hx::Entity* Top();
};

#pragma once

// The layout of scene "Start" beside its windows: the backdrop with the title and the torch decoration,
// the main menu (the run buttons down the left, the chosen profile at the top right), the notice line
// and the loading panel. Canvas units of the 1920 x 1080 reference screen.

namespace hx {
class Entity;
}
class StartMenuC;

class StartMenuLayout {
public:
    static constexpr float kButtonWidth = 420;
    static constexpr float kButtonHeight = 66;

    // The backdrop "BG" (with the title "Title" over it), wired into `menu`.
    static void PlaceBackdrop(hx::Entity& canvas, StartMenuC& menu);
    // The menu buttons and the profile box, into `menu` (Menu, the four run buttons, FileName).
    static void PlaceMenu(hx::Entity& canvas, StartMenuC& menu);
    // The tutorial question (window 5), hidden.
    static hx::Entity* PlaceTeachSure(hx::Entity& canvas, StartMenuC& menu);
    // The notice line and the loading panel (tip and bar), hidden; the panel drawn over everything.
    static void PlaceLoad(hx::Entity& canvas, StartMenuC& menu);
};

#pragma once

// The layout of the settings panel: a cover over the scene with the panel in its middle. Display
// (resolution, full screen, frame rate, vertical sync, window scale) down the left, sound and the map's
// scroll speed down the right, the display aids under them, the run commands along the bottom and the
// give-up question over it all. Hidden; the panel's own object shows and hides it.

namespace hx {
class Entity;
}
class SettingC;

class SettingCLayout {
public:
    static SettingC* Build(hx::Entity& canvas);
    // The same panel in a run scene (map, battle, tower): on a screen canvas of its own over the scene's
    // interface, tagged kTag, closed; SettingC::InScene finds it and OpenSetting opens it. Escape
    // closes it there (in the start menu the menu's Escape path does).
    static SettingC* PlaceInScene();
    static constexpr const char* kTag = "SettingCanvas";
    // The frame-rate dropdown's entries: "Fps" 0..3, then the platform's choice for any other value.
    static constexpr int kFpsOptions = 5;
};

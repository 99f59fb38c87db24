#pragma once

// The layout of the profile screen (window 3): three slot panels side by side (a used slot: its number,
// name, play time, rename, choose and delete; an empty slot: a create button), the back button, and
// the three dialogs (delete, choose over a save, the name box).

namespace hx {
class Entity;
}
class FileC;
class StartMenuC;

class FileCLayout {
public:
    static FileC* Build(hx::Entity& canvas, StartMenuC& menu);
};

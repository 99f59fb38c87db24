#pragma once

// Where the views find the panels and objects of the open scene: the windows of the map's window
// switcher and of the tower controller, by number, and the game-state object.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <cstddef>
#include <string>
#include <vector>

class Globle;
class BMEventC;
class ItemTipsC;

namespace ViewScene {

// The map's window switcher (a component of the map controller), or null outside "BigMap".
BMEventC* MapEvents();
const std::vector<hx::Handle<hx::Entity>>* MapWindows();
const std::vector<hx::Handle<hx::Entity>>* TowerWindows();

// Component T of window `index` of a window list, or null.
template <class T> T* Window(const std::vector<hx::Handle<hx::Entity>>* windows, int index) {
    if (!windows || index < 0 || static_cast<std::size_t>(index) >= windows->size()) {
        return nullptr;
    }
    hx::Entity* e = (*windows)[static_cast<std::size_t>(index)].get();
    return e ? e->getComponentInChildren<T>(true) : nullptr;
}
template <class T> T* MapWindow(int index) {
    return Window<T>(MapWindows(), index);
}
template <class T> T* TowerWindow(int index) {
    return Window<T>(TowerWindows(), index);
}

bool InScene(const char* name);
// The item tooltip of the open scene's controller ("BigMap", "tower", "SampleScene"), or null.
ItemTipsC* ItemTips();
bool OnTouchDevice();
// Plays interface sound `number` through the game-state object.
void Sound(int number);

} // namespace ViewScene

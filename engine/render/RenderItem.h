#pragma once

#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace hx {

class DrawList;
class Entity;

// Something drawn by code outside engine/render (the interface's canvases): a sort key and a callback
// that adds quads or text to the frame's list. A world-space item sorts among the scene's renderers by
// (layer, order, hierarchy order of its owner) and its list is set to the camera's view; screen-space
// items are drawn after every camera, sorted among themselves, with the list in pixels from the bottom
// left. An item whose owner is hidden or gone is skipped.
struct RenderItem {
    Handle<Entity> owner;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool screenSpace = false;
    std::function<void(DrawList&)> draw;
};

} // namespace hx

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiPassive.h"
#include "engine/ui/UiRect.h"

#include <array>

namespace hx::ui {

class Canvas;

// The placement of an interface object inside its parent's rectangle. Anchors (0..1 of the parent)
// give an anchor box; the object's rectangle is that box grown by sizeDelta, with its pivot (0..1 of
// itself) sitting anchoredPosition away from the pivot's point in the box. Everything is in canvas
// units: reference pixels on a screen canvas, the canvas object's local units on a world canvas.
//
// rect() is computed on demand from the parents, so it is right immediately after a field changes.
// Layout groups and size fitters write these fields when the layout is rebuilt (every frame after the
// updates, or at once with forceRebuild()).
//
// The Transform's local scale (x, y) of an object below the canvas enlarges it and its children about
// its pivot when drawn and hit (a card face grown on hover), without changing the layout: rect() and
// the parents' layout stay as they are. Rotation and position of the Transform are not used.
class RectTransform : public Component, public UiPassive {
    HX_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    HX_FIELDS(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

    // Distances of the rect's corners from the anchor box's corners (bottom left, top right).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Stretches over the whole parent with the given insets (left, bottom, right, top).
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void setSize(int axis, float size);

    // In canvas space.
    UiRect rect() const;
    // From the parent's rectangle (the walk of drawing and hit tests passes it down).
    UiRect rectIn(const UiRect& parent) const;
    UiRect parentRect() const;
    // How this object's rect() shows in its canvas after the local scales of it and its ancestors.
    UiScale displayScale() const;
    // Corners bottom left, bottom right, top right, top left, in world units (screen canvases: pixels
    // from the bottom left, z 0), with the scales applied.
    std::array<Vec3, 4> worldCorners() const;

    // The canvas this object draws on (nearest Canvas at or above it), or nullptr.
    Canvas* canvas() const;
    // Runs the layout of this object's canvas now, so sizes read right after setting a text are true.
    void forceRebuild();
};

} // namespace hx::ui

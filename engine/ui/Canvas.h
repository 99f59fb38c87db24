#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiPassive.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hx {
class DrawList;
}

namespace hx::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
HX_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, WorldSpace)

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
HX_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// The root of an interface tree. Its subtree (objects with RectTransforms) is laid out, drawn and hit
// tested here.
//
// Screen space: the canvas covers the render target; canvas units are reference pixels, scaled to the
// target by scaleFactor() (ScaleWithScreenSize: the reference resolution matched to the width (0), the
// height (1) or a blend, in log space). Drawn after the world, by sortOrder (higher on top).
// World space: the canvas's rectangle (its RectTransform's size around its pivot) lies in its object's
// xy plane, one canvas unit per local unit (scale the object, 0.01 is usual), and sorts among sprites
// by sortingLayerName and sortingOrder.
//
// Pointer hits: the canvas is a hit provider of the current PointerSystem; screen canvases are asked
// first, by sortOrder (top first), then world canvases by (layer, order), front first, along the main
// camera's ray. The topmost element with raycastTarget under the point is hit, and the event goes to
// the nearest object at or above it that has a non-visual component (a button, a game component). On
// a canvas with interfaceCanvas false every hit is a pass-through: the world is asked first and the
// element only gets the pointer when no collider is hit; it never counts for isPointerOverInterface.
//
// A Canvas below another canvas is not a canvas of its own: its subtree is part of the outer one.
class Canvas : public Component, public UiPassive {
    HX_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // Constant-pixel-size scale, and the world canvas's text raster density (pixels per canvas unit).
    float constantScale = 1.0f;
    bool interfaceCanvas = true;
    // A canvas below another one: draws its subtree over the rest of the outer canvas (after it, the
    // raised ones by sortingOrder) and takes the pointer there first, e.g. a hovered face's panel over
    // the faces after it in a list.
    bool overrideSorting = false;
    HX_FIELDS(renderMode, sortOrder, sortingLayerName, sortingOrder, scaleMode, referenceResolution,
              matchWidthOrHeight, constantScale, interfaceCanvas, overrideSorting)

    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    bool screenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    bool isRootCanvas() const;
    // Render-target pixels per canvas unit (screen space).
    float scaleFactor() const;
    // The rectangle a root canvas's RectTransform is placed in.
    UiRect rootParentRect() const;

    Vec3 canvasToWorld(Vec2 p) const;
    // A screen pixel to canvas units (world canvases: along the main camera's ray); nullopt off-plane.
    std::optional<Vec2> screenToCanvas(Vec2 pixel) const;

    // The element that would get the pointer at a screen pixel (nullptr: none) and whether a blocking
    // element was hit at all.
    Entity* raycast(Vec2 pixel, bool& hitSomething) const;
    // Lays out the subtree now (LayoutRebuilder over the canvas root).
    void rebuildLayout();
    void paint(DrawList& list);

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    class Provider;
    // Copying a canvas (templates) must not copy its registrations.
    struct Registration {
        Registration();
        Registration(const Registration&);
        Registration& operator=(const Registration&) { return *this; }
        ~Registration();
        std::unique_ptr<Provider> provider;
        std::uint64_t item = 0;
    };

    void registerItem();
    void syncItem();

    Registration reg_;

public:
    // (Internal to the paint and the raycast.) A raised subtree met in the last paint, with the walk's
    // state where it stood.
    struct Raised {
        Handle<Entity> entity;
        UiRect parent;
        UiScale placement;
        float alpha = 1;
        bool clipping = false;
        UiRect clip;
        int order = 0;
    };

private:
    std::vector<Raised> raised_;
};

} // namespace hx::ui

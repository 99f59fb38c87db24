#pragma once

// Small helpers the view templates are built with: interface objects placed by a box given from the
// parent's top left (x to the right, y down, in canvas units), as a picture is measured.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace ViewBuild {

// A child with a rectangle of w x h whose top left corner is (x, y) from the parent's top left.
hx::Entity* Child(hx::Entity& parent, std::string name, float x, float y, float w, float h);
// Gives `e` a rectangle stretched over its parent.
void Stretch(hx::Entity& e, float left = 0, float bottom = 0, float right = 0, float top = 0);
// A picture child that never takes the pointer.
hx::ui::Image* Picture(hx::Entity& parent, std::string name, const std::string& sprite, float x, float y,
                       float w, float h);
// A text child that never takes the pointer.
hx::ui::Text* Label(hx::Entity& parent, std::string name, float x, float y, float w, float h, int size,
                    hx::Color colour, hx::ui::TextAnchor align);
// A root world canvas of w x h units around its centre: the object scaled to `unitsPerWorld` canvas
// units per world unit, drawn in sorting layer "UI" at `order`, its text rasterised at `density`.
hx::ui::Canvas* WorldCanvas(hx::Entity& root, float w, float h, int order, float unitsPerWorld, float density,
                            bool interfaceCanvas);

// Shows or hides an object held by handle (nothing for an empty handle).
void ShowIf(const hx::Handle<hx::Entity>& e, bool show);
template <class T> void ShowIf(const hx::Handle<T>& c, bool show) {
    if (c) {
        c->entity()->setActive(show);
    }
}

// Colours of the views' texts.
inline constexpr hx::Color kInk{0.16f, 0.11f, 0.09f, 1};
inline constexpr hx::Color kParchment{0.95f, 0.9f, 0.78f, 1};
inline constexpr hx::Color kGold{0.89f, 0.71f, 0.35f, 1};
inline constexpr hx::Color kGreen{0, 1, 0, 1};
// A light red: pure red numbers vanish on the dark badges and the red health ring.
inline constexpr hx::Color kRed{1, 0.36f, 0.32f, 1};
// The grey of a locked collection picture.
inline constexpr hx::Color kLockedGrey{0.3529412f, 0.3529412f, 0.3529412f, 1};

} // namespace ViewBuild

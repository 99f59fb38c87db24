/*
 * Builds interface objects in code. Child creates the entity and its rectangle, and Picture and
 * Label put their component on top of it, so all three share one coordinate rule. WorldCanvas
 * prepares the root such objects can hang under. The returned pointers refer to components owned
 * by their entities, for the caller to adjust further.
 */
#include "game/views/ViewBuild.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ViewBuild {

void ShowIf(const hx::Handle<hx::Entity>& e, bool show) {
    if (e) {
        e->setActive(show);
    }
}

hx::Entity* Child(hx::Entity& parent, std::string name, float x, float y, float w, float h) {
    hx::Entity* e = parent.createChild(std::move(name));
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    // Anchors and pivot all sit at the top left corner, so the position is measured from corner to
    // corner and does not depend on the parent's size.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    // Callers count y downwards but the rectangle's y axis points up, hence the sign: y = 20
    // becomes -20.
    rt->anchoredPosition = {x, -y};
    rt->sizeDelta = {w, h};
    return e;
}

void Stretch(hx::Entity& e, float left, float bottom, float right, float top) {
    // A rectangle already on the object is reused; one is added only if there is none.
    auto* rt = e.getComponent<hx::ui::RectTransform>();
    if (!rt) {
        rt = e.addComponent<hx::ui::RectTransform>();
    }
    rt->stretch(left, bottom, right, top);
}

hx::ui::Image* Picture(hx::Entity& parent, std::string name, const std::string& sprite, float x, float y,
                       float w, float h) {
    hx::Entity* e = Child(parent, std::move(name), x, y, w, h);
    auto* img = e->addComponent<hx::ui::Image>();
    img->spriteName = sprite;
    img->raycastTarget = false;
    return img;
}

hx::ui::Text* Label(hx::Entity& parent, std::string name, float x, float y, float w, float h, int size,
                    hx::Color colour, hx::ui::TextAnchor align) {
    hx::Entity* e = Child(parent, std::move(name), x, y, w, h);
    auto* text = e->addComponent<hx::ui::Text>();
    text->fontSize = size;
    text->color = colour;
    text->alignment = align;
    text->raycastTarget = false;
    return text;
}

hx::ui::Canvas* WorldCanvas(hx::Entity& root, float w, float h, int order, float unitsPerWorld, float density,
                            bool interfaceCanvas) {
    auto* rt = root.getComponent<hx::ui::RectTransform>();
    if (!rt) {
        rt = root.addComponent<hx::ui::RectTransform>();
    }
    rt->sizeDelta = {w, h};
    // At 100 units per world unit the scale is 0.01, so a canvas 200 wide spans 2 world units.
    // `unitsPerWorld` must not be 0.
    root.transform().setLocalScale({1 / unitsPerWorld, 1 / unitsPerWorld, 1});
    // Unlike the rectangle, the canvas is added without looking for an existing one, so call this
    // once per root.
    auto* canvas = root.addComponent<hx::ui::Canvas>();
    canvas->renderMode = hx::ui::RenderMode::WorldSpace;
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = order;
    canvas->constantScale = density;
    canvas->interfaceCanvas = interfaceCanvas;
    return canvas;
}

} // namespace ViewBuild

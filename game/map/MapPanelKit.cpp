/*
 * Holds the shared building blocks for the map's panels: a screen canvas, a skinned window,
 * buttons, shrinking text, a card grid and icons. Each function creates the objects, applies the
 * common skin or layout settings and returns the part the caller goes on to fill, apart from
 * Enlarges and Icon, which return nothing. Positions and sizes are mostly passed through to
 * ViewBuild, which places the children.
 */
#include "game/map/MapPanelKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/WinBigC.h"
#include "game/map/TopC.h"
#include "game/views/ViewBuild.h"

namespace MapPanelKit {

hx::Entity* ScreenCanvas(const std::string& name, int order) {
    hx::Entity* root = hx::Entity::create(name);
    root->addComponent<hx::ui::RectTransform>();
    auto* canvas = root->addComponent<hx::ui::Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortOrder = order;
    return root;
}

hx::Entity* Window(hx::Entity& parent, const std::string& name, float w, float h, float dy,
                   hx::ui::Text** title) {
    hx::Entity* e = parent.createChild(name);
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    rt->sizeDelta = {w, h};
    // The sign is flipped, so a positive dy lowers the window: 40 gives a y of -40.
    rt->anchoredPosition = {0, -dy};
    auto* skin = e->addComponent<hx::ui::Image>();
    skin->spriteName = kPanelSkin;
    skin->type = hx::ui::ImageType::Sliced;
    // The title bar is made only for a caller that passes a pointer to receive it. Its label keeps
    // 40 units free on each side, so a window 800 wide gets a title 720 wide.
    if (title) {
        *title =
            ViewBuild::Label(*e, "WinName", 40, 22, w - 80, 56, 40, kTitle, hx::ui::TextAnchor::MiddleCenter);
    }
    // Windows start hidden; the caller activates one when it is to be seen.
    e->setActive(false);
    return e;
}

void Enlarges(hx::Entity& window, hx::ui::Button* close) {
    auto* big = window.addComponent<WinBigC>();
    big->esc = close;
    // The top margin is the bar's own height constant, so a change to the bar carries over to the
    // enlarged window.
    big->topMargin = TopC::kBarHeight;
}

hx::ui::Button* Button(hx::Entity& parent, const std::string& name, float x, float y, float w, float h,
                       const std::string& caption, int fontSize, std::function<void()> onClick) {
    hx::Entity* e = ViewBuild::Child(parent, name, x, y, w, h);
    auto* img = e->addComponent<hx::ui::Image>();
    img->spriteName = kButtonSkin;
    img->type = hx::ui::ImageType::Sliced;
    auto* button = e->addComponent<hx::ui::Button>();
    button->targetGraphic = img;
    // An empty function is not registered, since calling an empty std::function throws.
    if (onClick) {
        button->onClick.addListener(std::move(onClick));
    }
    hx::ui::Text* label =
        ViewBuild::Label(*e, "Text", 8, 0, w - 16, h, fontSize, kCaption, hx::ui::TextAnchor::MiddleCenter);
    label->text = caption;
    return button;
}

hx::ui::Text* Caption(hx::ui::Button& button) {
    // Relies on the child name "Text" that Button gives its label; a button without such a child
    // yields null.
    hx::Entity* e = button.entity()->findChild("Text");
    return e ? e->getComponent<hx::ui::Text>() : nullptr;
}

hx::ui::Text* Fitted(hx::Entity& parent, const std::string& name, float x, float y, float w, float h,
                     int size, hx::Color colour, hx::ui::TextAnchor align) {
    hx::ui::Text* t = ViewBuild::Label(parent, name, x, y, w, h, size, colour, align);
    t->lineSpacing = 1.1f;
    t->bestFit = true;
    // Integer arithmetic: size 40 may shrink to 26 and size 22 to 14. Multiplying first matters,
    // as 2 / 3 alone would be 0.
    t->bestFitMinSize = size * 2 / 3;
    t->bestFitMaxSize = size;
    return t;
}

hx::Entity* CardGrid(hx::Entity& parent, const std::string& name, float x, float y, float w, float h,
                     hx::Vec2 cell, hx::Vec2 spacing, int columns) {
    hx::Entity* list = ViewBuild::Child(parent, name, x, y, w, h);
    auto* grid = list->addComponent<hx::ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    // The column count is fixed, so more cards add rows and the grid does not grow wider.
    grid->constraint = hx::ui::GridConstraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = hx::ui::TextAnchor::UpperCenter;
    return list;
}

void Icon(hx::Entity& parent, const std::string& name, const std::string& icon, float x, float y,
          float size) {
    ViewBuild::Picture(parent, name, std::string(kIcons) + icon + ".png", x, y, size, size);
}

} // namespace MapPanelKit

/*
 * Keeps the chosen index within the options and builds the pop-up list out of ordinary entities on
 * demand. show() hangs a blocker and then the list from the canvas root, and gives each row a
 * DropdownItem with a handle back to the dropdown. The handles kept in list_ and blocker_ decide
 * whether a click opens or closes, and let hide() destroy both objects. A row's click runs
 * setValue() and then hide(), while the blocker's click only hides.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace hx::ui {

void Dropdown::setValue(int v, bool notify) {
    // With no options the value falls back to 0; otherwise it is clamped, so 7 with three options
    // becomes 2.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // An unchanged value raises no event, but the caption is still refreshed because the option
    // texts may have changed.
    if (v == value_) {
        refreshShownValue();
        return;
    }
    value_ = v;
    refreshShownValue();
    if (notify) {
        onValueChanged.invoke(v);
    }
}

void Dropdown::refreshShownValue() {
    if (Text* t = captionText.get()) {
        t->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                      ? options[static_cast<std::size_t>(value_)]
                      : "";
    }
}

void Dropdown::onPointerClick(const PointerEvent& ev) {
    if (ev.button != 0 || !isInteractable()) {
        return;
    }
    if (isShown()) {
        hide();
    } else {
        show();
    }
}

void Dropdown::show() {
    auto* rt = getComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    // A second call while open would lose the handles to the first list and blocker.
    if (isShown() || !canvas || options.empty()) {
        return;
    }
    Entity* root = canvas->entity();
    const UiRect rootRect = root->getComponent<RectTransform>()->rect();
    const UiRect own = rt->rect();

    // The blocker is created before the list, so as the earlier sibling it lies under the rows and
    // over the rest of the canvas.
    Entity* blocker = root->createChild("Blocker");
    blocker->addComponent<RectTransform>()->stretch();
    auto* cover = blocker->addComponent<Image>();
    cover->color = Color::clear();
    blocker->addComponent<DropdownBlocker>()->owner = Handle<Dropdown>(this);
    blocker_ = Handle<Entity>(blocker);

    Entity* list = root->createChild("Dropdown List");
    auto* lrt = list->addComponent<RectTransform>();
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    lrt->pivot = {0, 1};
    const float pad = 8;
    // Three options at the default height of 44 give 3 * 44 + 2 * 8 = 148.
    lrt->sizeDelta = {own.w, itemHeight * static_cast<float>(options.size()) + 2 * pad};
    // The anchor is the root's lower left corner, so the root's origin is subtracted; with the
    // pivot at the list's top left, its top edge lands 2 units below own.y.
    lrt->anchoredPosition = {own.x - rootRect.x, own.y - rootRect.y - 2};
    auto* bg = list->addComponent<Image>();
    bg->spriteName = listSprite;
    bg->type = ImageType::Sliced;
    bg->color = listSprite.empty() ? Color{0.12f, 0.14f, 0.2f, 0.95f} : Color::white();
    auto* group = list->addComponent<VerticalLayoutGroup>();
    group->padding = {pad, pad, pad, pad};
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandHeight = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        Entity* item = list->createChild("Item " + std::to_string(i));
        item->addComponent<RectTransform>();
        auto* le = item->addComponent<LayoutElement>();
        le->preferredHeight = itemHeight;
        auto* hl = item->addComponent<Image>();
        hl->color = static_cast<int>(i) == value_ ? itemHighlightColor : Color{1, 1, 1, 0.0f};
        auto* di = item->addComponent<DropdownItem>();
        di->owner = Handle<Dropdown>(this);
        di->index = static_cast<int>(i);
        di->targetGraphic = Handle<Graphic>(hl);
        di->colors.normalColor = Color::white();
        di->colors.highlightedColor = {1, 1, 1, 1};
        Entity* label = item->createChild("Text");
        label->addComponent<RectTransform>()->stretch(14, 0, 14, 0);
        auto* t = label->addComponent<Text>();
        t->text = options[i];
        t->fontSize = itemFontSize;
        t->color = itemTextColor;
        t->alignment = TextAnchor::MiddleLeft;
        t->raycastTarget = false;
    }
    list_ = Handle<Entity>(list);
    // Runs after the loop so that the layout covers all the rows.
    lrt->forceRebuild();
}

void Dropdown::hide() {
    if (Entity* l = list_.get()) {
        destroyImmediate(l);
    }
    if (Entity* b = blocker_.get()) {
        destroyImmediate(b);
    }
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::onDisable() {
    // The list hangs from the canvas root, not from this object, so disabling the dropdown has to
    // remove it explicitly.
    Selectable::onDisable();
    hide();
}

void DropdownItem::onPointerClick(const PointerEvent& ev) {
    Dropdown* d = owner.get();
    if (ev.button != 0 || !d) {
        return;
    }
    d->setValue(index);
    // Destroys the list that holds this item, so it stays the last step.
    d->hide();
}

void DropdownBlocker::onPointerClick(const PointerEvent&) {
    if (Dropdown* d = owner.get()) {
        d->hide();
    }
}

} // namespace hx::ui

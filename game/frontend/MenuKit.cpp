/*
 * Builds the menu's widgets in code out of a few shared parts. Box or Centred places an entity,
 * Frame gives it a sliced skin picture, and the widget builders add the component, its child
 * pictures and labels, and the caller's callback. Toggle, Slider and Dropdown set their starting
 * value before the callback is attached, so building a screen does not run the caller's handlers.
 * Some children are found again later by name, so the names given here are part of how the
 * functions work together.
 */
#include "game/frontend/MenuKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/views/ViewBuild.h"

namespace MenuKit {

using hx::ui::RectTransform;

constexpr hx::Color kOffTint{0.55f, 0.55f, 0.58f, 1}; // a button that cannot be pressed

// Skin("panel") gives the archive name followed by ":skin/panel.png".
std::string Skin(const std::string& name) {
    return std::string(kUiArchive) + ":skin/" + name + ".png";
}

hx::Entity* Box(hx::Entity& parent, std::string name, float x, float y, float w, float h) {
    return ViewBuild::Child(parent, std::move(name), x, y, w, h);
}

hx::Entity* Centred(hx::Entity& parent, std::string name, float w, float h, float dx, float dy) {
    hx::Entity* e = parent.createChild(std::move(name));
    auto* rt = e->addComponent<RectTransform>();
    // Both anchors lie on the parent's middle, so sizeDelta is the full size and dx, dy shift the
    // box from the centre.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {w, h};
    rt->anchoredPosition = {dx, dy};
    return e;
}

// Adds a new Image on each call, so frame an entity once and change the returned picture's
// spriteName to give it another look, as FileC does with its slots.
hx::ui::Image* Frame(hx::Entity& e, const std::string& sprite) {
    auto* img = e.addComponent<hx::ui::Image>();
    img->spriteName = sprite;
    img->type = hx::ui::ImageType::Sliced;
    return img;
}

hx::ui::Text* Label(hx::Entity& parent, std::string name, const std::string& text, float x, float y, float w,
                    float h, int size, hx::Color colour, hx::ui::TextAnchor align) {
    hx::ui::Text* t = ViewBuild::Label(parent, std::move(name), x, y, w, h, size, colour, align);
    t->text = text;
    return t;
}

hx::ui::Button* Button(hx::Entity& parent, std::string name, const std::string& text, float x, float y,
                       float w, float h, std::function<void()> onClick, int size) {
    hx::Entity* e = Box(parent, std::move(name), x, y, w, h);
    hx::ui::Image* face = Frame(*e, Skin("button_normal"));
    auto* button = e->addComponent<hx::ui::Button>();
    button->targetGraphic = face;
    // Factors above 1 brighten the face under the pointer, and those below 1 darken it while
    // pressed.
    button->colors.highlightedColor = {1.2f, 1.15f, 1.05f, 1};
    button->colors.pressedColor = {0.8f, 0.75f, 0.72f, 1};
    button->colors.disabledColor = kOffTint;
    // An empty std::function throws when called, so a button without an action gets no listener at
    // all.
    if (onClick) {
        button->onClick.addListener(std::move(onClick));
    }
    // ButtonText looks this label up by the name "Text", so the two must change together.
    hx::ui::Text* label =
        ViewBuild::Label(*e, "Text", 0, 0, w, h, size, kText, hx::ui::TextAnchor::MiddleCenter);
    ViewBuild::Stretch(*label->entity(), 12, 0, 12, 0);
    label->text = text;
    label->bestFit = true;
    // The text may shrink to half its size but not below 12: size 34 goes down to 17, size 20
    // stops at 12.
    label->bestFitMinSize = std::max(12, size / 2);
    label->bestFitMaxSize = size;
    return button;
}

void MarkChosen(hx::ui::Button& button, bool chosen) {
    button.interactable = !chosen;
    // A chosen button is disabled too, so the disabled colour has to tell the two cases apart:
    // slightly bright for chosen, the grey tint for one that cannot be used.
    button.colors.disabledColor = chosen ? hx::Color{1.1f, 1.05f, 0.95f, 1} : kOffTint;
    hx::Entity* ring = button.entity()->findChild("Chosen");
    // The ring is made the first time a button is chosen. A button that was never chosen has none,
    // hence the test further down.
    if (!ring && chosen) {
        ring = button.entity()->createChild("Chosen");
        // Negative insets let the ring reach 9 units beyond the button on each side.
        ring->addComponent<RectTransform>()->stretch(-9, -9, -9, -9);
        hx::ui::Image* picture = ring->addComponent<hx::ui::Image>();
        picture->spriteName = Skin("chosen");
        picture->type = hx::ui::ImageType::Sliced;
        // The ring covers the button, so it must not catch the pointer in its place.
        picture->raycastTarget = false;
    }
    if (ring) {
        ring->setActive(chosen);
    }
}

hx::ui::Text* ButtonText(hx::ui::Button& button) {
    hx::Entity* t = button.entity()->findChild("Text");
    return t ? t->getComponent<hx::ui::Text>() : nullptr;
}

hx::ui::Toggle* Toggle(hx::Entity& parent, std::string name, float x, float y,
                       std::function<void(bool)> onChange) {
    hx::Entity* e = Box(parent, std::move(name), x, y, 96, 48);
    auto* off = e->addComponent<hx::ui::Image>();
    off->spriteName = Skin("toggle_off");
    auto* toggle = e->addComponent<hx::ui::Toggle>();
    toggle->targetGraphic = off;
    hx::Entity* on = e->createChild("On");
    on->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    auto* onImg = on->addComponent<hx::ui::Image>();
    onImg->spriteName = Skin("toggle_on");
    onImg->raycastTarget = false;
    // The "on" picture lies over the "off" one, which stays in place as the face, so switching
    // only has to show or hide the upper picture.
    toggle->graphic = onImg;
    toggle->setIsOn(false, false);
    if (onChange) {
        toggle->onValueChanged.addListener(std::move(onChange));
    }
    return toggle;
}

hx::ui::Slider* Slider(hx::Entity& parent, std::string name, float x, float y, float w, float min, float max,
                       bool wholeNumbers, std::function<void(float)> onChange) {
    hx::Entity* e = Box(parent, std::move(name), x, y, w, 24);
    Frame(*e, Skin("slider_track"));
    auto* slider = e->addComponent<hx::ui::Slider>();
    hx::Entity* fill = e->createChild("Fill");
    auto* fillRt = fill->addComponent<RectTransform>();
    fillRt->anchorMin = {0, 0};
    fillRt->anchorMax = {0, 1};
    // Anchored over the full height less 8, so the bar is 16 high inside the 24 high track, 4
    // clear above and below.
    fillRt->sizeDelta = {0, -8};
    auto* fillImg = fill->addComponent<hx::ui::Image>();
    fillImg->color = {0.85f, 0.62f, 0.2f, 1};
    fillImg->raycastTarget = false;
    hx::Entity* handle = e->createChild("Handle");
    auto* handleRt = handle->addComponent<RectTransform>();
    // Taller than the 24 high track, so the handle stands out by 8 above and below it.
    handleRt->sizeDelta = {40, 40};
    auto* handleImg = handle->addComponent<hx::ui::Image>();
    handleImg->spriteName = Skin("slider_handle");
    slider->fillRect = fillRt;
    slider->handleRect = handleRt;
    slider->targetGraphic = handleImg;
    slider->minValue = min;
    slider->maxValue = max;
    slider->wholeNumbers = wholeNumbers;
    // Comes after the limits are set, so the starting value lies within the slider's range.
    slider->setValue(min, false);
    if (onChange) {
        slider->onValueChanged.addListener(std::move(onChange));
    }
    return slider;
}

hx::ui::Dropdown* Dropdown(hx::Entity& parent, std::string name, float x, float y, float w, float h,
                           std::vector<std::string> options, std::function<void(int)> onChange) {
    hx::Entity* e = Box(parent, std::move(name), x, y, w, h);
    hx::ui::Image* face = Frame(*e, Skin("dropdown"));
    auto* dd = e->addComponent<hx::ui::Dropdown>();
    dd->targetGraphic = face;
    dd->options = std::move(options);
    dd->listSprite = Skin("panel"); // opaque: the rows under an open list must not show through
    dd->itemHeight = 40;
    dd->itemFontSize = 24;
    hx::ui::Text* caption =
        ViewBuild::Label(*e, "Label", 0, 0, w, h, 26, kText, hx::ui::TextAnchor::MiddleLeft);
    // The wider right inset keeps long captions off the right end of the box.
    ViewBuild::Stretch(*caption->entity(), 16, 0, 48, 0);
    dd->captionText = caption;
    // The options and the caption are in place by now, so the first entry can be chosen. The
    // callback is added afterwards.
    dd->setValue(0, false);
    if (onChange) {
        dd->onValueChanged.addListener(std::move(onChange));
    }
    return dd;
}

hx::ui::InputField* Input(hx::Entity& parent, std::string name, float x, float y, float w, float h,
                          const std::string& placeholder, int characterLimit) {
    hx::Entity* e = Box(parent, std::move(name), x, y, w, h);
    hx::ui::Image* face = Frame(*e, Skin("tooltip"));
    auto* field = e->addComponent<hx::ui::InputField>();
    field->targetGraphic = face;
    field->characterLimit = characterLimit;
    field->caretColor = {0.2f, 0.13f, 0.06f, 1};
    hx::ui::Text* hint = ViewBuild::Label(*e, "Placeholder", 0, 0, w, h, 28, {0.45f, 0.38f, 0.3f, 1},
                                          hx::ui::TextAnchor::MiddleLeft);
    ViewBuild::Stretch(*hint->entity(), 18, 0, 18, 0);
    hint->text = placeholder;
    field->placeholder = hint;
    hx::ui::Text* text =
        ViewBuild::Label(*e, "Text", 0, 0, w, h, 28, {0.2f, 0.13f, 0.06f, 1}, hx::ui::TextAnchor::MiddleLeft);
    // The same insets as the hint's, so typed text begins exactly where the hint did.
    ViewBuild::Stretch(*text->entity(), 18, 0, 18, 0);
    // Long input runs on in one line instead of wrapping inside the one-line box.
    text->horizontalOverflow = hx::ui::HorizontalWrap::Overflow;
    field->textComponent = text;
    return field;
}

hx::Entity* Cover(hx::Entity& parent, std::string name, float alpha) {
    hx::Entity* e = parent.createChild(std::move(name));
    e->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    auto* img = e->addComponent<hx::ui::Image>();
    img->color = {0.03f, 0.02f, 0.05f, alpha};
    return e;
}

hx::Entity* Dialog(hx::Entity& parent, std::string name, float w, float h) {
    hx::Entity* cover = Cover(parent, std::move(name), 0.6f);
    hx::Entity* panel = Centred(*cover, "Panel", w, h);
    Frame(*panel, Skin("panel"));
    // Starts hidden. The cover is what is returned, so switching that one entity shows or hides
    // the dimming and the panel together.
    cover->setActive(false);
    return cover;
}

// Only for an entity made by Dialog: the child named "Panel" is used without a null check.
hx::Entity& DialogPanel(hx::Entity& dialog) {
    return *dialog.findChild("Panel");
}

bool CloseOpenDropdown(hx::Entity& root) {
    for (hx::ui::Dropdown* dd : root.getComponentsInChildren<hx::ui::Dropdown>(false)) {
        // Closes at most one list per call. The result tells the caller whether there was one to
        // close.
        if (dd->isShown()) {
            dd->hide();
            return true;
        }
    }
    return false;
}

} // namespace MenuKit

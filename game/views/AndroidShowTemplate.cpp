/*
 * Builds the touch preview's object tree and hands back the AndroidShowC that runs it. Create
 * makes a tagged root with its own canvas, then the backdrop and three inactive panels, and stores
 * on the component a handle to each part that is filled later. The local helpers make a panel, a
 * button or a shrinking text; a press goes from the button's listener through a member pointer
 * into AndroidShowC. The canvas and the component must exist before the panels, since the card
 * face looks for a canvas above it and the buttons keep a handle to the component.
 */
#include "game/views/AndroidShowTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/views/AndroidShowC.h"
#include "game/views/CardC.h"
#include "game/views/ItemC.h"
#include "game/views/ViewBuild.h"

#include <string>

namespace {

using hx::ui::TextAnchor;
using ViewBuild::Label;

constexpr const char* kPanelSkin = "AB/ui.tu:skin/panel.png";
constexpr const char* kButtonSkin = "AB/ui.tu:skin/button_normal.png";

// A panel centred on the screen.
hx::Entity* Panel(hx::Entity& root, const char* name, float w, float h, bool framed) {
    hx::Entity* e = root.createChild(name);
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    rt->sizeDelta = {w, h};
    if (framed) {
        auto* skin = e->addComponent<hx::ui::Image>();
        skin->spriteName = kPanelSkin;
        skin->type = hx::ui::ImageType::Sliced;
    }
    e->setActive(false);
    return e;
}

hx::ui::Text* PressButton(hx::Entity& panel, float x, float y, void (AndroidShowC::*press)(),
                          hx::Handle<AndroidShowC> owner) {
    // The listener holds a handle and a member pointer, so one helper serves all three panels, and
    // a press after the component is gone does nothing. The returned text is the button's caption,
    // kept by the caller because it changes with what the button will do.
    hx::Entity* e = ViewBuild::Child(panel, "Button", x, y, 240, 72);
    auto* img = e->addComponent<hx::ui::Image>();
    img->spriteName = kButtonSkin;
    img->type = hx::ui::ImageType::Sliced;
    auto* button = e->addComponent<hx::ui::Button>();
    button->targetGraphic = img;
    button->onClick.addListener([owner, press] {
        if (owner) {
            (owner.get()->*press)();
        }
    });
    return Label(*e, "Text", 0, 0, 240, 72, 30, {1, 0.98f, 0.94f, 1}, TextAnchor::MiddleCenter);
}

hx::ui::Text* Wrapped(hx::Entity& panel, const char* name, float x, float y, float w, float h, int size,
                      hx::Color colour) {
    hx::ui::Text* t = Label(panel, name, x, y, w, h, size, colour, TextAnchor::UpperLeft);
    t->lineSpacing = 1.1f;
    t->bestFit = true;
    // Long text shrinks to fit its box, down to two thirds of its size in whole numbers: 26 may
    // fall to 17, 22 to 14.
    t->bestFitMinSize = size * 2 / 3;
    t->bestFitMaxSize = size;
    return t;
}

} // namespace

AndroidShowC* AndroidShowTemplate::Create() {
    using namespace hx::ui;
    hx::Entity* root = hx::Entity::create("AndroidShowC");
    // CardC::AndroidShow finds the preview by this tag; without it a long press on a card shows
    // nothing.
    root->setTag(std::string(AndroidShowC::kTag));
    root->addComponent<RectTransform>();
    auto* canvas = root->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortOrder = 90;
    auto* show = root->addComponent<AndroidShowC>();
    const hx::Handle<AndroidShowC> self(show);

    const hx::Color light = ViewBuild::kParchment;

    hx::Entity* black = root->createChild("BlackDi");
    black->addComponent<RectTransform>()->stretch();
    black->addComponent<Image>()->color = {0, 0, 0, 0.68f};
    black->setActive(false);
    show->BlackDi = black;

    // [0] the card, enlarged, with its info panel on its right and the button under it.
    hx::Entity* card = Panel(*root, "Card", 1000, 760, false);
    show->CardC = CardC::Create(card);
    auto* face = show->CardC->getComponent<RectTransform>();
    // The face hangs by its centre, 200 from the panel's left edge and 40 above its middle. At
    // scale 1.5 its 256 x 360 units become 384 x 540, so it spans 8 to 392 across; the button, 240
    // wide from x 80, has its centre at 200 too.
    face->anchorMin = face->anchorMax = {0, 0.5f};
    face->anchoredPosition = {200, 40};
    show->CardC->transform().setLocalScale({1.5f, 1.5f, 1});
    show->CardButtonText = PressButton(*card, 80, 660, &AndroidShowC::CardButtonEvent, self);

    // [1] the item: icon, name, type, effect and description, the button.
    hx::Entity* item = Panel(*root, "Item", 860, 420, true);
    show->ItemC = ItemC::Create(*item);
    auto* icon = show->ItemC->getComponent<RectTransform>();
    icon->anchorMin = icon->anchorMax = {0, 1};
    // Anchored to the panel's top left corner, so the negative y leads down into the panel.
    icon->anchoredPosition = {120, -130};
    show->ItemC->transform().setLocalScale({1.5f, 1.5f, 1});
    show->ItemName = Label(*item, "ItemName", 240, 40, 580, 48, 34, ViewBuild::kGold, TextAnchor::MiddleLeft);
    show->ItemType =
        Label(*item, "ItemType", 240, 90, 580, 32, 22, {0.8f, 0.72f, 0.55f, 1}, TextAnchor::MiddleLeft);
    show->ItemEff = Wrapped(*item, "ItemEff", 240, 130, 580, 110, 26, light);
    show->ItemTalk = Wrapped(*item, "ItemTalk", 240, 244, 580, 70, 22, {0.78f, 0.74f, 0.68f, 1});
    // (860 - 240) / 2 = 310 centres the button; the shop panel has the same width and uses the
    // same x.
    show->ItemButtonText = PressButton(*item, 310, 326, &AndroidShowC::ItemButtonEvent, self);

    // [2] a tower meta-shop option.
    hx::Entity* shop = Panel(*root, "PataShop", 860, 500, true);
    show->PataShopTu = ViewBuild::Picture(*shop, "PataShopTu", "", 50, 50, 150, 150);
    show->PataShopName =
        Label(*shop, "PataShopName", 240, 40, 580, 48, 34, ViewBuild::kGold, TextAnchor::MiddleLeft);
    show->PataShopCost =
        Label(*shop, "PataShopCost", 240, 92, 580, 36, 26, hx::Color::white(), TextAnchor::MiddleLeft);
    show->PataShopNextEff = Wrapped(*shop, "PataShopNextEff", 240, 136, 580, 110, 24, light);
    // The title and text of the current level share one parent, so both can be hidden at once.
    // Their positions count from this block: y 36 in it is 288 in the panel.
    hx::Entity* now = ViewBuild::Child(*shop, "NowGo", 240, 252, 580, 140);
    show->NowGo = now;
    show->PataShopNowTitle =
        Label(*now, "PataShopNowTitle", 0, 0, 580, 32, 22, {0.8f, 0.72f, 0.55f, 1}, TextAnchor::MiddleLeft);
    show->PataShopNowTitle->text = "当前效果";
    show->PataShopNowEff = Wrapped(*now, "PataShopNowEff", 0, 36, 580, 100, 22, {0.78f, 0.74f, 0.68f, 1});
    show->PataShopButtonText = PressButton(*shop, 310, 406, &AndroidShowC::PataShopButtonEvent, self);

    // The positions in this list are the panel numbers, so reordering it would open the wrong
    // panel.
    show->ShowGo = {card, item, shop};
    return show;
}

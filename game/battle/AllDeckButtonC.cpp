/*
 * Builds the deck button and the deck view it opens, and passes clicks on to the battle. Place()
 * makes two separate objects: the button on the field, and a canvas holding the view, whose entity
 * is what the caller gets back. The pointer handlers light the glow child through di and look up
 * GameFightC when the event comes, so no battle pointer is kept.
 */
#include "game/battle/AllDeckButtonC.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/battle/GameFightC.h"
#include "game/battle/InfoButton.h"
#include "game/data/Globle.h"
#include "game/map/BMDeckShowC.h"
#include "game/map/MapPanelKit.h"
#include "game/views/ButtonShowC.h"

namespace {

// Over the turn banner and the tutorial overlay, under the result panel.
constexpr int kViewOrder = 36;

// With no Globle instance the tutorial counts as unfinished, which hides the button.
bool TutorialDone() {
    const Globle* g = Globle::Ins();
    return g && g->UnBlockTeach[0] == 1;
}

} // namespace

void AllDeckButtonC::start() {
    // The flag is read once, here; this class does not check it again later.
    entity()->setActive(TutorialDone());
}

void AllDeckButtonC::onPointerEnter(const hx::PointerEvent&) {
    InfoButton::Hover(di, true);
}

void AllDeckButtonC::onPointerExit(const hx::PointerEvent&) {
    InfoButton::Hover(di, false);
}

void AllDeckButtonC::onPointerClick(const hx::PointerEvent&) {
    GameFightC* fight = GameFightC::Ins();
    if (!fight || Globle::IsPointerOverUIObject()) {
        return;
    }
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(1);
    }
    fight->OpenAllDeack();
}

hx::Entity* AllDeckButtonC::Place() {
    hx::Entity* e = hx::Entity::create("AllDeckButtonC");
    e->transform().setPosition(kPlace);
    e->transform().setLocalScale({0.62f, 0.62f, 1});
    auto* spr = e->addComponent<hx::SpriteRenderer>();
    spr->spriteName = "AB/ui.tu:battle/all_deck.png";
    spr->sortingLayerName = "UI";
    spr->sortingOrder = 10;
    e->addComponent<hx::BoxCollider>()->size = {1.6f, 1.6f};
    hx::Entity* glow = e->createChild("di");
    auto* g = glow->addComponent<hx::SpriteRenderer>();
    g->spriteName = "AB/ui.tu:battle/pile_glow.png";
    g->sortingLayerName = "UI";
    g->sortingOrder = 9;
    // The glow starts hidden and sorts at 9, just under the button's 10, so it shows as a rim
    // behind the picture.
    glow->setActive(false);
    e->addComponent<AllDeckButtonC>()->di = glow;
    e->addComponent<ButtonShowC>()->Type = ButtonShowC::kAllDeck;

    hx::Entity* canvas = MapPanelKit::ScreenCanvas("AllDeckCanvas", kViewOrder);
    BMDeckShowC* view = BMDeckShowC::Create(*canvas);
    // The view's own close button shuts it through the battle's operation.
    if (hx::Entity* close = view->entity()->findChild("Close")) {
        if (auto* button = close->getComponent<hx::ui::Button>()) {
            // Listeners already on the button are dropped first, so that a click runs
            // CloseAllDeck() alone.
            button->onClick.removeAllListeners();
            button->onClick.addListener([] {
                if (GameFightC* fight = GameFightC::Ins()) {
                    fight->CloseAllDeck();
                }
            });
        }
    }
    return view->entity();
}

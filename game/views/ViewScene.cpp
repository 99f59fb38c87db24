/*
 * Gives the views access to the controllers of whichever scene is open. Lookups start from the
 * controllers' Ins() and pass a missing controller on as null, so callers must test the result.
 * The window lists are pointers into the controllers, not copies, and must not be kept beyond the
 * controller's life.
 */
#include "game/views/ViewScene.h"

#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"
#include "game/views/ItemTipsC.h"

namespace ViewScene {

BMEventC* MapEvents() {
    BMapC* map = BMapC::Ins();
    // Null has two causes here: no map controller, or one without the switcher component.
    return map ? map->getComponent<BMEventC>() : nullptr;
}

const std::vector<hx::Handle<hx::Entity>>* MapWindows() {
    BMEventC* events = MapEvents();
    return events ? &events->UiWindows : nullptr;
}

const std::vector<hx::Handle<hx::Entity>>* TowerWindows() {
    PataC* tower = PataC::Ins();
    return tower ? &tower->UiWindows : nullptr;
}

bool InScene(const char* name) {
    return Globle::ActiveScene() == name;
}

ItemTipsC* ItemTips() {
    // Once a scene name matches, its branch returns even when the controller is missing, so a
    // tooltip is not taken from another scene's controller.
    if (InScene(SceneNames::BigMap)) {
        BMapC* map = BMapC::Ins();
        return map ? map->ItemTipsC.get() : nullptr;
    }
    if (InScene(SceneNames::Tower)) {
        PataC* tower = PataC::Ins();
        return tower ? tower->ItemTipsC.get() : nullptr;
    }
    if (InScene(SceneNames::SampleScene)) {
        GameFightC* fight = GameFightC::Ins();
        return fight ? fight->ItemTipsC.get() : nullptr;
    }
    return nullptr;
}

bool OnTouchDevice() {
    const Globle* g = Globle::Ins();
    // Without a game-state object the answer is false, as on a desktop.
    return g && g->IsAndroid;
}

void Sound(int number) {
    // Before the game-state object exists, the request is dropped silently.
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(number);
    }
}

} // namespace ViewScene

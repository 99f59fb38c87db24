#include "game/views/ViewScene.h"

#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

namespace ViewScene {

BMEventC* MapEvents() {
    BMapC* map = BMapC::Ins();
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

bool OnTouchDevice() {
    const Globle* g = Globle::Ins();
    return g && g->IsAndroid;
}

void Sound(int number) {
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(number);
    }
}

} // namespace ViewScene

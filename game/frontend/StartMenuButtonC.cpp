#include "game/frontend/StartMenuButtonC.h"

#include "engine/core/Entity.h"
#include "game/data/Globle.h"

namespace {

void Set(const hx::Handle<hx::Entity>& e, bool on) {
    if (e) {
        e->setActive(on);
    }
}

} // namespace

void StartMenuButtonC::onPointerEnter(const hx::PointerEvent&) {
    const Globle* g = Globle::Ins();
    Set(ThisChoice, !(g && g->IsAndroid));
}

void StartMenuButtonC::onPointerExit(const hx::PointerEvent&) {
    Set(ThisChoice, false);
}

void StartMenuButtonC::onPointerClick(const hx::PointerEvent&) {
    Set(ThisChoice, false);
}

void StartMenuButtonC::onDisable() {
    // A button hidden under the pointer (the menu closing) comes back without its highlight.
    Set(ThisChoice, false);
}

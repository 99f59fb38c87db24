// The hero's hover: its info panel with one row per state.

#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/views/StateShowC.h"

namespace {

// The panel shows and hides with the world canvas it lives on (its parent).
void ShowPanel(::StateShowC& panel, bool shown) {
    hx::Entity* root = panel.entity()->parent() ? panel.entity()->parent() : panel.entity();
    root->setActive(shown);
}

} // namespace

void HeroEvents::onPointerEnter(const hx::PointerEvent&) {
    if (Globle::IsPointerOverUIObject() || !HeroC || !HeroC->StateShowC) {
        return;
    }
    ShowPanel(*HeroC->StateShowC, true);
    HeroC->StateShowC->ShowHero();
}

void HeroEvents::onPointerExit(const hx::PointerEvent&) {
    // Leaving onto an interface element keeps the panel up.
    if (Globle::IsPointerOverUIObject() || !HeroC || !HeroC->StateShowC) {
        return;
    }
    ShowPanel(*HeroC->StateShowC, false);
}

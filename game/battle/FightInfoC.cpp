/*
 * Handles hover, press and release of a button, and copies the fight's counters into the panel's
 * texts at the moment the panel opens. The numbers are a snapshot: nothing here refreshes them
 * while the panel stays open.
 */
#include "game/battle/FightInfoC.h"

#include "game/battle/GameFightC.h"
#include "game/battle/InfoButton.h"

namespace {

// Text a takes the first value of list first + a. An empty handle, a list index past the end or an
// empty list is skipped.
void Fill(const std::vector<hx::Handle<hx::ui::Text>>& texts, const std::vector<std::vector<int>>& counters,
          std::size_t first) {
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const std::size_t k = first + a;
        if (texts[a] && k < counters.size() && !counters[k].empty()) {
            texts[a]->text = std::to_string(counters[k][0]);
        }
    }
}

} // namespace

void FightInfoC::onPointerEnter(const hx::PointerEvent&) {
    InfoButton::Hover(di, true);
}

void FightInfoC::onPointerExit(const hx::PointerEvent&) {
    InfoButton::Hover(di, false);
}

void FightInfoC::onPointerDown(const hx::PointerEvent&) {
    if (InfoButton::SecondTap(BlackDi)) {
        return;
    }
    InfoButton::Open(BlackDi);
    if (const GameFightC* fight = GameFightC::Ins()) {
        Fill(AllClear, fight->ActionScrollList, 11);
        Fill(ActClear, fight->ActionScrollList, 17);
        Fill(AddNumber, fight->ActionScrollList, 26);
    }
}

void FightInfoC::onPointerUp(const hx::PointerEvent&) {
    InfoButton::Release(BlackDi);
}

#pragma once

// The battle's interface (HUD): the dark overlay, the pile list window and the three streak badges with
// their records. Seam beyond the overlay: the list window and the badges come with the fight statistics;
// their members below log once and do nothing (UIC.cpp).

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <cstdint>

class UIC : public hx::Component {
    HX_COMPONENT(UIC)

public:
    // The full-screen dark overlay over the battle (shown by the fight info and the tutorial); while it
    // is shown the board shows no hover tips.
    hx::Handle<hx::Entity> BlackDi;
    // Which pile list is open: 0 none, 1 draw pile, 2 discard pile, 3 dead pile.
    int nowShowType = 0;
    HX_FIELDS(BlackDi, nowShowType)

    // The pile list window.
    void ShowDeck(std::uint8_t ShowType);
    void HideDeck();
    void ButtonHideDeck();
    // The streaks: a minion skill, damage to an enemy, a cleared element piece, the end of a player move.
    void SkillCountEvent();
    void DamageCountEvent(int damage);
    void ClearCountEvent();
    void AllCountZero();
};

/*
 * Handles hover, press and release of a button, and counts the board afresh on each press that
 * opens the panel. The tap that closes an open panel returns before any counting, and Census can
 * also be called on its own because it is static.
 */
#include "game/battle/FightMapC.h"

#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/InfoButton.h"

void FightMapC::onPointerEnter(const hx::PointerEvent&) {
    InfoButton::Hover(di, true);
}

void FightMapC::onPointerExit(const hx::PointerEvent&) {
    InfoButton::Hover(di, false);
}

void FightMapC::onPointerDown(const hx::PointerEvent&) {
    if (InfoButton::SecondTap(BlackDi)) {
        return;
    }
    InfoButton::Open(BlackDi);
    const std::array<int, 10> counts = Census();
    // Both arrays have ten entries, so i is a valid index for counts as well.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i]) {
            texts[i]->text = std::to_string(counts[i]);
        }
    }
}

void FightMapC::onPointerUp(const hx::PointerEvent&) {
    InfoButton::Release(BlackDi);
}

// Without a running fight or its board the result is ten zeros, which the panel then shows as "0".
std::array<int, 10> FightMapC::Census() {
    using Type = GameManager::ChessType;
    using Colour = TableEnums::ChessColourType;
    std::array<int, 10> out{};
    const GameFightC* fight = GameFightC::Ins();
    const GameManager* board = fight ? fight->GameManager.get() : nullptr;
    if (!board) {
        return out;
    }
    for (int c = 0; c < 6; ++c) {
        out[static_cast<std::size_t>(c)] = board->GetChessNumber(Type::Normal, static_cast<Colour>(c));
    }
    out[6] = board->GetChessNumber(Type::Normal, Colour::Poison_Green);
    out[7] = board->GetChessNumber(Type::Normal, Colour::Hurt_Black);
    out[8] = board->GetChessNumber(Type::NoMove, Colour::Choose);
    out[9] = board->GetChessNumber(Type::Normal, Colour::Attack_Sword);
    return out;
}

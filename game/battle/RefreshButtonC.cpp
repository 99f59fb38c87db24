/*
 * Passes a click of button 0 on to the board, if there is one.
 */
#include "game/battle/RefreshButtonC.h"

#include "game/battle/GameManager.h"

void RefreshButtonC::onPointerClick(const hx::PointerEvent& e) {
    if (e.button != 0) {
        return;
    }
    if (GameManager* board = GameManager::Instance()) {
        board->ChessRefresh();
    }
}

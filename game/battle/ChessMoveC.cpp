#include "game/battle/ChessMoveC.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ChessTranslation.h"
#include "game/battle/GameManager.h"

#include <algorithm>

namespace {

hx::Vec3 lerp(hx::Vec3 a, hx::Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// Keeps the piece's pictures inside the board's mask, or lets them draw freely. Only pieces that are
// above the top row need it: a masked picture is composited on the CPU again at every frame it moves,
// which costs more than the rest of the frame when the whole board falls.
void setClipped(ChessC& piece, bool clipped) {
    const auto mode = clipped ? hx::MaskInteraction::VisibleInsideMask : hx::MaskInteraction::None;
    if (piece.colourC && piece.colourC->SPR) {
        piece.colourC->SPR->maskInteraction = mode;
    }
    if (piece.transC && piece.transC->PlusSPR) {
        piece.transC->PlusSPR->maskInteraction = mode;
    }
}

} // namespace

void ChessMoveC::awake() {
    chessC = getComponent<ChessC>();
}

void ChessMoveC::ChessMove(int newX, int newY, float filltime) {
    move_Corountine.stop();
    move_Corountine = startTask(MoveTask(newX, newY, filltime));
}

void ChessMoveC::ChessHalfMove(int newX, int newY, float filltime) {
    half_move_Cor = startTask(HalfMoveTask(newX, newY, filltime));
}

hx::Task ChessMoveC::MoveTask(int newX, int newY, float filltime) {
    ChessC* piece = chessC.get();
    GameManager* board = piece ? piece->GMC.get() : nullptr;
    if (!piece || !board) {
        co_return;
    }
    piece->SetX(newX);
    piece->SetY(newY);
    const hx::Vec3 start = transform().position();
    const hx::Vec3 end = board->PosFix(newX, newY);
    // A refill entering from row -1 (or a move stopped on its way in) slides in from under the edge.
    const bool fromAbove = start.y > board->PosFix(newX, 0).y + 1e-3f;
    if (fromAbove) {
        setClipped(*piece, true);
    }
    float t = 0;
    while (filltime > 0 && t < filltime) {
        transform().setPosition(lerp(start, end, t / filltime));
        co_await hx::nextFrame();
        t += hx::Time::deltaTime();
    }
    transform().setPosition(end);
    if (fromAbove) {
        setClipped(*piece, false);
    }
}

hx::Task ChessMoveC::HalfMoveTask(int newX, int newY, float filltime) {
    ChessC* piece = chessC.get();
    GameManager* board = piece ? piece->GMC.get() : nullptr;
    if (!piece || !board) {
        co_return;
    }
    const int ownX = piece->x;
    const int ownY = piece->y;
    const hx::Vec3 firstStart = transform().position();
    hx::Vec3 start = firstStart;
    hx::Vec3 end = board->PosFix(newX, newY);
    bool turned = false;
    float t = 0;
    while (t < filltime) {
        if (!turned && t >= filltime * 0.5f) {
            // Half way: head back from wherever the piece is now.
            turned = true;
            end = firstStart;
            start = transform().position();
        }
        transform().setPosition(lerp(start, end, t / filltime));
        co_await hx::nextFrame();
        t += hx::Time::deltaTime();
    }
    transform().setPosition(board->PosFix(ownX, ownY));
}

#include "game/battle/ChessMoveC.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "game/battle/ChessC.h"
#include "game/battle/GameManager.h"

#include <algorithm>

namespace {

hx::Vec3 lerp(hx::Vec3 a, hx::Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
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
    float t = 0;
    while (filltime > 0 && t < filltime) {
        transform().setPosition(lerp(start, end, t / filltime));
        co_await hx::nextFrame();
        t += hx::Time::deltaTime();
    }
    transform().setPosition(end);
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

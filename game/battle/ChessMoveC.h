#pragma once

// Animated moves of a board piece: to a cell, and the half move towards a cell and back.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

class ChessC;

class ChessMoveC : public hx::Component {
    HX_COMPONENT(ChessMoveC)

public:
    hx::Handle<ChessC> chessC;
    HX_FIELDS(chessC)

    hx::TaskHandle move_Corountine;
    hx::TaskHandle half_move_Cor;

    void awake() override;

    // Stops a running move; the piece takes the cell at once and its picture follows over filltime.
    void ChessMove(int newX, int newY, float filltime);
    // Towards the cell and back to its own over filltime; the piece's cell never changes.
    void ChessHalfMove(int newX, int newY, float filltime);

private:
    hx::Task MoveTask(int newX, int newY, float filltime);
    hx::Task HalfMoveTask(int newX, int newY, float filltime);
};

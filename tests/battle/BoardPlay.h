#pragma once

// Playing the board as the mouse does: the swaps that would make a run, and a drag from one piece onto
// its neighbour through the real input path.

#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessC.h"
#include "game/battle/GameManager.h"

#include <utility>
#include <vector>

namespace battletest {

// Every swap of two movable neighbours that makes a run, looked for with the two exchanged as the swap
// itself does (columns outer, rows inner; the right neighbour before the lower one).
inline std::vector<std::pair<ChessC*, ChessC*>> MatchingSwaps(GameManager& gm) {
    std::vector<std::pair<ChessC*, ChessC*>> found;
    for (int x = 0; x < gm.xCol; ++x) {
        for (int y = 0; y < gm.yRow; ++y) {
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                ChessC* a = gm.At(x, y);
                ChessC* b = gm.At(x + dx, y + dy);
                if (!a || !b || !a->CanMove() || !b->CanMove()) {
                    continue;
                }
                auto& ca = gm.ChessDates[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                auto& cb = gm.ChessDates[static_cast<std::size_t>(x + dx)][static_cast<std::size_t>(y + dy)];
                std::swap(ca, cb);
                const bool runs = !gm.MathChess(a, b->x, b->y).empty();
                std::swap(ca, cb);
                if (runs) {
                    found.emplace_back(a, b);
                }
            }
        }
    }
    return found;
}

inline hx::Vec2 ScreenPixel(hx::Vec3 world) {
    const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

// Presses on `a`, enters `b` with the button held, lets go and moves the pointer off the board.
inline void DragPiece(hxtest::TestEngine& t, const ChessC* a, const ChessC* b) {
    const hx::Vec2 from = ScreenPixel(a->transform().position());
    const hx::Vec2 to = ScreenPixel(b->transform().position());
    t.moveMouse(from.x, from.y);
    t.step();
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.moveMouse(to.x, to.y);
    t.step();
    t.input().releaseMouse(hx::MouseButton::Left);
    t.moveMouse(4, 4);
    t.step();
}

} // namespace battletest

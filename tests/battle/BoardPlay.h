#pragma once

// Playing the board as the mouse does: the swaps that would make a run, and a drag from one piece onto
// its neighbour through the real input path.

#include "TestEngine.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/GameManager.h"

#include <utility>
#include <vector>

namespace battletest {

// A swap that makes at least one run: the piece pressed (`from`) and the one it is dragged onto (`to`),
// with the runs it clears at once (cascades not counted). The combo colour of the move is `from`'s.
struct SwapOption {
    struct Run {
        TableEnums::ChessColourType colour = TableEnums::ChessColourType::Light_Yellow;
        int size = 0;
    };
    ChessC* from = nullptr;
    ChessC* to = nullptr;
    std::vector<Run> runs; // `from`'s run first (when it makes one)
};

// Every swap of two movable neighbours that makes a run, looked for with the two exchanged as the swap
// itself does (columns outer, rows inner; the right neighbour before the lower one). The swap makes a run
// when either piece does at its new cell; the pressed piece is the one whose run it is, so that the move
// takes that run's colour. When both make runs the swap is offered both ways (the colours differ).
inline std::vector<SwapOption> SwapOptions(GameManager& gm) {
    std::vector<SwapOption> found;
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
                const std::vector<ChessC*> runA = gm.MathChess(a, b->x, b->y);
                const std::vector<ChessC*> runB = gm.MathChess(b, a->x, a->y);
                std::swap(ca, cb);
                auto run = [](const ChessC* piece, const std::vector<ChessC*>& pieces) {
                    return SwapOption::Run{piece->colourC ? piece->colourC->ThisColour()
                                                          : TableEnums::ChessColourType::Light_Yellow,
                                           static_cast<int>(pieces.size())};
                };
                if (!runA.empty()) {
                    SwapOption o{a, b, {run(a, runA)}};
                    if (!runB.empty()) {
                        o.runs.push_back(run(b, runB));
                    }
                    found.push_back(std::move(o));
                }
                if (!runB.empty()) {
                    SwapOption o{b, a, {run(b, runB)}};
                    if (!runA.empty()) {
                        o.runs.push_back(run(a, runA));
                    }
                    found.push_back(std::move(o));
                }
            }
        }
    }
    return found;
}

// The swaps of SwapOptions as (pressed, entered) pairs: the first piece makes its run on the second's cell.
inline std::vector<std::pair<ChessC*, ChessC*>> MatchingSwaps(GameManager& gm) {
    std::vector<std::pair<ChessC*, ChessC*>> found;
    for (const SwapOption& o : SwapOptions(gm)) {
        found.emplace_back(o.from, o.to);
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

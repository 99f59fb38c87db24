// Plays the 9 x 9 board with the mouse and captures it in the middle of the refill.

#include "BoardFixture.h"
#include "BoardPlay.h"
#include "engine/render/Camera.h"

#include <cstdlib>

namespace battletest {
namespace {

class FullBoard : public BoardFixture {
protected:
    void SetUp() override { Open(9, 9); }

    hx::Vec2 Pixel(const ChessC* p) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(p->transform().position());
        return {s.x, s.y};
    }

    // A pressed piece and a neighbour whose swap makes a run.
    std::pair<ChessC*, ChessC*> FindSwap() {
        const auto swaps = MatchingSwaps(*gm);
        return swaps.empty() ? std::pair<ChessC*, ChessC*>{nullptr, nullptr} : swaps.front();
    }
};

TEST_F(FullBoard, MouseSwapClearsAndRefills) {
    auto [a, b] = FindSwap();
    ASSERT_NE(a, nullptr) << "the seeded board has no matching swap";
    const int ax = a->x, ay = a->y;
    const hx::Vec2 from = Pixel(a);
    const hx::Vec2 to = Pixel(b);
    t.moveMouse(from.x, from.y);
    t.step();
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_EQ(gm->PrushChess.get(), a);
    t.moveMouse(to.x, to.y);
    t.step();
    // The pressed piece took the other cell and its run is gone.
    EXPECT_NE(gm->At(ax, ay), a);
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step(10); // about 0.17 s: the first refill step is falling
    EXPECT_TRUE(gm->IsFirstChessChoice());
    EXPECT_FALSE(gm->AllfillRefreshSwich); // refilling now
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/board.png"));
    }
    ASSERT_TRUE(t.runUntil([&] { return gm->AllfillRefreshSwich; }, 600));
    EXPECT_TRUE(gm->IsNoEmpty());
}

} // namespace
} // namespace battletest

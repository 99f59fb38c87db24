// A headless fight on the 9 x 9 board: a card dropped onto a slot charges from a matching swap made with
// the mouse, the move ends through the combo chain, and at the next player turn the minion attacks down
// its lane with its clip, the hit landing at the clip's event. The screen is captured mid-attack.

#include "MinionFixture.h"
#include "../battle/BoardPlay.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/HandDeckC.h"
#include "game/hero/HurtC.h"

#include <cstdlib>

namespace miniontest {
namespace {

class MinionFight : public MinionFixture {
public:
    void SetUp() override { Open(9, 9); }

    // A pressed piece and a neighbour whose swap makes a run of an element colour.
    std::pair<ChessC*, ChessC*> FindSwap(Chess& colour) {
        GameManager* gm = GameManager::Instance();
        for (int x = 0; x < gm->xCol; ++x) {
            for (int y = 0; y < gm->yRow; ++y) {
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    ChessC* a = gm->At(x, y);
                    ChessC* b = gm->At(x + dx, y + dy);
                    if (!a || !b || !a->colourC || static_cast<int>(a->colourC->thisColour) > 5) {
                        continue;
                    }
                    auto& cellA =
                        gm->ChessDates[static_cast<std::size_t>(a->x)][static_cast<std::size_t>(a->y)];
                    auto& cellB =
                        gm->ChessDates[static_cast<std::size_t>(b->x)][static_cast<std::size_t>(b->y)];
                    std::swap(cellA, cellB);
                    const bool runs = gm->MathChess(a, b->x, b->y).size() >= 3;
                    std::swap(cellA, cellB);
                    if (runs) {
                        colour = a->colourC->thisColour;
                        return {a, b};
                    }
                }
            }
        }
        return {nullptr, nullptr};
    }

    void Swap(ChessC* a, ChessC* b) { battletest::DragPiece(t, a, b); }

    static HurtC* NumberAt(hx::Vec3 at) {
        for (hx::Entity* e : hx::Entity::findAllWithTag("Untagged")) {
            if (auto* h = e->getComponent<HurtC>();
                h && std::abs(e->transform().position().x - at.x) < 0.01f) {
                return h;
            }
        }
        return nullptr;
    }
};

TEST_F(MinionFight, ADroppedMinionChargesOnAMatchAndAttacksDownItsLane) {
    Chess colour = Chess::Fire_Red;
    auto [a, b] = FindSwap(colour);
    ASSERT_NE(a, nullptr) << "the seeded board has no matching swap";

    // The card takes mana of the run's colour and has a charge of 9.
    Card card = Row(334);
    card.Health = card.NowHealth = 12;
    card.Attack = 4;
    card.Power = 9;
    card.colour01 = static_cast<Colour>(static_cast<int>(colour) + 1);
    card.OnlyNumber = 31;
    MinionC& slot = *m[0];
    DropOn(slot, card);
    ASSERT_EQ(slot.TheCard.OnlyNumber, 31);
    EXPECT_EQ(slot.NowPower, 9);

    EnemyC* foe = Foe(0, 334, 30);
    Foe(2, 334, 30);
    // Other slots with states, so the capture shows them.
    Place(1, 335, 9, 2, 3);
    m[1]->AddStates(0, 3, true, {});
    m[1]->AddStates(6, 1, false, {});
    Place(2, 336, 7, 1, 0, 2);
    m[2]->AddStates(23, 2, false, {1});
    m[2]->AddMark(1, 1, 0);

    Swap(a, b);
    // 0.2 s after the clear the mana arrives, before the combo chain at 0.4 s.
    t.stepSeconds(0.3);
    EXPECT_LT(slot.NowPower, 9) << "the cleared pieces charged the minion";
    EXPECT_FALSE(fight->ChessCanTrans) << "the swap's combo chain ends the move";

    // Berserk: at its next turn start the minion makes its basic attack.
    slot.AddStates(43, 2, false, {});
    hx::Animator* anim = slot.entity()->getComponent<hx::Animator>();
    ASSERT_TRUE(t.runUntil([&] { return anim->isPlaying(MinionSlotView::kAttackFront); }, 60 * 30))
        << "the minion never attacked";
    EXPECT_EQ(slot.MinionSkill->EnemyNumber, 0);
    EXPECT_EQ(NumberAt(foe->entity()->transform().position()), nullptr)
        << "the hit waits for the clip's event";
    ASSERT_TRUE(t.runUntil([&] { return anim->normalizedTime() > 0.3f; }, 120));
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/minions_attack.png"));
    }
    ASSERT_TRUE(t.runUntil([&] { return NumberAt(foe->entity()->transform().position()) != nullptr; }, 60));
    EXPECT_EQ(NumberAt(foe->entity()->transform().position())->Number, -slot.NowAttack);
    ASSERT_TRUE(t.runUntil(
        [&] { return anim->isPlaying(MinionSlotView::kIdle) || anim->isPlaying(MinionSlotView::kLevitate); },
        120));
}

} // namespace
} // namespace miniontest

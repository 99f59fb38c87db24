// A hovered unit's preview and state panel open over its neighbours: the unit draws above them while the
// pointer rests on it, and goes back to its place among them when the pointer leaves.

#include "FightFixture.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/SkillAiming.h"
#include "game/battle/SortingC.h"
#include "game/minions/UnitSlotParts.h"
#include "game/views/CardC.h"
#include "game/views/StateShowC.h"

#include <cstdlib>

namespace {

class UnitHover : public battletest::FightFixture {
protected:
    int Order(const hx::Component& unit) { return unit.getComponent<hx::SortingGroup>()->sortingOrder; }

    // The first occupied enemy slot.
    EnemyC* FirstEnemy() {
        for (const auto& e : Fight().Enemys) {
            if (e->TheCard.Number != 0) {
                return e.get();
            }
        }
        return nullptr;
    }
    void PointAt(const EnemyC& unit) {
        const hx::Vec2 at = Pixel(unit.transform().position());
        t.moveMouse(at.x, at.y);
    }

    void Capture(const char* name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
        }
    }
};

TEST_F(UnitHover, AHoveredEnemyDrawsAboveItsNeighboursUntilThePointerLeaves) {
    Open();
    EnemyC* hovered = FirstEnemy();
    ASSERT_NE(hovered, nullptr);
    const int rest = Order(*hovered);
    PointAt(*hovered);
    t.step(100); // long enough for the card preview
    ASSERT_TRUE(hovered->CardC && hovered->CardC->entity()->activeInHierarchy());
    Capture("enemy-hover.png");
    for (const auto& e : Fight().Enemys) {
        if (e.get() != hovered) {
            EXPECT_GT(Order(*hovered), Order(*e)) << "enemy slot " << e->PosNumber;
        }
    }
    for (const auto& m : Fight().Minions) {
        EXPECT_GT(Order(*hovered), Order(*m)) << "minion slot " << m->PosNumber;
    }
    t.moveMouse(4, 4);
    t.step(2);
    EXPECT_EQ(Order(*hovered), rest);
}

TEST_F(UnitHover, ARaisedUnitKeepsItsOrderThroughAHover) {
    Open();
    MinionC& m = *Fight().Minions[0];
    m.getComponent<hx::SortingGroup>()->sortingOrder = UnitSlotParts::kRaisedOrder; // mid-attack
    UnitSlotParts::RaiseForHover(*m.entity(), true);
    EXPECT_EQ(Order(m), UnitSlotParts::kRaisedOrder);
    UnitSlotParts::RaiseForHover(*m.entity(), false);
    EXPECT_EQ(Order(m), UnitSlotParts::kRaisedOrder);
}

// The lift survives what resets the resting orders while the pointer stays: aiming raises every enemy to
// one order, and an idle state's sorting puts the unit back at rest; the hovered one stays on top.
TEST_F(UnitHover, AHoveredEnemyStaysOnTopWhileAimingAndThroughItsIdleState) {
    Open();
    EnemyC* hovered = FirstEnemy();
    ASSERT_NE(hovered, nullptr);
    const int rest = Order(*hovered);
    PointAt(*hovered);
    t.step(3);
    ASSERT_GT(Order(*hovered), rest);
    SkillAiming::Begin(SkillAiming::SkillTarget::Enemy, nullptr, SkillAiming::Caster::Hero);
    for (const auto& e : Fight().Enemys) {
        if (e.get() != hovered) {
            EXPECT_GT(Order(*hovered), Order(*e)) << "aiming: enemy slot " << e->PosNumber;
        }
    }
    SkillAiming::End();
    SortingC::SetOrders(*hovered->entity(), rest, rest + 1); // an idle state entered
    for (const auto& e : Fight().Enemys) {
        if (e.get() != hovered) {
            EXPECT_GT(Order(*hovered), Order(*e)) << "idle: enemy slot " << e->PosNumber;
        }
    }
    t.moveMouse(4, 4);
    t.step(2);
    EXPECT_EQ(Order(*hovered), rest);
}

// The pointer rests on a unit that dies under it: its panel and preview go at once, not at the next move.
TEST_F(UnitHover, AKilledEnemysPanelAndPreviewCloseAtOnce) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    EnemyC* hovered = FirstEnemy();
    ASSERT_NE(hovered, nullptr);
    const int rest = Order(*hovered);
    PointAt(*hovered);
    t.step(100);
    ASSERT_TRUE(hovered->StateShowC->entity()->activeInHierarchy());
    ASSERT_TRUE(hovered->CardC->entity()->activeInHierarchy());
    hovered->ChangeStats(1, -1000);
    t.step();
    EXPECT_FALSE(hovered->StateShowC->entity()->activeInHierarchy()) << "the dead enemy's panel";
    EXPECT_FALSE(hovered->CardC->entity()->activeInHierarchy()) << "the dead enemy's preview";
    EXPECT_EQ(Order(*hovered), rest);
}

TEST_F(UnitHover, AKilledMinionsPanelClosesAtOnce) {
    Open();
    ASSERT_TRUE(PlaceFromHand());
    t.step(5);
    MinionC* placed = nullptr;
    for (const auto& m : Fight().Minions) {
        if (m->TheCard.Number != 0) {
            placed = m.get();
        }
    }
    ASSERT_NE(placed, nullptr);
    const hx::Vec2 at = Pixel(placed->transform().position());
    t.moveMouse(at.x + 1, at.y + 1);
    t.step(3);
    ASSERT_TRUE(placed->StateShowC->entity()->activeInHierarchy());
    placed->ChangeStats(1, -1000);
    t.step();
    EXPECT_EQ(placed->TheCard.Number, 0);
    EXPECT_FALSE(placed->StateShowC->entity()->activeInHierarchy()) << "the dead minion's panel";
}

// The pointer comes onto an enemy while a skill aims (every enemy raised, so the hover adds no lift of
// its own) and rests there after the aim ends: the preview then opening draws over the neighbours, the
// empty slot beside it included.
TEST_F(UnitHover, APreviewOpeningAfterAnAimDrawsOverItsNeighbours) {
    SampleScene::TestRun run;
    run.enemies = {1};
    Open(run);
    EnemyC& hovered = *Fight().Enemys[0];
    SkillAiming::Begin(SkillAiming::SkillTarget::Enemy, nullptr, SkillAiming::Caster::Hero);
    t.step();
    PointAt(hovered);
    t.step(3);
    SkillAiming::End();
    t.step(100);
    ASSERT_TRUE(hovered.CardC->entity()->activeInHierarchy());
    for (const auto& e : Fight().Enemys) {
        if (e.get() != &hovered) {
            EXPECT_GT(Order(hovered), Order(*e)) << "enemy slot " << e->PosNumber;
        }
    }
    Capture("enemy-preview-after-aim.png");
}

// The pointer stays on a slot whose enemy dies and is replaced from the queue: the newcomer's preview,
// opening under the resting pointer, draws over the neighbouring slots too (the empty one beside it).
TEST_F(UnitHover, ARefilledEnemysPreviewDrawsOverItsNeighbours) {
    SampleScene::TestRun run;
    run.enemies = {1, 0, 0, 0, 6};
    Open(run);
    EnemyC& hovered = *Fight().Enemys[0];
    PointAt(hovered);
    t.step(3);
    hovered.ChangeStats(1, -1000);
    ASSERT_EQ(hovered.TheCard.Number, 6) << "the queued enemy took the slot";
    t.step(100);
    ASSERT_TRUE(hovered.CardC->entity()->activeInHierarchy()) << "the newcomer's preview";
    for (const auto& e : Fight().Enemys) {
        if (e.get() != &hovered) {
            EXPECT_GT(Order(hovered), Order(*e)) << "enemy slot " << e->PosNumber;
        }
    }
    Capture("enemy-preview-refilled.png");
}

// The preview tells what the unit stands with in this fight, not its card row's numbers.
TEST_F(UnitHover, AnEnemysPreviewShowsItsValuesInThisFight) {
    SampleScene::TestRun run;
    run.enemies = {0, 1}; // the lower front slot, the empty back slot to its right
    Open(run);
    EnemyC* hovered = FirstEnemy();
    ASSERT_NE(hovered, nullptr);
    hovered->ChangeStats(1, -1);
    ASSERT_GT(hovered->NowHealth, 0);
    ASSERT_NE(hovered->NowHealth, hovered->TheCard.NowHealth) << "the fixture needs a hurt enemy";
    PointAt(*hovered);
    t.step(100);
    ASSERT_TRUE(hovered->CardC->entity()->activeInHierarchy());
    EXPECT_EQ(hovered->CardC->HealthText->text, std::to_string(hovered->NowHealth));
    EXPECT_EQ(hovered->CardC->AttackText->text, std::to_string(hovered->NowAttack));
    Capture("enemy-preview-lower.png");
}

} // namespace

// A hovered unit's preview and state panel open over its neighbours: the unit draws above them while the
// pointer rests on it, and goes back to its place among them when the pointer leaves.

#include "FightFixture.h"
#include "engine/render/SortingGroup.h"
#include "game/battle/SkillAiming.h"
#include "game/battle/SortingC.h"
#include "game/minions/UnitSlotParts.h"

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

} // namespace

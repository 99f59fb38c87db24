// A minion's hover panel and card preview in the battle scene: while its skill aims, the panel leaves the
// units the skill may take in sight and stays over every unit; the preview draws over the units and the
// panel keeps off it.

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/battle/FSM.h"
#include "game/battle/HoverPanel.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/UnitSlotParts.h"
#include "game/views/StateShowC.h"

#include <cstdlib>

namespace {

using PanelPlacement::Box;

struct Screen {
    const char* name;
    int width;
    int height;
};

class AimingPanel : public battletest::FightFixture, public ::testing::WithParamInterface<Screen> {
protected:
    AimingPanel() : FightFixture(GetParam().width, GetParam().height) {}

    void Capture(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + GetParam().name + "-" + name));
        }
    }
    // A 火花术士 (a fireball at a clicked enemy) in `slot`, in the player's turn.
    MinionC& Caster(int slot, bool charged) {
        MinionC& m = *Fight().Minions[static_cast<std::size_t>(slot)];
        CardDateBase::Card c = *Run().CardRow(336);
        c.OnlyNumber = 900 + slot;
        m.InsMinion(c);
        Fight().FSM->TransitionState(StateType::OurTurn);
        if (charged) {
            m.NowPower = 0;
            m.RefreshStats();
        }
        t.step(3);
        return m;
    }
    void PointAt(const hx::Component& unit) {
        const hx::Vec2 at = Pixel(unit.transform().position());
        t.moveMouse(at.x, at.y);
    }
    static Box PanelOf(const MinionC& m) { return HoverPanel::RectBox(*m.StateShowC->entity()); }
    std::vector<EnemyC*> Enemies() {
        std::vector<EnemyC*> out;
        for (const auto& e : Fight().Enemys) {
            if (e->TheCard.Number != 0) {
                out.push_back(e.get());
            }
        }
        return out;
    }
};

TEST_P(AimingPanel, AnAimingFrontMinionsPanelLeavesEveryEnemyInSight) {
    Open();
    MinionC& caster = Caster(0, true);
    PointAt(caster);
    t.step(3);
    const hx::Vec2 at = Pixel(caster.transform().position());
    t.click(at.x, at.y);
    t.step(3);
    ASSERT_TRUE(caster.MinionSkill->SkillMode);
    ASSERT_TRUE(caster.StateShowC->entity()->activeInHierarchy());
    Capture("aiming.png");
    const Box panel = PanelOf(caster);
    ASSERT_GT(panel.Width(), 0);
    ASSERT_FALSE(Enemies().empty());
    for (EnemyC* e : Enemies()) {
        EXPECT_EQ(PanelPlacement::Overlap(panel, HoverPanel::UnitBox(*e->entity())), 0.0f)
            << "enemy slot " << e->PosNumber;
    }
    // Aiming raised the targets and put the caster at rest: its panel kept its place over every unit.
    EXPECT_GE(caster.StateShowC->entity()->parent()->getComponent<hx::ui::Canvas>()->sortingOrder,
              UnitSlotParts::kPreviewOrder);
    EXPECT_EQ(PanelPlacement::Overlap(panel, HoverPanel::UnitBox(*caster.entity())), 0.0f);
}

// Without an aim the panel opens on the right, as it always did.
TEST_P(AimingPanel, AHoveredMinionsPanelOpensOnTheRightWhenNothingAims) {
    Open();
    MinionC& m = Caster(2, false);
    PointAt(m);
    t.step(3);
    ASSERT_TRUE(m.StateShowC->entity()->activeInHierarchy());
    EXPECT_GE(PanelOf(m).left, HoverPanel::UnitBox(*m.entity()).right);
}

TEST_P(AimingPanel, TheCardPreviewDrawsOverTheEnemiesAndThePanelKeepsOffIt) {
    hx::Settings::setInt("MinionCard", 1);
    Open();
    MinionC& m = Caster(0, false);
    PointAt(m);
    t.step(100); // the preview opens after 80 frames at rest
    ASSERT_TRUE(m.CardC->entity()->activeInHierarchy());
    Capture("preview.png");
    const Box preview = HoverPanel::RectBox(*m.CardC->entity());
    EXPECT_EQ(PanelPlacement::Overlap(PanelOf(m), preview), 0.0f);
    EXPECT_EQ(m.CardC->getComponent<hx::ui::Canvas>()->sortingOrder, UnitSlotParts::kPreviewOrder);
    hx::Settings::setInt("MinionCard", 0);
}

const Screen kScreens[] = {{"Small", 1280, 720}, {"Large", 1920, 1080}};

INSTANTIATE_TEST_SUITE_P(Screens, AimingPanel, ::testing::ValuesIn(kScreens), hxtest::CaseName{});

} // namespace

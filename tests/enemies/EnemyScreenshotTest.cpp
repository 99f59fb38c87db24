// The enemy row as a player sees it, at 1280 x 720 and 1920 x 1080: four enemies with their next
// actions and count-downs, states, an elite, a mark, and one hovered with its info panel and card
// preview open.

#include "EnemyFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/views/StateTipsC.h"

#include <cstdlib>

namespace enemytest {
namespace {

struct Size {
    int w, h;
};

class EnemyRow : public EnemyFixture, public ::testing::WithParamInterface<Size> {
protected:
    EnemyRow() : EnemyFixture(GetParam().w, GetParam().h) {}
};

TEST_P(EnemyRow, ActionsStatesAndAHoverPanel) {
    Seat(0, 336);
    Seat(1, 16);
    g->ActNumber = 0;
    g->Year = 3;
    fight->EnemyBadass = {4, 0, 0, 0};
    g->EnemyNumbersList = {10, 13, 48, 186, 14, 46};
    fight->InsEnemy();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Run(enemy(i), enemy(i).TurnStart()));
    }
    enemy(1).ColdNumberReduce(1); // ready: it acts next turn
    enemy(2).AddStates(0, 3, true, {});
    enemy(2).AddStates(5, 2, false, {2});
    enemy(3).AddStates(7, 1, false, {});
    enemy(3).AddMark(0, 0, 1);
    enemy(1).BeShield(6);
    t.stepSeconds(1);

    EnemyC& hovered = enemy(2);
    hovered.onPointerEnter({});
    for (int i = 0; i < 81; ++i) {
        hovered.onPointerOver();
    }
    t.step(3);
    ASSERT_TRUE(hovered.StateShowC->entity()->activeInHierarchy());
    ASSERT_TRUE(hovered.CardC->entity()->activeInHierarchy());
    for (StateTipsC* row : hovered.StateShowC->entity()->getComponentsInChildren<StateTipsC>()) {
        EXPECT_LE(row->getComponent<hx::ui::RectTransform>()->rect().w, StateShowC::kRowWidth + 0.5f);
    }
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        const std::string name =
            "enemy-row-" + std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + ".png";
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, EnemyRow, ::testing::Values(Size{1280, 720}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
} // namespace enemytest

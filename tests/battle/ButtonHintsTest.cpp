// The hints of the battle's buttons (ButtonShowC with the rows of GridDateBase.ButtonShow): pointing at a
// button shows its own row in the battle's tooltip box, inside the view; the setting "按钮与棋子提示" off
// shows none; leaving the button or pressing the mouse hides it.

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/hero/TipsC.h"
#include "game/views/ButtonShowC.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace battletest {
namespace {

struct Hint {
    std::string name;   // the button's object
    int row;            // its row of the hints
    std::string phrase; // what its row must speak of
    friend void PrintTo(const Hint& h, std::ostream* os) { *os << h.name; }
};

class ButtonHints : public FightFixture, public ::testing::WithParamInterface<Hint> {
protected:
    void TearDown() override { hx::Settings::setInt("ShowButton", 1); }

    bool TipShown() { return Fight().TipsC->transform().position().y < ::TipsC::kParkedY - 1; }

    void PointAt(hx::Entity& e) {
        const hx::Vec2 at = Pixel(e.transform().position());
        t.moveMouse(at.x, at.y);
        t.step(2);
    }

    void PointAway() {
        t.moveMouse(640, 40); // the top bar: no hint there
        t.step(2);
    }
};

TEST_P(ButtonHints, ShowTheButtonsOwnRowWhileTheSettingIsOn) {
    Open();
    hx::Entity* button = t.find(GetParam().name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());
    auto* hint = button->getComponent<ButtonShowC>();
    ASSERT_NE(hint, nullptr) << "the button carries no hint";
    EXPECT_EQ(hint->Type, GetParam().row);
    const std::string* row = ButtonShowC::Text(GetParam().row);
    ASSERT_NE(row, nullptr) << "no content row " << GetParam().row;
    EXPECT_NE(row->find(GetParam().phrase), std::string::npos) << *row;

    hx::Settings::setInt("ShowButton", 1);
    PointAt(*button);
    ASSERT_TRUE(TipShown());
    EXPECT_NE(Fight().TipsC->text->text.find(*row), std::string::npos) << Fight().TipsC->text->text;
    // The frame stays inside the view.
    const auto c = Fight().TipsC->text->getComponent<hx::ui::RectTransform>()->worldCorners();
    const hx::Vec2 lo = Pixel(c[0]);
    const hx::Vec2 hi = Pixel(c[2]);
    EXPECT_GE(std::min(lo.x, hi.x), -1.0f);
    EXPECT_LE(std::max(lo.x, hi.x), 1281.0f);
    EXPECT_GE(std::min(lo.y, hi.y), -1.0f);
    EXPECT_LE(std::max(lo.y, hi.y), 721.0f);
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/hint-" + GetParam().name + ".png"));
    }
    PointAway();
    EXPECT_FALSE(TipShown()) << "leaving the button hides it";

    PointAt(*button);
    ASSERT_TRUE(TipShown());
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.input().releaseMouse(hx::MouseButton::Left);
    EXPECT_FALSE(TipShown()) << "a press hides it";
    PointAway();

    hx::Settings::setInt("ShowButton", 0);
    PointAt(*button);
    EXPECT_FALSE(TipShown()) << "no hint with the setting off";
}

INSTANTIATE_TEST_SUITE_P(Battle, ButtonHints,
                         ::testing::Values(Hint{"RefreshButton", ButtonShowC::kRefreshBoard, "刷新棋盘"},
                                           Hint{"FightInfoC", ButtonShowC::kFightInfo, "本场战斗"},
                                           Hint{"FightMapC", ButtonShowC::kFightMap, "棋盘统计"},
                                           Hint{"AllDeckButtonC", ButtonShowC::kAllDeck, "卡组"},
                                           Hint{"DrawDeckShow", ButtonShowC::kDrawPile, "抽牌堆"},
                                           Hint{"FoldDeckShow", ButtonShowC::kFoldPile, "弃牌堆"},
                                           Hint{"DeathDeckShow", ButtonShowC::kDeathPile, "阵亡"}),
                         hxtest::CaseName{});

} // namespace
} // namespace battletest

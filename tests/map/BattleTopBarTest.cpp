// The top bar in the battle scene: its settings button and the Cancel key open the settings panel through
// the real pointer and keys, the battle's own Cancel (the pile list, aiming under the dim overlay) comes
// first, the one-time tips reach the player there without covering the board, and the bar covers none
// of the battle's world that takes the pointer.

#include "../battle/FightFixture.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/UIC.h"
#include "game/frontend/SettingC.h"
#include "game/map/BigTipsC.h"
#include "game/map/TopC.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

struct ScreenRect {
    hx::Vec2 min, max;
    bool Overlaps(const ScreenRect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

ScreenRect RectOf(const hx::Entity& e) {
    const auto c = e.getComponent<hx::ui::RectTransform>()->worldCorners();
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
}

bool UnderTheBar(const hx::Entity* e) {
    for (; e; e = e->parent()) {
        if (e->getComponent<TopC>()) {
            return true;
        }
    }
    return false;
}

class BattleTopBar : public battletest::FightFixture {
protected:
    void SetUp() override {
        Open();
        top = t.findComponent<TopC>();
        ASSERT_NE(top, nullptr) << "the battle scene has no top bar";
        panel = SettingC::InScene();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(Shown(panel));
    }

    static bool Shown(const SettingC* s) { return s->entity()->activeInHierarchy(); }

    // A click on an interface element's centre, as a player's.
    void Press(hx::Entity* e) {
        const ScreenRect r = RectOf(*e);
        t.click((r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f);
        t.step();
    }

    void Escape() {
        t.tapKey(hx::Key::Escape);
        t.step();
    }

    TopC* top = nullptr;
    SettingC* panel = nullptr;
};

TEST_F(BattleTopBar, TheSettingsButtonAndTheCancelKeyOpenAndCloseTheSettings) {
    Press(top->Setting->entity());
    EXPECT_TRUE(Shown(panel)) << "the bar's settings button";
    Escape();
    EXPECT_FALSE(Shown(panel)) << "Escape closes the open panel (and does not open it again)";
    t.step();
    EXPECT_FALSE(Shown(panel));

    Escape();
    EXPECT_TRUE(Shown(panel)) << "Escape with nothing open presses the settings button";
    Escape();
    EXPECT_FALSE(Shown(panel));
}

TEST_F(BattleTopBar, EscapeOverThePileListClosesTheListOnly) {
    ASSERT_NE(Fight().UIC, nullptr);
    Fight().UIC->ShowDeck(0);
    t.step();
    ASSERT_TRUE(Fight().UIC->BlackDi->activeSelf());
    Escape();
    EXPECT_FALSE(Fight().UIC->BlackDi->activeSelf()) << "the battle's own window takes the key";
    EXPECT_FALSE(Shown(panel)) << "the same press must not open the settings too";
    t.step();
    EXPECT_FALSE(Shown(panel));
    Escape();
    EXPECT_TRUE(Shown(panel)) << "the next press, with the list closed, opens the settings";
}

TEST_F(BattleTopBar, TheMapAndDeckButtonsLeaveTheBattleAlone) {
    const StateType before = State();
    Press(t.find("Top/Bar/Map"));
    Press(t.find("Top/Bar/Deck"));
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Shown(panel));
    EXPECT_EQ(t.scenes().activeName(), SampleScene::kName);
}

// Every object of the battle that takes the pointer on screen is still reached there: no point of its
// box's middle row is under the bar.
TEST_F(BattleTopBar, TheBarCoversNothingOfTheBattleThatTakesThePointer) {
    const ScreenRect bar = RectOf(*t.find("Top/Bar"));
    const float w = static_cast<float>(t.input().windowWidth());
    const float h = static_cast<float>(t.input().windowHeight());
    int checked = 0;
    hx::Scene& scene = t.scenes().activeScene();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        for (hx::BoxCollider* box : scene.root(i)->getComponentsInChildren<hx::BoxCollider>(false)) {
            const hx::Vec3 centre = box->transform().position();
            const hx::Vec2 p = Pixel(centre);
            const float half = box->size.y * 0.5f * box->transform().lossyScale().y;
            const hx::Vec2 edge = Pixel(centre + hx::Vec3{0, half, 0});
            if (p.x < 0 || p.x > w || p.y < 0 || p.y > h) {
                continue; // parked out of sight
            }
            ++checked;
            EXPECT_LT(edge.y, bar.min.y + 1) << box->entity()->name() << " reaches under the bar";
            const hx::PointerSystem::Pick pick = hx::PointerSystem::current()->pick(p);
            EXPECT_FALSE(UnderTheBar(pick.entity)) << box->entity()->name();
        }
    }
    EXPECT_GT(checked, 20) << "board cells, slots and buttons were looked at";
}

// The food tip explains what a step on the map costs: a fight with a deck past seven cards does not offer it.
TEST_F(BattleTopBar, TheMapsFoodTipIsNotOfferedInAFight) {
    ASSERT_GT(Run().GetFoodCost(), 0) << "the test deck is large enough to cost food on the map";
    Run().UnBlockTips.clear();
    Run().TopRefresh();
    t.step(2);
    const BigTipsC& tips = *top->BigTipsC;
    EXPECT_NE(tips.NowNumber, 7);
    EXPECT_EQ(std::count(tips.Waiting.begin(), tips.Waiting.end(), 7), 0);
}

TEST_F(BattleTopBar, AOneTimeTipReachesThePlayerBesideTheBoard) {
    Run().UnBlockTips.clear();
    Run().OpenBigTips(9);
    BigTipsC& tips = *top->BigTipsC;
    ASSERT_TRUE(tips.entity()->activeInHierarchy()) << "Globle::OpenBigTips reaches the battle's bar";
    EXPECT_TRUE(tips.NowNumber == 9 ||
                std::find(tips.Waiting.begin(), tips.Waiting.end(), 9) != tips.Waiting.end());
    const ScreenRect panelRect = RectOf(*tips.entity());
    for (int row = 0; row < Board().yRow; ++row) {
        for (int col = 0; col < Board().xCol; ++col) {
            const hx::Vec2 cell = Pixel(Board().PosFix(col, row));
            EXPECT_FALSE(panelRect.Overlaps({{cell.x - 20, cell.y - 20}, {cell.x + 20, cell.y + 20}}))
                << "the tip covers board cell " << col << "," << row;
        }
    }
    for (const auto& slot : Fight().Minions) {
        const hx::Vec2 m = Pixel(slot->transform().position());
        EXPECT_FALSE(panelRect.Overlaps({{m.x - 10, m.y - 10}, {m.x + 10, m.y + 10}}))
            << slot->entity()->name();
    }
}

} // namespace

namespace {

// The battle with its bar, a tip and then the settings panel, at both sizes, for a look as a player.
template <int W, int H> class BattleBarAt : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true, .width = W, .height = H}};
    void Shoot() {
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [](hx::Scene&) { SampleScene::Build(SampleScene::TestRun{}); });
        t.openScene(SampleScene::kName);
        ASSERT_TRUE(t.runUntil(
            [] { return GameManager::Instance() && GameManager::Instance()->AllfillRefreshSwich; }));
        t.stepSeconds(1.0);
        const std::string size = std::to_string(W) + "x" + std::to_string(H);
        TopC* top = t.findComponent<TopC>();
        ASSERT_NE(top, nullptr);
        Globle::Ins()->UnBlockTips.clear();
        Globle::Ins()->OpenBigTips(9);
        t.step(2);
        ASSERT_TRUE(top->BigTipsC->entity()->activeInHierarchy()) << "a battle tip";
        const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR");
        if (dir) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/battle_topbar_" + size + ".png"));
        }
        t.tapKey(hx::Key::Escape);
        t.step(2);
        ASSERT_TRUE(SettingC::InScene()->entity()->activeInHierarchy());
        if (dir) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/battle_settings_" + size + ".png"));
        }
    }
};
class BattleBar1080 : public BattleBarAt<1920, 1080> {};
class BattleBar720 : public BattleBarAt<1280, 720> {};

TEST_F(BattleBar1080, TheBarTipAndSettingsAt1920x1080) {
    Shoot();
}
TEST_F(BattleBar720, TheBarTipAndSettingsAt1280x720) {
    Shoot();
}

} // namespace

// The result panel at the two screen sizes the game is laid out for: the win menu with recruit offers,
// the lose menu and the game-end picture, kept as screenshots (result-<outcome>-<width>.png in the
// screenshot folder) and checked to lie inside the screen.

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/WinChooseC.h"
#include "game/battle/WinChooseView.h"
#include "game/hero/HeroC.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>

namespace battletest {
namespace {

enum class Outcome { Win, Lose, GameEnd };

void PrintTo(Outcome o, std::ostream* os) {
    *os << (o == Outcome::Win ? "Win" : o == Outcome::Lose ? "Lose" : "GameEnd");
}

// Four kills of goblin 1, whose card offers itself to a hero of its job and country (four recruit offers),
// and no enemy left on the field: the next JudgeFightEnd is a win.
void KillFourGoblins(GameFightC& fight, Globle& run) {
    const CardDateBase::Card* row = run.CardRow(1);
    run.NowHero.JobType = row->JobType;
    run.NowHero.CountryType = row->countryType;
    run.NowHero.Level = row->Rare + 2;
    for (int i = 0; i < 4; ++i) {
        fight.GetTrophy(1);
    }
    for (const auto& e : fight.Enemys) {
        e->TheCard.Number = 0;
    }
}

struct Look {
    std::string name;
    Outcome outcome;
    int width;
    int height;
    friend void PrintTo(const Look& l, std::ostream* os) { *os << l.name; }
};

class ResultPanelLook : public FightFixture, public ::testing::WithParamInterface<Look> {
protected:
    ResultPanelLook() : FightFixture(GetParam().width, GetParam().height) {}

    WinChooseC& Panel() { return *Fight().WinChoose->getComponent<WinChooseC>(); }

    static bool Under(const hx::Entity* e, const hx::Entity* ancestor) {
        for (; e; e = e->parent()) {
            if (e == ancestor) {
                return true;
            }
        }
        return false;
    }

    // Every drawn picture and text of the panel lies inside the screen (the glow behind it, under
    // PsTransform, may spill over), and every text fits its box.
    void ExpectOnScreen(hx::Entity& root) {
        const float w = static_cast<float>(GetParam().width);
        const float h = static_cast<float>(GetParam().height);
        for (const hx::ui::RectTransform* rt : root.getComponentsInChildren<hx::ui::RectTransform>()) {
            const hx::Entity* e = rt->entity();
            if (!e->activeInHierarchy() || !e->getComponent<hx::ui::Graphic>() ||
                Under(e, Panel().PsTransform.get())) {
                continue;
            }
            const auto c = rt->worldCorners();
            EXPECT_GE(c[0].x, -1.0f) << e->name();
            EXPECT_GE(c[0].y, -1.0f) << e->name();
            EXPECT_LE(c[2].x, w + 1) << e->name();
            EXPECT_LE(c[2].y, h + 1) << e->name();
            if (auto* text = e->getComponent<hx::ui::Text>(); text && !text->bestFit && !text->text.empty()) {
                const hx::ui::UiRect box = rt->rect();
                if (text->horizontalOverflow == hx::ui::HorizontalWrap::Overflow) {
                    EXPECT_LE(text->preferredSize(0), box.w + 1) << e->name() << ": " << text->text;
                }
                EXPECT_LE(text->preferredSize(1), box.h + 1) << e->name() << ": " << text->text;
            }
        }
    }
};

TEST_P(ResultPanelLook, FitsTheScreen) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    if (GetParam().outcome == Outcome::GameEnd) {
        // The win of the last fight: the third act's end city.
        Run().ActNumber = 3;
        Run().IsActTwo = false;
        GridDateBase::Grid end;
        end.GridNumber = 77;
        end.GridBuildType = TableEnums::GridBuildType::EndCity;
        Run().MapGrids = {end};
        Run().NowGridNumber = 77;
    }
    switch (GetParam().outcome) {
    case Outcome::Win:
    case Outcome::GameEnd: {
        KillFourGoblins(Fight(), Run());
        break;
    }
    case Outcome::Lose:
        Fight().HeroC->NowHealth = 0;
        break;
    }
    ASSERT_TRUE(Fight().JudgeFightEnd());
    t.stepSeconds(3.0);
    switch (GetParam().outcome) {
    case Outcome::Win:
        ASSERT_TRUE(Panel().WinMenu->activeSelf());
        break;
    case Outcome::Lose:
        ASSERT_TRUE(Panel().LoseMenu->activeSelf());
        break;
    case Outcome::GameEnd:
        ASSERT_TRUE(Panel().GameEndDi->activeSelf());
        break;
    }
    ExpectOnScreen(*Fight().WinChoose);
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/result-" + GetParam().name + ".png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultPanelLook,
                         ::testing::Values(Look{"Win1280", Outcome::Win, 1280, 720},
                                           Look{"Win1920", Outcome::Win, 1920, 1080},
                                           Look{"Lose1280", Outcome::Lose, 1280, 720},
                                           Look{"Lose1920", Outcome::Lose, 1920, 1080},
                                           Look{"GameEnd1280", Outcome::GameEnd, 1280, 720},
                                           Look{"GameEnd1920", Outcome::GameEnd, 1920, 1080}),
                         hxtest::CaseName{});

// The win menu shows only the rows it has: without loot no "战利品" heading over an empty band, the
// recruits right under the money line; with loot the heading and its icons between them.
struct Loot {
    std::string name;
    int money; // money added to the win's (which decides the loot)
    bool loot;
    friend void PrintTo(const Loot& l, std::ostream* os) { *os << l.name; }
};

class WinMenuRows : public FightFixture, public ::testing::WithParamInterface<Loot> {};

TEST_P(WinMenuRows, LeaveNoEmptyBand) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    Run().HaveCaptive = true;
    KillFourGoblins(Fight(), Run());
    Fight().GetMoney += GetParam().money;
    ASSERT_TRUE(Fight().JudgeFightEnd());
    t.stepSeconds(3.0);
    WinChooseC& panel = *Fight().WinChoose->getComponent<WinChooseC>();
    ASSERT_TRUE(panel.WinMenu->activeSelf());
    ASSERT_TRUE(panel.CardChoose->activeSelf()) << "the test needs recruit offers";
    hx::Entity* heading = panel.WinMenu->findChild("ItemTitle");
    ASSERT_NE(heading, nullptr);
    const bool anyItem = panel.ItemViewsShown() != std::array<int, 4>{};
    ASSERT_EQ(anyItem, GetParam().loot) << "money " << GetParam().money;
    EXPECT_EQ(heading->activeSelf(), GetParam().loot);

    // Screen pixels, y up: the band between the money line and the recruits.
    const auto top = [](const hx::Entity& e) {
        const auto c = e.getComponent<hx::ui::RectTransform>()->worldCorners();
        return std::max(c[0].y, c[2].y);
    };
    const auto bottom = [](const hx::Entity& e) {
        const auto c = e.getComponent<hx::ui::RectTransform>()->worldCorners();
        return std::min(c[0].y, c[2].y);
    };
    const float band = bottom(*panel.Money) - top(*panel.CardChoose);
    const float scale = 720.0f / 1080; // canvas units to pixels at 1280 x 720
    if (GetParam().loot) {
        EXPECT_LE(top(*heading), bottom(*panel.Money) + 1);
        EXPECT_GE(bottom(*heading), top(*panel.CardChoose) - 1);
        EXPECT_GT(band, 150 * scale);
    } else {
        EXPECT_LT(band, 40 * scale) << "an empty band over the recruits";
    }
    // The continue button closes the menu, inside its frame.
    hx::Entity* button = panel.WinMenu->findChild("Button");
    EXPECT_LE(top(*button), bottom(*panel.CardChoose) + 1);
    EXPECT_GE(bottom(*button), bottom(*panel.WinMenu) - 1);
}

INSTANTIATE_TEST_SUITE_P(Money, WinMenuRows,
                         ::testing::Values(Loot{"NoLoot", 0, false}, Loot{"Loot", 5000, true}),
                         hxtest::CaseName{});

// The outcome's title never stands bare over the battle: the round banner of the last move leaves at once,
// and the title shows together with its ribbon.
class OutcomeTitle : public FightFixture, public ::testing::WithParamInterface<Outcome> {};

TEST_P(OutcomeTitle, ShowsOnlyWithItsRibbonAndTheRoundBannerLeaves) {
    Open();
    hx::Entity* banner = Fight().TurnChange.get();
    ASSERT_NE(banner, nullptr);
    Fight().startTask(Fight().TrunChangeAni(false));
    t.step();
    ASSERT_TRUE(banner->activeSelf());
    if (GetParam() == Outcome::Win) {
        for (const auto& e : Fight().Enemys) {
            e->TheCard.Number = 0;
        }
        Run().EnemyNumbersList.clear(); // none left waiting either
    } else {
        Fight().HeroC->NowHealth = 0;
    }
    ASSERT_TRUE(Fight().JudgeFightEnd());
    hx::Entity* title = Fight().WinChoose->findChild("Title");
    hx::Entity* ribbon = Fight().WinChoose->findChild(WinChooseView::kPictureHolder);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(ribbon, nullptr);
    t.step();
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(title->activeSelf()) << "the title before its ribbon";
    EXPECT_EQ(ribbon->childCount(), 0u);
    t.stepSeconds(0.6);
    EXPECT_EQ(ribbon->childCount(), 1u);
    EXPECT_TRUE(title->activeSelf());
    EXPECT_EQ(title->getComponent<hx::ui::Text>()->text,
              GetParam() == Outcome::Win ? "战斗胜利" : "战斗失败");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OutcomeTitle, ::testing::Values(Outcome::Win, Outcome::Lose),
                         [](const ::testing::TestParamInfo<Outcome>& i) {
                             return i.param == Outcome::Win ? std::string("Win") : std::string("Lose");
                         });

} // namespace
} // namespace battletest

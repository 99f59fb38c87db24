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

#include <cstdlib>
#include <ostream>
#include <string>

namespace battletest {
namespace {

enum class Outcome { Win, Lose, GameEnd };

void PrintTo(Outcome o, std::ostream* os) {
    *os << (o == Outcome::Win ? "Win" : o == Outcome::Lose ? "Lose" : "GameEnd");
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
        const CardDateBase::Card* row = Run().CardRow(1);
        Run().NowHero.JobType = row->JobType;
        Run().NowHero.CountryType = row->countryType;
        Run().NowHero.Level = row->Rare + 2;
        for (int i = 0; i < 4; ++i) {
            Fight().GetTrophy(1);
        }
        for (const auto& e : Fight().Enemys) {
            e->TheCard.Number = 0;
        }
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

// The turn flow of a fight on the headless clock: the set-up phase, the first end of a move, the enemy
// turn slot by slot with its waits, the player's turn start, the banner, ends of turn entered again by
// enemy effects, one turn per player move, and the scene start's elite queue.

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/RefreshButtonC.h"
#include "game/battle/UIC.h"
#include "game/data/GridDateBase.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"

#include <cstdlib>

namespace battletest {
namespace {

constexpr double kFrame = hxtest::TestEngine::kFrame;

class FightFlow : public FightFixture {
protected:
    // The enemies' own turns are the enemy slots' business; these tests hold the controller's part.
    // An enemy slot whose object is hidden runs no turn task of its own, so the enemy turn consists of
    // the controller's waits alone: `cold` per slot, -1 for an empty slot.
    void StandIns(std::array<int, 4> cold) {
        for (std::size_t i = 0; i < 4; ++i) {
            EnemyC& e = *Fight().Enemys[i];
            e.entity()->setActive(false);
            e.TheCard.Number = cold[i] < 0 ? 0 : 1;
            e.ColdNumber = std::max(cold[i], 0);
        }
    }

    // Clicks the refresh button. The first press of a fight shuffles the board (its cool-down is out)
    // and ends the move 2 s later, a later one passes at once; this returns once the enemy turn began.
    void PressRefresh() {
        Click();
        ASSERT_TRUE(
            t.runUntil([&, round = Fight().RoundNumber] { return Fight().RoundNumber > round; }, 200));
    }

    void Click() {
        auto* button = t.findComponent<RefreshButtonC>();
        ASSERT_NE(button, nullptr);
        const hx::Vec2 at = Pixel(button->transform().position());
        t.click(at.x, at.y);
        t.step();
    }

    // Frames until the player's turn has begun again.
    int FramesUntilOurTurn(int max = 600) {
        int frames = 0;
        EXPECT_TRUE(t.runUntil(
            [&] {
                ++frames;
                return State() == StateType::OurTurn;
            },
            max));
        return frames;
    }

    std::string BannerPicture() {
        hx::Entity* zi = Fight().TurnChange->findChild("Zi");
        return zi ? zi->getComponent<hx::ui::Image>()->spriteName : "";
    }
};

TEST_F(FightFlow, TheFirstEndOfAMoveLeadsStraightIntoTheEnemyTurn) {
    Open();
    StandIns({-1, -1, -1, -1});
    ASSERT_EQ(State(), StateType::FightStart);
    EXPECT_EQ(Piles().HandDeck.size(), 6u);
    EXPECT_EQ(Fight().RoundNumber, 0);
    PressRefresh();
    EXPECT_EQ(Fight().RoundNumber, 1);
    FramesUntilOurTurn();
    // The first draw of the fight comes with the player's turn start, after the enemy turn.
    EXPECT_EQ(Piles().HandDeck.size(), 7u);
    EXPECT_TRUE(Fight().ChessCanTrans);
    EXPECT_TRUE(EveryCardOnce());
}

TEST_F(FightFlow, Item201DrawsTwoAtTheTurnStart) {
    Open();
    StandIns({-1, -1, -1, -1});
    Run().EquipItems[4] = 201;
    PressRefresh();
    FramesUntilOurTurn();
    EXPECT_EQ(Piles().HandDeck.size(), 8u);
}

TEST_F(FightFlow, EachOccupiedEnemySlotAddsItsWaitAndAnEmptyOneNone) {
    Open();
    // 0.6 s after an enemy whose count-down is out, 0.2 s after the others, nothing for an empty slot.
    StandIns({0, 3, -1, 1});
    PressRefresh();
    ASSERT_EQ(State(), StateType::EnemyTurn);
    const double seconds = FramesUntilOurTurn() * kFrame;
    EXPECT_GE(seconds, 1.0 - 1e-6);
    EXPECT_LE(seconds, 1.0 + 4 * kFrame);
}

TEST_F(FightFlow, TheBannerShowsEachSideForHalfASecond) {
    Open();
    StandIns({3, 3, 3, 3}); // 0.8 s of enemy turn
    PressRefresh();
    ASSERT_TRUE(Fight().TurnChange->activeSelf());
    EXPECT_EQ(BannerPicture(), "AB/ui.tu:battle/turn_enemy.png");
    t.stepSeconds(0.45);
    EXPECT_TRUE(Fight().TurnChange->activeSelf());
    t.stepSeconds(0.1);
    EXPECT_FALSE(Fight().TurnChange->activeSelf());
    FramesUntilOurTurn();
    EXPECT_TRUE(Fight().TurnChange->activeSelf());
    EXPECT_EQ(BannerPicture(), "AB/ui.tu:battle/turn_player.png");
    t.stepSeconds(0.55);
    EXPECT_FALSE(Fight().TurnChange->activeSelf());
}

TEST_F(FightFlow, TheStateChangesOnlyAtTheEndsOfTurns) {
    Open();
    StandIns({3, -1, -1, -1});
    std::vector<StateType> seen{State()};
    auto watch = [&] {
        if (State() != seen.back()) {
            seen.push_back(State());
        }
    };
    // Time alone changes nothing in the set-up phase.
    for (int i = 0; i < 120; ++i) {
        t.step();
        watch();
    }
    PressRefresh();
    watch();
    for (int i = 0; i < 120; ++i) {
        t.step();
        watch();
    }
    EXPECT_EQ(seen,
              (std::vector<StateType>{StateType::FightStart, StateType::EnemyTurn, StateType::OurTurn}));
}

TEST_F(FightFlow, AnEnemyEffectEndingTheTurnAgainQueuesASecondEnemyTurn) {
    Open();
    StandIns({3, 3, -1, -1}); // 0.4 s per enemy turn
    PressRefresh();
    ASSERT_EQ(Fight().RoundNumber, 1);
    t.stepSeconds(0.25);
    // An elite's death or an enemy spell ends the turn once more, in the middle of the enemy turn.
    Fight().startTask(Board().IsEndTurnWithChess(true));
    EXPECT_EQ(Fight().RoundNumber, 2);
    EXPECT_EQ(State(), StateType::EnemyTurn);
    const std::size_t hand = Piles().HandDeck.size();
    // The running enemy turn is not cut short, the second follows it, and the player's turn starts once.
    const double seconds = 0.25 + FramesUntilOurTurn() * kFrame;
    EXPECT_GE(seconds, 0.8 - 1e-6);
    EXPECT_EQ(Piles().HandDeck.size(), hand + 1);
    t.stepSeconds(2.0);
    EXPECT_EQ(State(), StateType::OurTurn);
    EXPECT_EQ(Fight().RoundNumber, 2);
    EXPECT_EQ(Piles().HandDeck.size(), hand + 1);
}

TEST_F(FightFlow, OnePlayerMoveStartsOneTurn) {
    Open();
    StandIns({3, 3, 3, 3});
    // The first press shuffles the board; the impatient player presses again and drags over the board
    // while the pieces fly.
    Click();
    t.step(5);
    Click();
    const hx::Vec2 a = Pixel(Board().PosFix(0, 0)), b = Pixel(Board().PosFix(1, 0));
    t.moveMouse(a.x, a.y);
    t.step();
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.moveMouse(b.x, b.y);
    t.step();
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    Click();
    ASSERT_TRUE(t.runUntil([&] { return Fight().RoundNumber > 0; }, 200));
    FramesUntilOurTurn();
    t.stepSeconds(2.0);
    EXPECT_EQ(Fight().RoundNumber, 1);
    EXPECT_EQ(Piles().HandDeck.size(), 7u);
    EXPECT_EQ(State(), StateType::OurTurn);
}

TEST_F(FightFlow, TheBadgeCountsTheWaitingEnemies) {
    SampleScene::TestRun run;
    run.enemies = {1, 6, 10, 192, 13};
    Open(run);
    EXPECT_TRUE(Run().EnemyNumbersList == std::vector<int>{13});
    ASSERT_TRUE(Fight().MoreEnemy);
    EXPECT_TRUE(Fight().MoreEnemy->activeSelf());
    EXPECT_EQ(Fight().MoreEnemy->findChild("Text")->getComponent<hx::TextRenderer>()->text, "1");
}

TEST_F(FightFlow, AShortEnemyQueueLeavesTheOtherSlotsEmpty) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    EXPECT_TRUE(Run().EnemyNumbersList.empty());
    EXPECT_FALSE(Fight().MoreEnemy->activeSelf());
    EXPECT_EQ(Fight().Enemys[2]->TheCard.Number, 0);
    EXPECT_EQ(Fight().Enemys[3]->TheCard.Number, 0);
    EXPECT_EQ(Fight().Enemys[2]->WaveNumber, 1);
}

// A tower fight takes its elite queue from the chosen event card's record; it is bound when the scene
// starts, before the set-up seats the enemies.
TEST_F(FightFlow, ATowerFightBindsItsEliteQueueBeforeTheSetUp) {
    SampleScene::TestRun run;
    run.actNumber = 0;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run](hx::Scene&) {
        SampleScene::Build(run);
        Globle& g = *Globle::Ins();
        GridDateBase::Grid cell;
        cell.MassageNumber = 1;
        g.MapGrids = {cell};
        g.CityDates.resize(2);
        g.CityDates[1].MarketAmy = {0, 2, 0, 0, 5, 0};
    });
    t.openScene(SampleScene::kName);
    t.step();
    // Four entries handed to the four seated enemies (or kept while the elite rule takes none).
    const std::vector<int>& left = Fight().EnemyBadass;
    EXPECT_TRUE(left == (std::vector<int>{5, 0}) || left == (std::vector<int>{0, 2, 0, 0, 5, 0}))
        << left.size() << " entries left";
}

TEST_F(FightFlow, ACampaignFightNeverReadsTheTowerRecord) {
    SampleScene::TestRun run;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run](hx::Scene&) {
        SampleScene::Build(run);
        Globle& g = *Globle::Ins();
        GridDateBase::Grid cell;
        cell.MassageNumber = 7; // no such city
        g.MapGrids = {cell};
        g.CityDates.clear();
    });
    t.openScene(SampleScene::kName);
    t.step();
    EXPECT_TRUE(Fight().EnemyBadass.empty());
    t.stepSeconds(1.0);
    EXPECT_EQ(Piles().HandDeck.size(), 6u);
}

TEST_F(FightFlow, ABrokenTowerRecordGivesNoElites) {
    SampleScene::TestRun run;
    run.actNumber = 0;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run](hx::Scene&) {
        SampleScene::Build(run);
        Globle& g = *Globle::Ins();
        GridDateBase::Grid cell;
        cell.MassageNumber = -3;
        g.MapGrids = {cell};
    });
    t.openScene(SampleScene::kName);
    t.step();
    EXPECT_TRUE(Fight().EnemyBadass.empty());
}

TEST_F(FightFlow, EachTerrainHasItsBackground) {
    using G = GridDateBase::GridType;
    const std::vector<std::pair<G, std::size_t>> cases = {
        {G::Sea, 0},      {G::Forest, 1}, {G::Earth, 2}, {G::Dust, 3}, {G::Grass, 4},
        {G::Snowland, 5}, {G::Zork, 6},   {G::Swamp, 6}, {G::City, 7}, {G::Mountain, 8}};
    for (const auto& [field, k] : cases) {
        EXPECT_EQ(GameFightC::BGIndex(field), k) << hx::enumName(field).value_or("?");
    }
    Open();
    EXPECT_EQ(Fight().BG->spriteName, "AB/bg.tu:battle_Grass.png");
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

struct EndCase {
    std::string name;
    bool enemyLeft, heroDead, firebird;
    bool ends;
    const char* title; // "" when the fight goes on
};

class FightEnd : public FightFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FightEnd, JudgedAfterADeathOrAHeroRedraw) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    const EndCase& c = GetParam();
    for (const auto& e : Fight().Enemys) {
        e->TheCard.Number = 0;
    }
    Fight().Enemys[1]->TheCard.Number = c.enemyLeft ? 6 : 0;
    Fight().HeroC->NowHealth = c.heroDead ? 0 : 30;
    Fight().IsOnFireBired = c.firebird;
    EXPECT_EQ(Fight().JudgeFightEnd(), c.ends);
    EXPECT_EQ(Fight().IsFightOver, c.ends);
    EXPECT_EQ(Fight().WinChoose->activeSelf(), c.ends);
    if (c.ends) {
        EXPECT_EQ(Fight().WinChoose->findChild("Title")->getComponent<hx::ui::Text>()->text, c.title);
        // Once over, never again.
        EXPECT_FALSE(Fight().JudgeFightEnd());
    }
}

INSTANTIATE_TEST_SUITE_P(
    FightFlow, FightEnd,
    ::testing::Values(EndCase{"EveryEnemyGoneWins", false, false, false, true, "战斗胜利"},
                      EndCase{"AnEnemyLeftGoesOn", true, false, false, false, ""},
                      EndCase{"TheHeroDownLoses", true, true, false, true, "战斗失败"},
                      EndCase{"BothAtOnceIsAWin", false, true, false, true, "战斗胜利"},
                      EndCase{"AFirebirdInFlightHoldsTheWinBack", false, false, true, false, ""},
                      EndCase{"AFirebirdDoesNotHoldTheLossBack", false, true, true, true, "战斗失败"}),
    hxtest::CaseName{});

} // namespace
} // namespace battletest

namespace battletest {
namespace {

// Frames of a fight to look at: the set-up with two cards placed, and the enemy turn after the move.
TEST_F(FightFlow, ScreensOfTheSetUpAndOfTheEnemyTurn) {
    Open();
    for (int slot : {0, 1}) {
        CardDateBase::Card card = Piles().HandDeck.front();
        Hand().RemoveCard(card);
        Fight().Minions[static_cast<std::size_t>(slot)]->InsMinion(card);
        Fight().ThisTurnMinionAdd(card);
    }
    t.stepSeconds(1.0);
    const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR");
    if (dir) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/fight-setup.png"));
    }
    PressRefresh();
    ASSERT_EQ(State(), StateType::EnemyTurn);
    t.stepSeconds(0.25);
    if (dir) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/fight-enemy-turn.png"));
    }
    FramesUntilOurTurn(1200);
    EXPECT_TRUE(EveryCardOnce());
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

TEST_F(FightFlow, TheOpeningPageComesTwoFramesAfterTheStartOnlyOnPageNineZero) {
    for (bool onPage : {true, false}) {
        SampleScene::TestRun run;
        run.tutorialDone = false;
        run.enemies.clear();
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run, onPage](hx::Scene&) {
            SampleScene::Build(run);
            Globle::Ins()->UnBlockTeach =
                onPage ? std::array<int, 4>{0, 1, 9, 0} : std::array<int, 4>{0, 1, 9, 1};
        });
        t.openScene(SampleScene::kName);
        t.step(2); // the scene starts, then one frame
        EXPECT_FALSE(Fight().Teach->activeSelf());
        t.step();
        EXPECT_EQ(Fight().Teach->activeSelf(), onPage) << (onPage ? "page (9, 0)" : "page (9, 1)");
    }
}

TEST_F(FightFlow, ABoardPageAtTheTurnStartShowsTheOverlayAndItsPageArea) {
    for (int type : {14, 15, 16, 13}) {
        SampleScene::TestRun run;
        run.enemies.clear();
        Open(run);
        StandIns({-1, -1, -1, -1});
        Run().UnBlockTeach = {0, 1, type, 0};
        Fight().Teach->setActive(false);
        Fight().FSM->TransitionState(StateType::OurTurn);
        const bool page = type != 13;
        EXPECT_EQ(Fight().Teach->activeSelf(), page) << "page type " << type;
        EXPECT_EQ(Fight().Teach->getComponent<TeachC>()->TeachDi->activeSelf(), page) << "page type " << type;
    }
}

} // namespace
} // namespace battletest

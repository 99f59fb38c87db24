// The end of the test fight in the battle scene: the win's rewards paid by the result panel, the cards'
// health written back into the run deck in the campaign and in the tower, the loss with its lose menu,
// and frames of both panels.

#include "CaseName.h"
#include "FightFixture.h"
#include "game/battle/WinChooseC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroVisuals.h"
#include "game/hero/SkillC.h"
#include "game/views/CardC.h"

#include <algorithm>
#include <cstdlib>

namespace battletest {
namespace {

class FightEndScene : public FightFixture {
protected:
    WinChooseC& Panel() { return *Fight().WinChoose->getComponent<WinChooseC>(); }

    void EveryEnemyGone() {
        for (const auto& e : Fight().Enemys) {
            e->TheCard.Number = 0;
        }
    }

    void Capture(const char* name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
        }
    }

    const CardDateBase::Card* InDeck(int onlyNumber) {
        for (const auto& c : Run().AllDeck) {
            if (c.OnlyNumber == onlyNumber) {
                return &c;
            }
        }
        return nullptr;
    }
};

TEST_F(FightEndScene, AWinPaysItsMoneyAndShowsTheRecruitsOfTheKills) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    // Two killed enemies whose recruit chance is certain for a hero of their job and country.
    const CardDateBase::Card* row = Run().CardRow(1);
    ASSERT_NE(row, nullptr);
    Run().NowHero.JobType = row->JobType;
    Run().NowHero.CountryType = row->countryType;
    Run().NowHero.Level = row->Rare + 2;
    Fight().GetTrophy(1);
    Fight().GetTrophy(1);
    const int moneyBefore = Run().Money;
    EveryEnemyGone();
    ASSERT_TRUE(Fight().JudgeFightEnd());
    const int reward = Fight().GetMoney;
    EXPECT_GE(reward, 2 * 60) << "each kill pays";
    ASSERT_EQ(Fight().RecruitList.size(), 2u);
    EXPECT_FALSE(Panel().WinMenu->activeSelf()) << "the menu waits for the win picture";
    t.stepSeconds(2.4);
    ASSERT_TRUE(Panel().WinMenu->activeSelf());
    EXPECT_FALSE(Panel().LoseMenu->activeSelf());
    EXPECT_EQ(Panel().MoneyText->text, std::to_string(reward));
    EXPECT_EQ(Run().Money, moneyBefore + reward);
    ASSERT_TRUE(Panel().CardChoose->activeSelf());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Panel().cardDi[i]->activeSelf(), i < 2) << "face " << i;
    }
    EXPECT_EQ(Panel().cardCs[0]->TheCard.Number, 1);
    Capture("fight-won.png");
    // Continue clears the rewards (the next scene is not in this test build: it goes to the start menu).
    Fight().GoBigmap();
    EXPECT_TRUE(Fight().RecruitList.empty());
    EXPECT_TRUE(Fight().ToRecruitList.empty());
    EXPECT_EQ(Fight().GetMoney, 0);
}

TEST_F(FightEndScene, WithoutCaptivesACampaignWinOffersNoRecruit) {
    SampleScene::TestRun run;
    run.enemies = {1};
    Open(run);
    Run().HaveCaptive = false;
    const CardDateBase::Card* row = Run().CardRow(1);
    Run().NowHero.JobType = row->JobType;
    Run().NowHero.CountryType = row->countryType;
    Run().NowHero.Level = row->Rare + 2;
    Fight().GetTrophy(1);
    EveryEnemyGone();
    ASSERT_TRUE(Fight().JudgeFightEnd());
    t.stepSeconds(2.4);
    ASSERT_TRUE(Panel().WinMenu->activeSelf());
    EXPECT_FALSE(Panel().CardChoose->activeSelf());
}

TEST_F(FightEndScene, ALossShowsTheLoseMenuAndPaysNothing) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    const int money = Run().Money;
    Fight().HeroC->NowHealth = 0;
    ASSERT_TRUE(Fight().JudgeFightEnd());
    t.stepSeconds(2.4);
    EXPECT_TRUE(Panel().LoseMenu->activeSelf());
    EXPECT_FALSE(Panel().WinMenu->activeSelf());
    EXPECT_EQ(Run().Money, money);
    Capture("fight-lost.png");
}

TEST_F(FightEndScene, AKillIsNoWinWhileEnemiesStillWaitBehindAGap) {
    SampleScene::TestRun run;
    // One enemy on the field, a wave gap, then one more waiting.
    run.enemies = {1, 0, 0, 0, 0, 6};
    Open(run);
    EnemyC& first = *Fight().Enemys[0];
    ASSERT_EQ(first.TheCard.Number, 1);
    first.ChangeStats(1, -1000);
    EXPECT_FALSE(Fight().IsFightOver) << "the enemy behind the gap is still to beat";
    EXPECT_EQ(first.TheCard.Number, 6) << "the freed slot takes the enemy behind the gap";
    EXPECT_TRUE(Run().EnemyNumbersList.empty());
    t.stepSeconds(1.0);
    Fight().Enemys[0]->ChangeStats(1, -1000);
    EXPECT_TRUE(Fight().IsFightOver) << "the last enemy's death wins";
}

TEST_F(FightEndScene, EmptySlotsWithEnemiesWaitingAreNoWin) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    EveryEnemyGone();
    Run().EnemyNumbersList = {0, 5};
    EXPECT_FALSE(Fight().IsAllEnemyDie());
    EXPECT_FALSE(Fight().JudgeFightEnd());
    Run().EnemyNumbersList = {0};
    EXPECT_TRUE(Fight().IsAllEnemyDie()) << "a gap alone waits for nobody";
}

TEST_F(FightEndScene, ALossShowsTheHeroAtZeroAndNoSkillReady) {
    SampleScene::TestRun run;
    run.enemies = {1, 6};
    Open(run);
    ::HeroC& hero = *Fight().HeroC;
    SkillC* skill = nullptr;
    for (const auto& s : hero.SkillCs) {
        if (s && s->entity()->activeSelf() && HeroVisuals::Shown(s->Power.get())) {
            skill = s.get();
            break;
        }
    }
    ASSERT_NE(skill, nullptr) << "the test hero has a charge skill";
    skill->NowPower = 0;
    skill->SkillRefresh();
    ASSERT_TRUE(HeroVisuals::Shown(skill->DiReady.get())) << "charged, it shows ready in the fight";
    // A blow two points larger than the health left.
    Run().NowHero.DamageHealth = hero.MaxHealth + 2;
    hero.HeroRefresh();
    ASSERT_TRUE(Fight().IsFightOver);
    t.stepSeconds(2.4);
    EXPECT_EQ(HeroVisuals::Label(hero.HealthText.get()), "0");
    EXPECT_FALSE(HeroVisuals::Shown(skill->DiReady.get())) << "no skill is ready under the result";
    ASSERT_TRUE(Panel().LoseMenu->activeSelf());
}

struct WriteBackCase {
    const char* name;
    int act;          // 0 the tower
    bool healPassive; // hero passive 4: every card healed after the win
    bool deadStays;   // the card that died in the fight is still in the run deck
    int deadHealth;   // and its health there
};

class FightWriteBack : public FightEndScene, public ::testing::WithParamInterface<WriteBackCase> {};

TEST_P(FightWriteBack, HealthOfTheFightReachesTheRunDeck) {
    const WriteBackCase& c = GetParam();
    SampleScene::TestRun run;
    run.actNumber = c.act;
    run.enemies = {1, 6};
    Open(run);
    Run().NowHero.Level = 2;
    Run().NowHero.Passives.clear();
    if (c.healPassive) {
        Run().NowHero.Passives.push_back(4);
    }
    // A hand card hurt, one dead in the dead pile, one still in the draw pile changed in the fight only.
    ASSERT_GE(Piles().HandDeck.size(), 2u);
    CardDateBase::Card dead = Piles().HandDeck[0];
    Hand().RemoveCard(dead);
    dead.NowHealth = 0;
    Piles().DeathDeck.push_back(dead);
    CardDateBase::Card& hurt = Piles().HandDeck[0];
    hurt.NowHealth = std::max(1, hurt.Health - 5);
    ASSERT_FALSE(Piles().DrawDeck.empty());
    CardDateBase::Card& drawn = Piles().DrawDeck[0];
    const int drawnBefore = InDeck(drawn.OnlyNumber)->NowHealth;
    drawn.NowHealth = 1;
    const std::size_t deckSize = Run().AllDeck.size();

    EveryEnemyGone();
    ASSERT_TRUE(Fight().JudgeFightEnd());

    const int heal = c.healPassive ? Run().NowHero.Level + 2 : 0;
    const CardDateBase::Card* deadInDeck = InDeck(dead.OnlyNumber);
    ASSERT_EQ(deadInDeck != nullptr, c.deadStays);
    EXPECT_EQ(Run().AllDeck.size(), deckSize - (c.deadStays ? 0 : 1));
    if (deadInDeck) {
        EXPECT_EQ(deadInDeck->NowHealth, c.deadHealth);
    }
    const CardDateBase::Card* hurtInDeck = InDeck(hurt.OnlyNumber);
    ASSERT_NE(hurtInDeck, nullptr);
    EXPECT_EQ(hurtInDeck->NowHealth, std::min(hurt.Health, std::max(1, hurt.Health - 5) + heal));
    EXPECT_EQ(InDeck(drawn.OnlyNumber)->NowHealth, drawnBefore) << "the draw pile keeps its run health";
}

INSTANTIATE_TEST_SUITE_P(
    FightEndScene, FightWriteBack,
    ::testing::Values(WriteBackCase{"CampaignKeepsTheDeadCardAtNoHealth", 1, false, true, 0},
                      WriteBackCase{"CampaignHealBringsTheDeadBack", 1, true, true, 4},
                      WriteBackCase{"TowerLosesTheDeadCard", 0, false, false, 0},
                      // The after-win heal comes before the tower's write-back, as in a campaign.
                      WriteBackCase{"TowerHealKeepsTheDeadCard", 0, true, true, 4}),
    hxtest::CaseName{});

} // namespace
} // namespace battletest

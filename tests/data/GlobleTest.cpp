// The game-state object in a headless scene with the real content pack; rows a rule needs beyond the
// content are set up in the loaded tables by each test.

#include "GlobleFixture.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/RecordFile.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/map/BMapC.h"
#include "game/map/BigTipsC.h"
#include "game/map/TopC.h"

#include <gtest/gtest.h>
#include <vector>

using Country = CardDateBase::CountryType;
using Nation = CardDateBase::NationType;
using Job = heroDateBase::JobType;

namespace {

// Adds nothing to the shared fixture; the separate name gives these tests their own suite.
// GoogleTest builds a new fixture object for each of them.
class GlobleTest : public GlobleFixture {};

// ---- Lifecycle, clocks, top bar and tips ----

TEST_F(GlobleTest, OnlyTheFirstInstanceLivesAndTablesLoadOnce) {
    // The child count is taken before any copy exists. If it is the same after a scene change, the
    // surviving object did not build its children a second time.
    const std::size_t children = g->entity()->childCount();
    hx::Entity* copy = hx::Entity::create("Globle");
    // The copy is expected to be gone as soon as its component is added. A raw pointer could not
    // show that, so the handle is tested instead.
    hx::Handle<hx::Entity> copyHandle(copy);
    copy->addComponent<Globle>();
    EXPECT_FALSE(copyHandle) << "a later copy destroys itself at once";
    EXPECT_EQ(Globle::Ins(), g);
    t.openScene(SceneNames::BigMap); // its builder places another copy
    // A step lets the copy placed by the new scene run and give way before the instance is
    // compared.
    t.step();
    EXPECT_EQ(Globle::Ins(), g) << "kept across the scene load";
    EXPECT_EQ(g->entity()->childCount(), children);
    // This has to be the last action of the test: g points to the destroyed component from here
    // on.
    hx::destroyImmediate(g->entity());
    EXPECT_EQ(Globle::Ins(), nullptr);
}

TEST_F(GlobleTest, NumberRollStepsFortyPercentTowardTheNewMoney) {
    t.openScene(SceneNames::BigMap);
    hx::Entity* top = hx::Entity::create("Top");
    top->setTag("Top");
    auto* bar = top->addComponent<TopC>();
    bar->Money = top->createChild("Money")->addComponent<hx::ui::Text>();
    bar->Food = top->createChild("Food")->addComponent<hx::ui::Text>();
    // TempMoney is the number on show and Money the true value. Both start equal, and food is
    // level too, so the money roll is the one thing moving.
    g->Money = 2000;
    g->TempMoney = 2000;
    g->TempFood = g->Food;
    g->ChangeMoney(1000, false);
    // The first step is already on the bar when ChangeMoney returns, so the text is read once
    // before any frame runs.
    std::vector<std::string> shown{bar->Money->text};
    // Only changed texts are kept, which makes the result independent of how many frames each
    // number stays up. Each step adds 40 percent of the gap and drops the fraction: 2000 + 400 =
    // 2400, 2400 + 240 = 2640, and later 2784 + 86.4 shows as 2870.
    for (int frame = 0; frame < 60; ++frame) {
        t.step();
        if (bar->Money->text != shown.back()) {
            shown.push_back(bar->Money->text);
        }
    }
    // Six steps, then the bar is redrawn with the true value.
    EXPECT_EQ(shown, (std::vector<std::string>{"2400", "2640", "2784", "2870", "2922", "2953", "3000"}));
    EXPECT_EQ(g->TempMoney, 3000);
    EXPECT_EQ(g->Money, 3000);
}

TEST_F(GlobleTest, TopRefreshOutsideThePlayScenesDoesNothing) {
    t.openScene(SceneNames::Start);
    // The shown and true values are far apart, so a roll would have to move TempMoney within the
    // half second that follows.
    g->TempMoney = 0;
    g->Money = 500;
    g->TopRefresh();
    t.stepSeconds(0.5);
    EXPECT_EQ(g->TempMoney, 0) << "no roll was started";
}

TEST_F(GlobleTest, RunClockRollsOverAtSixtySecondsOnlyWhileTiming) {
    g->InsGlobleDate(Job::fighter, Country::GaoTa, 0);
    // With slot 0 there is no save slot to credit, so a full minute on the slot clock has nowhere
    // to go.
    g->FileNumber = 0;
    // Stopping at second 59 lets the next wait end on the very tick that rolls over, so the clocks
    // are read as exactly one minute and zero seconds.
    ASSERT_TRUE(t.runUntil([&] { return g->AllTime[1] == 59; }, 60 * 70));
    EXPECT_EQ(g->AllTime[0], 0);
    EXPECT_EQ(g->FileAllTime, (std::array<int, 2>{0, 59}));
    ASSERT_TRUE(t.runUntil([&] { return g->AllTime[1] != 59; }, 60 * 2));
    EXPECT_EQ(g->AllTime, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(g->FileAllTime, (std::array<int, 2>{0, 0})) << "no slot chosen: the minute is dropped";
    // This switch holds AllTime alone. FileAllTime goes on counting, which is what the next wait
    // depends on.
    g->BeginTiming = false;
    ASSERT_TRUE(t.runUntil([&] { return g->FileAllTime[1] == 5; }, 60 * 7));
    EXPECT_EQ(g->AllTime, (std::array<int, 2>{1, 0})) << "the run clock stops, the slot clock goes on";
}

TEST_F(GlobleTest, TimeAddCarriesMinutesIntoHours) {
    // Stored times are hours and minutes; minutes is what the slot clock has gathered since the
    // last save.
    struct Case {
        std::array<int, 2> stored;
        int minutes;
        std::array<int, 2> expected;
    };
    // 0:30 plus 150 minutes is 180 minutes, so more than one hour has to carry at once and the
    // result is 3:00. Adding 0 must leave 1:10 alone.
    const Case cases[] = {
        {{2, 59}, 1, {3, 0}}, {{0, 30}, 150, {3, 0}}, {{1, 10}, 0, {1, 10}}, {{0, 0}, 61, {1, 1}}};
    const std::string path = hx::Paths::dataPath("DangAn.filedate");
    for (const Case& c : cases) {
        FileSave index;
        // Slots are counted from 1 and the array from 0, so slot 2 below is kept at index 1.
        index.AllTime[1] = c.stored;
        hx::saveRecordFile(path, index);
        g->FileNumber = 2;
        // The 7 loose seconds are not stored. They are dropped when the slot clock goes back to
        // zero after the save.
        g->FileAllTime = {c.minutes, 7};
        g->TimeAdd();
        // A fresh record is filled from disk, so the check covers what was written and not what is
        // still in memory.
        FileSave read;
        ASSERT_EQ(hx::loadRecordFile(path, read), hx::LoadStatus::Ok);
        EXPECT_EQ(read.AllTime[1], c.expected) << c.stored[0] << ":" << c.stored[1] << " + " << c.minutes;
        EXPECT_EQ(g->FileAllTime, (std::array<int, 2>{0, 0}));
    }
}

TEST_F(GlobleTest, TipsAreGatedByTheTutorialState) {
    t.openScene(SceneNames::BigMap);
    hx::Entity* top = hx::Entity::create("Top");
    top->setTag("Top");
    auto* bar = top->addComponent<TopC>();
    bar->BigTipsC = top->createChild("Tips")->addComponent<BigTipsC>();
    struct Case {
        std::array<int, 4> teach;
        int tip;
        bool reaches;
    };
    // With the tutorial state all zero, tips 2 and 10 are held back while 20 passes. Setting the
    // first entry lets tip 2 through. Both rows with a nonzero second entry hold their tip back.
    const Case cases[] = {{{0, 0, 0, 0}, 2, false}, {{0, 0, 0, 0}, 10, false}, {{0, 0, 0, 0}, 20, true},
                          {{1, 0, 0, 0}, 2, true},  {{1, 1, 3, 2}, 20, false}, {{0, 1, 0, 0}, 35, false}};
    for (const Case& c : cases) {
        g->UnBlockTeach = c.teach;
        // The log count keeps growing over the loop, so the number before the call is needed to
        // see whether this tip added to it.
        const int before = hx::Log::count(hx::LogLevel::Info);
        g->OpenBigTips(c.tip);
        // The panel notes every tip it is given to show (or to queue).
        EXPECT_EQ(hx::Log::count(hx::LogLevel::Info) > before, c.reaches) << "tip " << c.tip;
    }
}

// ---- New runs ----

TEST_F(GlobleTest, CampaignStartByDifficultyCountryAndJob) {
    // Difficulty decides money and food, the job decides the starting deck.
    struct Case {
        int difficulty;
        Job job;
        int money, food;
        std::vector<int> deck;
    };
    // Difficulties 0 and -1 both give the richer start of 2000 money and 100 food; 1 and 3 both
    // give 1500 and 80. The Pastor has no starting cards here.
    const Case cases[] = {{0, Job::fighter, 2000, 100, {334, 334, 335, 335}},
                          {-1, Job::Wizard, 2000, 100, {336, 336, 335, 335}},
                          {1, Job::fighter, 1500, 80, {334, 334, 335, 335}},
                          {3, Job::Pastor, 1500, 80, {}}};
    for (const Case& c : cases) {
        // A leftover counter from an earlier run. If it were carried on, the first card would get
        // number 41 instead of 1.
        g->LastOnlyNumber = 40;
        g->InsGlobleDate(c.job, Country::GaoTa, c.difficulty);
        EXPECT_EQ(g->Money, c.money);
        EXPECT_EQ(g->Food, c.food);
        std::vector<int> numbers, onlies;
        for (const auto& d : g->AllDeck) {
            numbers.push_back(d.Number);
            onlies.push_back(d.OnlyNumber);
        }
        EXPECT_EQ(numbers, c.deck);
        if (!c.deck.empty()) {
            EXPECT_EQ(onlies, (std::vector<int>{1, 2, 3, 4})) << "copy numbers restart on the empty deck";
        }
        EXPECT_EQ(g->ActNumber, 1);
        EXPECT_EQ(g->NowDifficulty, c.difficulty);
        EXPECT_EQ(g->EquipItems, std::vector<int>(9, 0));
        EXPECT_TRUE(g->BeginTiming);
    }
    // Every case used the same home, so the table left by the last start speaks for all of them.
    // The enemy QiQiu stands at 1.
    EXPECT_EQ(g->CountryDic.size(), 4u);
    EXPECT_EQ(*g->CountryDic.find(Country::MuYuan), 4);
    EXPECT_EQ(*g->CountryDic.find(Country::LongYa), 5);
    EXPECT_EQ(*g->CountryDic.find(Country::ShengJiao), 5);
    EXPECT_EQ(*g->CountryDic.find(Country::QiQiu), 1);
    EXPECT_EQ(g->EnemyCountry, Country::QiQiu);
}

TEST_F(GlobleTest, LongYaRelationsComeFromOneDrawAndMapNumberFromAnother) {
    // The expected outcome of two draws: one picks the enemy and the favoured neighbour, the other
    // picks the map.
    struct Case {
        int draw;
        Country enemy;
        Country six; // the neighbour at 6, or Empty
        double mapDraw;
        int map;
    };
    // Map draws 0.25 and 0.75 lie on a limit and already belong to the higher map, 4 and 8. The
    // second row has no neighbour at 6, so that check is skipped for it.
    const Case cases[] = {{0, Country::QiQiu, Country::GaoTa, 0.1, 2},
                          {1, Country::ShengJiao, Country::Empty, 0.25, 4},
                          {2, Country::GaoTa, Country::QiQiu, 0.6, 6},
                          {3, Country::MuYuan, Country::ShengJiao, 0.75, 8}};
    for (const Case& c : cases) {
        // The order of the two values matters: the relation draw is taken first and the map draw
        // second. Both must be used up.
        hx::Random::script({static_cast<double>(c.draw), c.mapDraw});
        g->InsGlobleDate(Job::fighter, Country::LongYa, 0);
        EXPECT_EQ(hx::Random::scriptedLeft(), 0u);
        EXPECT_EQ(g->EnemyCountry, c.enemy);
        EXPECT_EQ(*g->CountryDic.find(c.enemy), 1);
        EXPECT_FALSE(g->CountryDic.contains(Country::LongYa)) << "home has no relation";
        if (c.six != Country::Empty) {
            EXPECT_EQ(*g->CountryDic.find(c.six), 6);
        }
        EXPECT_EQ(g->MapNumber, c.map);
    }
}

TEST_F(GlobleTest, TowerStartMoneyRelationsAndDifficulty) {
    struct Case {
        int option1;
        int money;
    };
    // Shop option 1 sets the starting money in steps from 1000 to 2000. Values outside 0 to 4 act
    // like the nearest end, so 7 gives 2000 and -3 gives 1000.
    const Case cases[] = {{0, 1000}, {1, 1300}, {2, 1500}, {3, 1700}, {4, 2000}, {7, 2000}, {-3, 1000}};
    for (const Case& c : cases) {
        // Set before every start, so the zero checked below has to come from the start itself.
        g->NowDifficulty = 5;
        g->PataShopOption[1] = c.option1;
        g->InsPataDate(Job::Wizard, Country::MuYuan);
        EXPECT_EQ(g->Money, c.money) << "option " << c.option1;
        EXPECT_EQ(g->NowDifficulty, 0) << "a tower run never inherits a campaign's difficulty";
    }
    EXPECT_EQ(g->ActNumber, 0);
    EXPECT_EQ(g->Year, 1);
    EXPECT_EQ(g->Mouth, 10);
    EXPECT_EQ(g->Day, 0);
    EXPECT_EQ(g->EnemyCountry, Country::ShengJiao);
    EXPECT_EQ(g->CountryDic.size(), 5u);
    for (const auto& [country, value] : g->CountryDic) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_TRUE(g->CountryDic.contains(Country::GaiTe));
}

TEST_F(GlobleTest, TutorialDeckEndsWithTheFusedCard) {
    // The last card is number 291 with 180 in Fix, so its position and its carried passive are
    // checked separately.
    g->InsTeachDate();
    std::vector<int> numbers;
    for (const auto& d : g->AllDeck) {
        numbers.push_back(d.Number);
    }
    EXPECT_EQ(numbers, (std::vector<int>{16, 280, 18, 289, 196, 291}));
    EXPECT_EQ(g->AllDeck.back().Fix, 180);
    EXPECT_EQ(g->Money, 2500);
    EXPECT_EQ(*g->CountryDic.find(Country::MuYuan), 1);
    EXPECT_EQ(*g->CountryDic.find(Country::QiQiu), 5);
}

TEST_F(GlobleTest, ChangeJobFirstAndAdvanced) {
    // Three job rows are prepared: two first jobs with the same active skill but different
    // passives, and an advanced one that replaces that skill.
    heroDateBase::Hero first;
    first.HeroJob = "剑士";
    first.IsFirst = true;
    first.Level = 1;
    first.Health = 30;
    first.ActiveSkillNumber = 5;
    first.PassiveSkillNumber = {2};
    hero(1) = first;
    // Copied after the fields are filled, so the second job inherits the first-job flag, level,
    // health and active skill.
    heroDateBase::Hero second = first;
    second.HeroJob = "骑士";
    second.PassiveSkillNumber = {7};
    hero(2) = second;
    heroDateBase::Hero advanced;
    advanced.HeroJob = "圣骑士";
    advanced.Level = 2;
    advanced.Attack = 4;
    advanced.ActiveSkillNumber = 9;
    // This matches the active skill of the first job, so skill 9 takes over that slot instead of
    // filling the next free one.
    advanced.ReplaceSkillNumber = 5;
    advanced.PassiveSkillNumber = {29, 31};
    hero(3) = advanced;

    g->ChangeJob(1);
    EXPECT_EQ(g->NowHero.Actives, (std::array<int, 4>{5, 0, 0, 0}));
    // Gains and damage are set between the two changes to show that an advanced job keeps them,
    // while the first job taken later resets the magic gain to 0.
    g->NowHero.MagicPlus = 3;
    g->NowHero.DamageHealth = 2;
    g->ChangeJob(3);
    EXPECT_EQ(g->NowHero.HeroJob, "圣骑士");
    // The previous job name is stored behind a leading space.
    EXPECT_EQ(g->NowHero.LastJob, " 剑士");
    EXPECT_EQ(g->NowHero.Actives, (std::array<int, 4>{9, 0, 0, 0})) << "the replaced skill";
    EXPECT_EQ(g->NowHero.Passives, (std::vector<int>{2, 29, 31}));
    EXPECT_EQ(g->NowHero.MagicPlus, 3);
    EXPECT_EQ(g->NowHero.DamageHealth, 2);
    EXPECT_FALSE(g->NowHero.IsIns);
    EXPECT_EQ(g->NowHero.MaXAttack, 4);

    // Job 1 is taken a second time here, yet the unlock list below names it once and keeps the
    // order of first use: 1, 3, 2.
    g->ChangeJob(1);
    g->ChangeJob(2);
    EXPECT_EQ(g->NowHero.Passives, (std::vector<int>{7})) << "a first job starts the passives afresh";
    EXPECT_EQ(g->NowHero.LastJob, "");
    EXPECT_EQ(g->NowHero.MagicPlus, 0);
    EXPECT_EQ(g->UnBlockJobList, (std::vector<int>{1, 3, 2}));

    // The same row under number 39 also starts status 11, so this effect belongs to the job number
    // and not to the row's values.
    hero(39) = advanced;
    g->ChangeJob(39);
    ASSERT_GE(g->GetStatesNumber(11), 0);
    EXPECT_EQ(g->states[static_cast<std::size_t>(g->GetStatesNumber(11))].Rank, 15);
}

// ---- Economy and calendar ----

TEST_F(GlobleTest, MoneyAndFoodLimitsAndTheTowerTally) {
    // The tally is the first tower counter. It takes gains made in act 0 and ignores losses and
    // other acts.
    struct Case {
        int act, money, change, expected, tally;
    };
    // Money stays within 0 and 99999. In the last row just 9 of the 100 fit, but the tally still
    // counts the full 100.
    const Case cases[] = {{1, 300, -500, 0, 0},
                          {1, 99950, 100, 99999, 0},
                          {0, 500, 100, 600, 100},
                          {0, 500, -100, 400, 0},
                          {0, 99990, 100, 99999, 100}};
    for (const Case& c : cases) {
        g->ActNumber = c.act;
        g->PataCountDate = {};
        g->Money = c.money;
        g->ChangeMoney(c.change, false);
        EXPECT_EQ(g->Money, c.expected);
        // TempMoney keeps the amount from before the change, which is where the rolling number on
        // the bar starts.
        EXPECT_EQ(g->TempMoney, c.money);
        EXPECT_EQ(g->PataCountDate[0], c.tally);
    }
    // Food has its own limits, 0 and 999.
    g->Food = 5;
    g->ChangeFood(-10, false);
    EXPECT_EQ(g->Food, 0);
    g->Food = 998;
    g->ChangeFood(5, false);
    EXPECT_EQ(g->Food, 999);
}

TEST_F(GlobleTest, DayOverAcrossMonthAndYearWithMonthEndOnlyOnTheMap) {
    // The pass without a map comes first, because the scene opened in the second pass stays open.
    // The same calendar step is then compared with and without the month-end rules.
    for (bool onMap : {false, true}) {
        if (onMap) {
            t.openScene(SceneNames::BigMap);
            BMapC::CityDate city;
            city.AmyBase.push_back(deckCard(190, Nation::Human, 5, 5));
            BMapC::Ins()->CityDates = {city};
        }
        g->Year = 1;
        g->Mouth = 12;
        // Months have 30 days: 29 + 3 = 32, which leaves day 2 of the next month. Month 12 then
        // carries into month 1 of the next year.
        g->Day = 29;
        g->Food = 50;
        g->Money = 100;
        g->ActNumber = 1;
        g->EquipItems.assign(9, 0);
        g->states.clear();
        // Rank 40 outlasts the three days, so if status 7 is gone afterwards the month end closed
        // it, not the countdown. On the map status 8 takes its place.
        g->AddStates(7, 40, false, {});
        g->DayOver(3);
        EXPECT_EQ(g->Year, 2);
        EXPECT_EQ(g->Mouth, 1);
        EXPECT_EQ(g->Day, 2);
        EXPECT_EQ(g->Food, 47);
        EXPECT_EQ(g->GetStatesNumber(7) >= 0, !onMap);
        EXPECT_EQ(g->GetStatesNumber(8) >= 0, onMap);
        // Card 190 at list position 0 counts too.
        EXPECT_EQ(g->Money, onMap ? 900 : 100);
    }
    // The map is still open here, but days 1 to 3 do not reach a month end. The 20 money is
    // therefore the item's pay for two days.
    g->EquipItems[4] = 41;
    g->Money = 0;
    g->Day = 1;
    g->DayOver(2);
    EXPECT_EQ(g->Money, 20) << "item 41 pays 10 a day";
}

TEST_F(GlobleTest, FoodCostOfTheDeck) {
    // The cards field leaves out the two cards that every case adds below, so a value of 10 means
    // a deck of twelve.
    struct Case {
        int cards;
        int undead;
        bool passive31;
        int level;
        int cost;
    };
    // Without the passive, 9 cards cost 0, 10 cost 1 and 13 cost 2. With passive 31 and three
    // Undead, 13 cards cost 1 instead of 2 at level 1, and 12 cost nothing at level 2.
    const Case cases[] = {{10, 0, false, 1, 1}, {9, 0, false, 1, 0}, {13, 0, false, 1, 2},
                          {13, 3, true, 1, 1},  {12, 3, true, 2, 0}, {7, 0, false, 1, 0}};
    for (const Case& c : cases) {
        g->AllDeck.clear();
        for (int i = 0; i < c.cards; ++i) {
            g->AllDeck.push_back(deckCard(10, i < c.undead ? Nation::Undead : Nation::Human, 5, 5));
        }
        g->AllDeck.push_back(deckCard(4, Nation::Human, 5, 5)); // card 4 is never counted
        CardDateBase::Card carrier = deckCard(11, Nation::Human, 5, 5);
        // This card has number 11 and holds 4 as its carried passive, so the cost is checked with
        // both forms of card 4 in the deck.
        carrier.Fix = 4;
        g->AllDeck.push_back(carrier);
        g->NowHero.Passives = c.passive31 ? std::vector<int>{31} : std::vector<int>{};
        g->NowHero.Level = c.level;
        EXPECT_EQ(g->GetFoodCost(), c.cost) << c.cards << " cards";
    }
}

TEST_F(GlobleTest, CardCostTable) {
    g->NowHero.CountryType = Country::GaoTa;
    struct Case {
        int rare;
        Nation nation;
        Country country;
        int cost;
    };
    const Case cases[] = {{3, Nation::God, Country::LongYa, 2150},
                          {5, Nation::Human, Country::GaoTa, 300},
                          {2, Nation::Monster, Country::MuYuan, 650},
                          {1, Nation::No, Country::GaoTa, 0},
                          {0, Nation::Undead, Country::HaiDao, 250}};
    for (const Case& c : cases) {
        EXPECT_EQ(g->GetCardCost(c.rare, c.nation, c.country), c.cost);
    }
    // The same card was 2150 for a hero from GaoTa. With LongYa as home it costs 2000, so 150 of
    // that price came from its being foreign.
    g->NowHero.CountryType = Country::LongYa;
    EXPECT_EQ(g->GetCardCost(3, Nation::God, Country::LongYa), 2000);
}

// ---- Relations and statuses ----

TEST_F(GlobleTest, RelationsClampAndTheEnemyStaysFrozen) {
    // Home is placed in the table as well, so the check that it does not change cannot pass merely
    // because the entry is missing.
    g->NowHero.CountryType = Country::QiQiu;
    g->CountryDic.clear();
    g->CountryDic.insert_or_assign(Country::GaoTa, 4);
    g->CountryDic.insert_or_assign(Country::MuYuan, 8);
    g->CountryDic.insert_or_assign(Country::QiQiu, 5);
    // 4 - 10 stops at the floor of 1. That value marks an enemy, which is why the following gain
    // of 5 has no effect.
    g->ChangeCountryDic(Country::GaoTa, -10);
    EXPECT_EQ(*g->CountryDic.find(Country::GaoTa), 1);
    g->ChangeCountryDic(Country::GaoTa, 5);
    EXPECT_EQ(*g->CountryDic.find(Country::GaoTa), 1) << "the enemy stays the enemy";
    g->ChangeCountryDic(Country::MuYuan, 5);
    EXPECT_EQ(*g->CountryDic.find(Country::MuYuan), 9);
    g->ChangeCountryDic(Country::QiQiu, 2);
    EXPECT_EQ(*g->CountryDic.find(Country::QiQiu), 5) << "home is not changed";
    // A country without an entry is ignored; the change must not create one.
    g->ChangeCountryDic(Country::LongYa, 2);
    EXPECT_FALSE(g->CountryDic.contains(Country::LongYa));
    // This relation is kept outside the table and has its own range, 0 to 3.
    g->ChangeGaiTeCountry(5);
    EXPECT_EQ(g->GaiTeCountry, 3);
    g->ChangeGaiTeCountry(-9);
    EXPECT_EQ(g->GaiTeCountry, 0);
}

TEST_F(GlobleTest, AddStatesKeepsTheHigherRankAndTheNewDate) {
    g->AddStates(3, 5, true, {2});
    g->AddStates(2, 25, true, {4});
    // The second call for status 2 is merged into the first. The longer rank 25 stays, while the
    // new date and the new CanReduce replace the old ones.
    g->AddStates(2, 10, false, {7});
    ASSERT_EQ(g->states.size(), 2u);
    EXPECT_EQ(g->states[1].Rank, 25);
    EXPECT_FALSE(g->states[1].CanReduce);
    EXPECT_EQ(g->states[1].Date, (std::vector<int>{7}));
    // The bonus is worked out again from the current list: 7 from the new date alone, not 4 + 7 =
    // 11. Attack 2 comes from status 3.
    EXPECT_EQ(g->MinionState.Health, 7);
    EXPECT_EQ(g->MinionState.Attack, 2);
    g->AddStates(5, 3, true, {1, 2, 3, 4, 4, 1, 9});
    EXPECT_EQ(g->HeroState.Health, 10);
    EXPECT_EQ(g->HeroState.Attack, 4);
    EXPECT_EQ(g->HeroState.Magic, 1);
    // A lookup for a missing status gives a negative position, and closing such a position leaves
    // the list as it was.
    g->CloseStates(-1);
    EXPECT_EQ(g->states.size(), 3u);
}

TEST_F(GlobleTest, ClosingRenewsStatusesOneAndEleven) {
    g->Money = 500;
    // The second number of status 1 is its price. Closing it with enough money pays 200 and sets
    // the rank to 30 instead of removing it.
    g->AddStates(1, 0, true, {3, 200});
    g->CloseStates(0);
    ASSERT_EQ(g->states.size(), 1u);
    EXPECT_EQ(g->states[0].Rank, 30);
    EXPECT_EQ(g->Money, 300);
    g->Money = 100;
    // The rank is put back to 0 so the same status runs out again, now with 100 money against a
    // price of 200.
    g->states[0].Rank = 0;
    g->CloseStates(0);
    EXPECT_TRUE(g->states.empty()) << "short of money the guard leaves";
    EXPECT_EQ(g->MinionState.Shield, 0);
    g->NowHero.MagicPlus = 0;
    // Status 11 costs no money to renew. Each closing adds one to MagicPlus and starts another 15
    // days.
    g->AddStates(11, 0, true, {});
    g->CloseStates(0);
    EXPECT_EQ(g->NowHero.MagicPlus, 1);
    EXPECT_EQ(g->states[0].Rank, 15);
}

TEST_F(GlobleTest, StatusSweepRemovesAndRenewsInOnePass) {
    g->Money = 1000;
    g->NowHero.MagicPlus = 0;
    // One card of each outcome: a healthy Human, an Undead that is spared, and a Human too weak
    // for the full loss.
    g->AllDeck = {deckCard(10, Nation::Human, 20, 20), deckCard(11, Nation::Undead, 20, 20),
                  deckCard(12, Nation::Human, 20, 4)};
    g->states.clear();
    g->AddStates(2, 1, true, {5});      // runs out, removed
    g->AddStates(3, 3, true, {1});      // runs out, removed (moved into position 0 first)
    g->AddStates(1, 2, true, {2, 100}); // runs out, paid and renewed in place
    g->AddStates(6, 9, true, {2});      // costs 2 a day to non-Undead cards
    g->AddStates(11, 1, true, {});      // renews
    g->AddStates(4, 9, false, {1});     // never falls
    // Statuses 2 and 3 run out side by side. Removing the first moves the second into its place,
    // so the sweep must look at that position again before going on. Renewed entries stay where
    // they are and are passed once.
    g->StatesTrunAdd(3);
    std::vector<int> types, ranks;
    for (const auto& s : g->states) {
        types.push_back(s.type);
        ranks.push_back(s.Rank);
    }
    EXPECT_EQ(types, (std::vector<int>{1, 6, 11, 4}));
    EXPECT_EQ(ranks, (std::vector<int>{30, 6, 15, 9}));
    EXPECT_EQ(g->Money, 900);
    EXPECT_EQ(g->NowHero.MagicPlus, 1) << "renewed once, not visited again";
    // Two points a day for three days: 20 - 6 = 14. The weak card would reach -2 and stops at 0.
    EXPECT_EQ(g->AllDeck[0].NowHealth, 14);
    EXPECT_EQ(g->AllDeck[1].NowHealth, 20);
    EXPECT_EQ(g->AllDeck[2].NowHealth, 0);
    // The bonus of the removed status 2 is gone, while status 4 still gives its magic.
    EXPECT_EQ(g->MinionState.Health, 0);
    EXPECT_EQ(g->MinionState.Magic, 1);
}

// ---- Deck ----

TEST_F(GlobleTest, CopyNumbersAndThePassiveOfExtraMagic) {
    card(50).Magic = 3;
    card(50).Health = 9;
    g->AllDeck.clear();
    // The counter is left over from other cards. With an empty deck it restarts, so the first copy
    // gets 1 and not 18.
    g->LastOnlyNumber = 17;
    EXPECT_EQ(g->GetCard(50), 1);
    EXPECT_EQ(g->GetCard(50), 2);
    // Card number 0 stands for no card: the call returns -1 and the deck keeps its two cards.
    EXPECT_EQ(g->GetCard(0), -1);
    EXPECT_EQ(g->AllDeck.size(), 2u);
    EXPECT_EQ(g->AllDeck[0].NowHealth, 9);
    // At level 3, passive 32 raises the new copy's magic from the 3 in its row to 5. It applies
    // when the card is taken.
    g->NowHero.Passives = {32};
    g->NowHero.Level = 3;
    g->GetCard(50);
    EXPECT_EQ(g->AllDeck.back().Magic, 5);
    // Lookup goes by copy number and returns the deck position, so copy 3 is found at position 2.
    EXPECT_EQ(g->GetOneCardPos(3), 2);
    EXPECT_EQ(g->GetOneCardPos(99), -1);
    CardDateBase::Card zero;
    EXPECT_EQ(g->GetCardBuff(zero), -1);
    // The list of cards ever taken holds number 50 once, although three copies were added.
    EXPECT_EQ(g->GetCardList, (std::vector<int>{50}));
}

TEST_F(GlobleTest, CardUpdateUsesTheRowOfItsLevel) {
    CardDateBase::UpdateSt rows;
    rows.JobType = TableEnums::JobType::Archers;
    rows.update = {CustomArrays(), CustomArrays(), CustomArrays()};
    // Three rows exist and only the third has values, so an upgrade that read another row would
    // change nothing. The four numbers go to attack, magic, health and shield.
    rows.update[2].Array = {1, 2, 3, 4};
    g->CardDateBase->Updates = {rows};
    // A level 2 card uses row 2. Its maximum and current health both rise by 3, from 10 to 13 and
    // from 8 to 11.
    CardDateBase::Card c = deckCard(60, Nation::Elf, 10, 8, 2);
    c.JobType = TableEnums::JobType::Archers;
    c.Level = 2;
    // Upgrades address a card by copy number. The four cards share number 60, so each needs its
    // own copy number to be told apart.
    c.OnlyNumber = 7;
    CardDateBase::Card top = c;
    top.Rare = 3;
    top.OnlyNumber = 8;
    CardDateBase::Card noRow = c;
    noRow.JobType = TableEnums::JobType::Thief;
    noRow.OnlyNumber = 9;
    CardDateBase::Card pastRow = c;
    // Level 5 lies past the three rows, so there is no row to read.
    pastRow.Level = 5;
    pastRow.Rare = 1;
    pastRow.OnlyNumber = 10;
    g->AllDeck = {top, c, noRow, pastRow};
    g->CardUpdate(7);
    const CardDateBase::Card& up = g->AllDeck[1];
    EXPECT_EQ(up.Attack, 1);
    EXPECT_EQ(up.Magic, 2);
    EXPECT_EQ(up.Health, 13);
    EXPECT_EQ(up.NowHealth, 11);
    EXPECT_EQ(up.Shield, 4);
    EXPECT_EQ(up.Level, 3);
    EXPECT_EQ(up.Rare, 3);
    // A full copy of the deck lets one comparison show that none of the four refused upgrades
    // touched any field of any card.
    const std::vector<CardDateBase::Card> before = g->AllDeck;
    g->CardUpdate(8);
    g->CardUpdate(9);
    g->CardUpdate(10);
    g->CardUpdate(99);
    EXPECT_EQ(g->AllDeck, before) << "the top rarity, no row, a level past the rows: nothing";
}

TEST_F(GlobleTest, DeckHealingAndDamage) {
    g->ActNumber = 1;
    g->NowHero.Passives.clear();
    // Each card tests a different point: one close to its maximum, one badly hurt, and one Undead
    // at zero.
    g->AllDeck = {deckCard(1, Nation::Human, 12, 10, 1), deckCard(2, Nation::Human, 10, 2, 0),
                  deckCard(3, Nation::Undead, 10, 0, 0)};
    // The two weaker cards gain 3, from 2 to 5 and from 0 to 3. The first stops at its maximum of
    // 12.
    g->AllDeckAutoHealth(false);
    EXPECT_EQ(g->AllDeck[0].NowHealth, 12);
    EXPECT_EQ(g->AllDeck[1].NowHealth, 5);
    EXPECT_EQ(g->AllDeck[2].NowHealth, 3);
    g->AllDeck[1].NowHealth = 2;
    g->AllDeck[2].NowHealth = 0;
    // The flag turns healing into loss. The first card falls from 12 to 8, and the others stop at
    // 0.
    g->AllDeckAutoHealth(true);
    EXPECT_EQ(g->AllDeck[1].NowHealth, 0);
    EXPECT_EQ(g->AllDeck[2].NowHealth, 0);
    EXPECT_EQ(g->AllDeck[0].NowHealth, 8);

    struct TowerCase {
        int option0;
        int healed;
    };
    // In the tower the healing comes from shop option 0, which counts from 0 to 4. A 6 heals like
    // 4 and a -2 like 0.
    const TowerCase cases[] = {{0, 0}, {-2, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 4}};
    g->ActNumber = 0;
    for (const TowerCase& c : cases) {
        g->PataShopOption[0] = c.option0;
        g->AllDeck = {deckCard(1, Nation::Human, 20, 0, 1)};
        g->AllDeckAutoHealth(false);
        EXPECT_EQ(g->AllDeck[0].NowHealth, c.healed) << "option " << c.option0;
    }
    // Passive 29 at level 3 adds 2 to the single point that option 1 gave above.
    g->NowHero.Passives = {29};
    g->NowHero.Level = 3;
    g->PataShopOption[0] = 1;
    g->AllDeck = {deckCard(1, Nation::Human, 20, 0, 1)};
    g->AllDeckAutoHealth(false);
    EXPECT_EQ(g->AllDeck[0].NowHealth, 3);

    g->AllDeck = {deckCard(1, Nation::Human, 10, 5), deckCard(2, Nation::Undead, 10, 5),
                  deckCard(3, Nation::Elf, 10, 5)};
    // The nation limits who is healed: 5 + 9 stops at the maximum of 10, and the Human card is not
    // touched.
    g->AllDeckHealth(9, Nation::Elf, false);
    EXPECT_EQ(g->AllDeck[2].NowHealth, 10);
    EXPECT_EQ(g->AllDeck[0].NowHealth, 5);
    // Nation::No addresses the whole deck, and the last argument spares the Undead. Unlike the
    // change below, this loss stops at 0.
    g->AllDeckHealth(-7, Nation::No, true);
    EXPECT_EQ(g->AllDeck[0].NowHealth, 0);
    EXPECT_EQ(g->AllDeck[1].NowHealth, 5);
    // Kind 1 changes maximum and current health together: 10 becomes 7, and the current 0 becomes
    // -3.
    g->AllDeckChangeStates(1, -3, Nation::No, false);
    EXPECT_EQ(g->AllDeck[0].Health, 7);
    EXPECT_EQ(g->AllDeck[0].NowHealth, -3) << "no floor";
    g->AllDeckChangeStates(4, 2, Nation::Undead, false);
    EXPECT_EQ(g->AllDeck[1].Magic, 2);
    EXPECT_EQ(g->AllDeck[0].Magic, 0);
    EXPECT_EQ(g->HaveThisNation(Nation::Undead), (std::vector<int>{1}));
}

TEST_F(GlobleTest, IsInDeckFindsCarriedPassives) {
    // The base rarities of both cards are fixed here because the level is worked out from them.
    card(180).Rare = 1;
    card(291).Rare = 0;
    EXPECT_EQ(g->IsInDeck(180), (std::array<int, 3>{0, 0, 0}));
    CardDateBase::Card carrier = deckCard(291, Nation::Human, 5, 5, 3);
    carrier.Fix = 180;
    carrier.Magic = 4;
    carrier.Level = 1;
    g->AllDeck = {carrier};
    // The result holds found, level and magic. The carried passive counts as level 2 although the
    // carrier's own Level is 1.
    EXPECT_EQ(g->IsInDeck(180), (std::array<int, 3>{1, 2, 4}));
    // Rarity 3 less the base rarity 1 of passive 180 gives 2. Without a passive, the base rarity 0
    // of card 291 is used and gives 3.
    EXPECT_EQ(g->GetLevel(291, 3, 180), 2);
    EXPECT_EQ(g->GetLevel(291, 3, 0), 3);
    CardDateBase::Card own = deckCard(180, Nation::Human, 5, 5, 1);
    own.Level = 3;
    own.Magic = 1;
    g->AllDeck.push_back(own);
    // The first number is a flag and stays 1 with two matches. Level and magic are each the
    // highest found, here from different cards: 3 from the card itself, 4 from the carrier.
    EXPECT_EQ(g->IsInDeck(180), (std::array<int, 3>{1, 3, 4}));
}

TEST_F(GlobleTest, ColourTypesOfACard) {
    using C = TableEnums::ColourType;
    using B = TableEnums::ChessColourType;
    // Water is set twice and ahead of Dark, yet it appears once and after it. Repeats are merged
    // and the order is fixed, not that of the fields.
    card(70).colour01 = C::Water;
    card(70).colour02 = C::Dark;
    card(70).Combo01 = C::Attack;
    card(70).Combo02 = C::Water;
    EXPECT_EQ(g->GetColourTypes(70), (std::vector<B>{B::Dark_Purple, B::Water_Blue, B::Attack_Sword}));
    // All stands for the six elements and does not include Attack. The Attack colour set next does
    // not appear in the result either.
    card(71).Combo03 = C::All;
    card(71).colour01 = C::Attack;
    EXPECT_EQ(g->GetColourTypes(71), (std::vector<B>{B::Dark_Purple, B::Earth_Brown, B::Fire_Red,
                                                     B::Light_Yellow, B::Water_Blue, B::Wind_Gary}));
}

// ---- Items and scrolls ----

TEST_F(GlobleTest, GetItemsEquipsIntoFreeSlotsElseTheBag) {
    // Each item has its own kind so that every slot rule can be met: weapon in slot 0, amulet in
    // 3, ring in 4, marvels from 5 on.
    item(100).EquipType = ItemDateBase::EquipType::Weapon;
    item(101).EquipType = ItemDateBase::EquipType::Weapon;
    item(102).EquipType = ItemDateBase::EquipType::Marvel;
    item(103).EquipType = ItemDateBase::EquipType::Ring;
    item(103).RareType = ItemDateBase::RareType::Artifact;
    item(54).EquipType = ItemDateBase::EquipType::Amulet;
    g->ActNumber = 0;
    g->PataCountDate = {};
    g->GetItems(100);
    EXPECT_EQ(g->EquipItems[0], 100);
    g->GetItems(101);
    EXPECT_EQ(g->EquipItems[0], 100);
    EXPECT_EQ(g->PackItems, (std::vector<int>{101}));
    g->EquipItems[5] = 9;
    // Slot 7 is left free on purpose. The second 102 must go to the bag because one is already
    // worn, not because there is no room.
    g->EquipItems[6] = 102;
    g->GetItems(102);
    EXPECT_EQ(g->EquipItems[7], 0) << "a marvel already worn goes to the bag";
    g->GetItems(54);
    EXPECT_EQ(g->EquipItems[3], 0) << "item 54 is never equipped on taking";
    EXPECT_EQ(g->PackItems, (std::vector<int>{101, 102, 54}));
    // The bag holds 18 items. Slot 0 is still taken by item 100, so another weapon has nowhere to
    // go.
    g->PackItems.assign(18, 101);
    g->GetItems(101);
    EXPECT_EQ(g->PackItems.size(), 18u) << "a full bag takes nothing";
    // Both counters are read first because earlier items in this test may have raised them.
    const int tallyNormal = g->PataCountDate[6];
    const int tallyArtifact = g->PataCountDate[8];
    g->GetItems(103);
    EXPECT_EQ(g->EquipItems[4], 103) << "a free slot still takes it";
    EXPECT_EQ(g->PataCountDate[8], tallyArtifact + 1) << "an artifact counts in the tower tally";
    EXPECT_EQ(g->PataCountDate[6], tallyNormal);

    g->CountryDic.insert_or_assign(Country::LongYa, 6);
    g->ActNumber = 1;
    // Equipping returns what the slot held before, 0 when it was empty. Putting on item 54 also
    // drops the LongYa relation from 6 to 1.
    EXPECT_EQ(g->IntoEquipItem(54, 3), 0);
    EXPECT_EQ(*g->CountryDic.find(Country::LongYa), 1);
    EXPECT_EQ(g->IntoEquipItem(100, 3), 54);
    EXPECT_EQ(g->RemovePackItems(0), 101);
    // A position past the end returns 0 and removes nothing, so the bag goes from 18 to 17 through
    // the first removal alone.
    EXPECT_EQ(g->RemovePackItems(40), 0);
    EXPECT_EQ(g->PackItems.size(), 17u);
}

TEST_F(GlobleTest, RandomItemPriceAndEmptyPool) {
    // Every row of the real content is made Normal first, so the rare rows are the ones set below
    // and the scripted draws have a known meaning.
    for (auto& row : g->ItemDateBase->ItemDate) {
        row.RareType = ItemDateBase::RareType::Normal;
    }
    item(120).RareType = ItemDateBase::RareType::Rare;
    item(120).Money = 100;
    item(121).RareType = ItemDateBase::RareType::Rare;
    item(121).EquipType = ItemDateBase::EquipType::Scroll;
    // The first value picks the item and the second its price. For an item of 100 money, a price
    // draw of 0 gives 80 and a draw of 39 gives 119.
    hx::Random::script({0, 0});
    EXPECT_EQ(g->GetRandomItem(ItemDateBase::RareType::Rare), (std::array<int, 2>{120, 80}));
    hx::Random::script({0, 39});
    EXPECT_EQ(g->GetRandomItem(ItemDateBase::RareType::Rare), (std::array<int, 2>{120, 119}));
    g->ArtifactItem.clear();
    EXPECT_EQ(g->GetRandomItem(ItemDateBase::RareType::Artifact), (std::array<int, 2>{0, 0}));
    // Artifacts come from this list and not from the rarity in the table: both items are marked
    // Rare. Drawing one leaves the list at two entries.
    g->ArtifactItem = {120, 121};
    hx::Random::script({1, 10});
    EXPECT_EQ(g->GetRandomItem(ItemDateBase::RareType::Artifact)[0], 121);
    EXPECT_EQ(g->ArtifactItem.size(), 2u);
}

TEST_F(GlobleTest, ScrollProgress) {
    item(130).EquipType = ItemDateBase::EquipType::Scroll;
    item(130).HeroHealth = 15;
    item(131).EquipType = ItemDateBase::EquipType::Scroll;
    item(131).HeroHealth = 27;
    // Job 15 has a separate need of 5 for three acts, so the need in its entry shows which rule
    // was applied. Job 27 has just the plain need.
    hero(15).ActionNumber = 3;
    hero(15).IsDifferent = true;
    hero(15).ActIIIActionNumber = 5;
    hero(27).ActionNumber = 4;
    g->IsActTwo = false;
    g->NowHero.CountryType = Country::GaoTa;
    g->CountryDic.clear();
    g->CountryDic.insert_or_assign(Country::QiQiu, 5);
    // Far above the need of 4 for job 27, so its entry must start at 4 and not at 9.
    g->NowHero.MagicPlus = 9;
    g->GetItems(130);
    g->GetItems(131);
    ASSERT_EQ(g->ScrollNumber.size(), 2u);
    EXPECT_EQ(g->ScrollNumber[0], (std::array<int, 4>{130, 15, 5, 0}))
        << "relation not above 6: the act III need";
    EXPECT_EQ(g->ScrollNumber[1], (std::array<int, 4>{131, 27, 4, 4}));
    g->GetItems(130);
    EXPECT_EQ(g->ScrollNumber.size(), 2u) << "no second entry while a copy is in the bag";
    EXPECT_TRUE(g->ScrollNumberHaveDone(27));
    EXPECT_FALSE(g->ScrollNumberHaveDone(15));

    // The relation goes from 5 to 7 and passes the limit of 6, which counts as one step for job
    // 15. The need stays at the 5 fixed when the scroll was taken.
    g->ChangeCountryDic(Country::QiQiu, 2);
    EXPECT_EQ(g->ScrollNumberGet(15)[3], 1);
    EXPECT_EQ(g->ScrollNumber.back()[1], 15) << "a changed entry moves to the end";
    g->ScrollNumberAdd(15, 10);
    EXPECT_EQ(g->ScrollNumberGet(15)[3], 5) << "never past the need";
    g->ScrollNumberBeZero(15);
    EXPECT_EQ(g->ScrollNumberGet(15)[3], 0);

    EXPECT_EQ(g->ScrollNumberGet(33), (std::array<int, 4>{0, 33, hero(33).ActionNumber, 0}))
        << "an entry made up on the fly takes the job's need";
    // Progress for a job without an entry goes nowhere: the list keeps its two entries and the job
    // stays undone.
    g->ScrollNumberAdd(33, 1);
    EXPECT_EQ(g->ScrollNumber.size(), 2u);
    EXPECT_FALSE(g->ScrollNumberHaveDone(33));

    // A recount can also lower progress. Job 27 was complete at 4 and falls back to 2 with the
    // hero's magic gain.
    g->NowHero.MagicPlus = 2;
    g->SpcScrollNumber();
    EXPECT_EQ(g->ScrollNumberGet(27)[3], 2);
}

TEST_F(GlobleTest, EquipmentSums) {
    item(140).HeroAttack = 2;
    item(140).MinionsSheild = 3;
    item(141).HeroHealth = 5;
    item(141).MinionsMagic = 1;
    // Item 140 is worn twice and must be added twice; the zeros are empty slots.
    g->EquipItems = {140, 0, 141, 0, 0, 140, 0, 0, 0};
    g->NowEquipRefresh();
    // The sums are listed as health, attack, magic, shield. The hero gets 5 health and 2 + 2 = 4
    // attack, the minions 1 magic and 3 + 3 = 6 shield.
    EXPECT_EQ(g->NowEquip, (Globle::EquipStats{5, 4, 0, 0}));
    EXPECT_EQ(g->MinionEquip, (Globle::EquipStats{0, 0, 1, 6}));
}

} // namespace

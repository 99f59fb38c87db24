// The game-state rules around a run: starting relations by home country, the progress stage, the quest
// scroll entries and their recounts, the month end on the map, the deck-damage effect of the tower and
// the one-time tips the rules open.

#include "GlobleFixture.h"
#include "engine/core/Entity.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/hero/HeroC.h"
#include "game/map/BigTipsC.h"
#include "game/map/FoodDamageC.h"
#include "game/map/TopC.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Relations = std::vector<std::pair<CardDateBase::CountryType, int>>;

// Adds one reader to the shared fixture, so a test can check keys, values and insertion order of
// the relation table in a single comparison.
class GlobleRulesTest : public GlobleFixture {
protected:
    // Flattens CountryDic in its iteration order. Vector equality is order-sensitive, so a start
    // that inserts the right values in another sequence fails too.
    Relations relations() const {
        Relations out;
        for (const auto& [country, value] : g->CountryDic) {
            out.emplace_back(country, value);
        }
        return out;
    }
};

// ---- Starting relations ----

TEST_F(GlobleRulesTest, CampaignRelationsByHomeCountry) {
    // One home country with the enemy and the full table its start must leave behind.
    struct Case {
        Country home;
        Country enemy;
        Relations dic; // in insertion order, the enemy last
    };
    const Case cases[] = {
        {Country::MuYuan,
         Country::ShengJiao,
         {{Country::GaoTa, 4}, {Country::QiQiu, 4}, {Country::LongYa, 4}, {Country::ShengJiao, 1}}},
        {Country::QiQiu,
         Country::GaoTa,
         {{Country::MuYuan, 4}, {Country::LongYa, 5}, {Country::ShengJiao, 5}, {Country::GaoTa, 1}}},
        {Country::ShengJiao,
         Country::MuYuan,
         {{Country::GaoTa, 5}, {Country::QiQiu, 5}, {Country::LongYa, 5}, {Country::MuYuan, 1}}},
        // Any other home keeps the enemy it had and knows no neighbours.
        {Country::YiNa, Country::HaiDao, {{Country::HaiDao, 1}}},
    };
    for (const Case& c : cases) {
        // The game-state object lives through the whole loop, so the enemy is set back for each
        // case. The YiNa row expects HaiDao to survive the start; without this line it would find
        // MuYuan, left by the ShengJiao row before it.
        g->EnemyCountry = Country::HaiDao;
        // One value is scripted and must be used up by the start. It decides the map number, and
        // 0.9 lands on map 8, checked below.
        hx::Random::script({0.9});
        g->InsGlobleDate(Job::fighter, c.home, 0);
        EXPECT_EQ(hx::Random::scriptedLeft(), 0u) << "only the map draw";
        EXPECT_EQ(g->EnemyCountry, c.enemy);
        EXPECT_EQ(relations(), c.dic) << "home " << static_cast<int>(c.home);
        EXPECT_EQ(g->MapNumber, 8);
    }
}

TEST_F(GlobleRulesTest, TowerRelationsByHomeCountryAllStartAtZero) {
    // No enemy column is needed: the enemy is the last pair of each row. For WanLin that is
    // HaiDao, the value set before the start, with GaiTe alone in front of it.
    struct Case {
        Country home;
        Relations dic; // the neighbours, GaiTe, the enemy
    };
    const Case cases[] = {
        {Country::GaoTa,
         {{Country::MuYuan, 0},
          {Country::LongYa, 0},
          {Country::ShengJiao, 0},
          {Country::GaiTe, 0},
          {Country::QiQiu, 0}}},
        {Country::QiQiu,
         {{Country::MuYuan, 0},
          {Country::LongYa, 0},
          {Country::ShengJiao, 0},
          {Country::GaiTe, 0},
          {Country::GaoTa, 0}}},
        {Country::ShengJiao,
         {{Country::GaoTa, 0},
          {Country::QiQiu, 0},
          {Country::LongYa, 0},
          {Country::GaiTe, 0},
          {Country::MuYuan, 0}}},
        {Country::LongYa,
         {{Country::GaoTa, 0},
          {Country::MuYuan, 0},
          {Country::ShengJiao, 0},
          {Country::GaiTe, 0},
          {Country::QiQiu, 0}}},
        {Country::WanLin, {{Country::GaiTe, 0}, {Country::HaiDao, 0}}},
    };
    for (const Case& c : cases) {
        g->EnemyCountry = Country::HaiDao;
        // The scripted value is a tripwire. It must still be waiting after the start, which shows
        // that nothing drew from the generator.
        hx::Random::script({1});
        g->InsPataDate(Job::fighter, c.home);
        EXPECT_EQ(hx::Random::scriptedLeft(), 1u) << "a tower start draws nothing";
        // The unused value has to go, or it would stay queued for a later draw.
        hx::Random::clearScript();
        EXPECT_EQ(relations(), c.dic) << "home " << static_cast<int>(c.home);
    }
}

// ---- Progress stage ----

TEST_F(GlobleRulesTest, ProgressStageByActFightsAndLevel) {
    // The five inputs of the stage and the expected result; firstJob is written to NowHero.IsIns.
    struct Case {
        bool actTwo;
        int act, fights, level;
        bool firstJob;
        int stage;
    };
    // The rows sit on both sides of each step. In act one at level 1, four fights give stage 1 and
    // five give 2, while level 2 gives 2 without a fight. With three fights, IsIns decides between
    // 0 (true) and 1 (false). In act two, three, four and five fights give 2, 3 and 4.
    const Case cases[] = {
        {false, 1, 9, 3, false, 0}, // only the two-act campaign has stages
        {true, 1, 5, 1, true, 2},   {true, 1, 0, 2, true, 2},  {true, 1, 4, 1, true, 1},
        {true, 1, 3, 1, true, 0},   {true, 1, 3, 1, false, 1}, {true, 2, 0, 3, true, 4},
        {true, 2, 5, 1, true, 4},   {true, 2, 4, 2, true, 3},  {true, 2, 3, 2, true, 2},
        {true, 3, 0, 1, false, 2},
    };
    // The fields are written directly, without starting a run, so each row depends on its own five
    // values and on nothing left by the row before.
    for (const Case& c : cases) {
        g->IsActTwo = c.actTwo;
        g->ActNumber = c.act;
        g->TempFightTimes = c.fights;
        g->NowHero.Level = c.level;
        g->NowHero.IsIns = c.firstJob;
        EXPECT_EQ(g->JudgeNowDiff(), c.stage)
            << "act " << c.act << ", " << c.fights << " fights, level " << c.level;
    }
}

// ---- Quest scrolls ----

TEST_F(GlobleRulesTest, ScrollEntryWhenTakenByJob) {
    // A scroll item carries its job number in HeroHealth. The loop below rewrites that field, so
    // one item row serves every job.
    constexpr int kScroll = 130;
    item(kScroll).EquipType = ItemDateBase::EquipType::Scroll;
    for (int job : {15, 16, 17, 20, 27, 33, 35, 38, 39, 42, 44}) {
        // The two needs differ so that the third number of an entry tells which one was taken: 8
        // is ActionNumber, 9 is ActIIIActionNumber. Jobs 27 and 35 expect 8 in three acts even
        // though IsDifferent is set for them as well.
        hero(job).ActionNumber = 8;
        hero(job).IsDifferent = true;
        hero(job).ActIIIActionNumber = 9;
    }
    // No case below uses HaiDao as its relation, so the home country cannot coincide with the one
    // being measured.
    g->NowHero.CountryType = Country::HaiDao;
    // This is the measure for job 27, whose entry therefore starts with progress 2.
    g->NowHero.MagicPlus = 2;
    g->NowHero.MaXMagic = 5;
    g->NowHero.DamageMagic = 1;
    // Magic above 10: two cards; Undead card numbers: 7 and 8.
    std::vector<CardDateBase::Card> deck = {
        deckCard(7, Nation::Undead, 5, 5), deckCard(7, Nation::Undead, 5, 5),
        deckCard(8, Nation::Undead, 5, 5), deckCard(9, Nation::Human, 5, 5)};
    // Magic 10 sits on the limit and does not count, so 11 and 12 make the two. The repeated card
    // 7 counts once among the Undead numbers.
    const int magic[] = {11, 10, 12, 3};
    for (std::size_t i = 0; i < deck.size(); ++i) {
        deck[i].Magic = magic[i];
    }
    // The assignment copies the cards, so the magic values have to be in place before it.
    g->AllDeck = deck;

    // One scroll taken under given relations and act count, with the need and progress its entry
    // must start with.
    struct Case {
        int job;
        Country country; // Empty: no relation entry
        int relation;
        bool actTwo;
        int need, progress;
    };
    // An entry reads scroll item, job, need, progress. The two rows for job 15 differ by one point
    // of relation: 7 gives need 8 and progress 1, while 6 gives need 9 and progress 0. Jobs 42 and
    // 44 keep progress 2 in both campaigns and change the need alone.
    const Case cases[] = {
        {15, Country::QiQiu, 7, false, 8, 1}, // relation above 6: the two-act need even in three acts
        {15, Country::QiQiu, 6, false, 9, 0}, // not above 6: by the ritual rule
        {16, Country::ShengJiao, 8, false, 8, 1}, {17, Country::GaoTa, 7, false, 8, 1},
        {39, Country::GaoTa, 9, false, 8, 1},     {33, Country::MuYuan, 7, false, 8, 1},
        {38, Country::LongYa, 7, false, 8, 1},    {38, Country::Empty, 0, false, 9, 0},
        {38, Country::LongYa, 7, true, 8, 1},     {27, Country::Empty, 0, false, 8, 2},
        {35, Country::Empty, 0, false, 8, 6},     {42, Country::Empty, 0, true, 8, 2},
        {42, Country::Empty, 0, false, 9, 2},     {44, Country::Empty, 0, true, 8, 2},
        {44, Country::Empty, 0, false, 9, 2},     {20, Country::Empty, 0, true, 8, 0},
        {20, Country::Empty, 0, false, 9, 0},
    };
    for (const Case& c : cases) {
        item(kScroll).HeroHealth = c.job;
        g->IsActTwo = c.actTwo;
        g->CountryDic.clear();
        if (c.country != Country::Empty) {
            g->CountryDic.insert_or_assign(c.country, c.relation);
        }
        // Both lists must be empty before the scroll is taken. A copy still in the bag would keep
        // a new entry from being made, and an old entry would spoil the whole-list comparison.
        g->ScrollNumber.clear();
        g->PackItems.clear();
        g->GetItems(kScroll);
        EXPECT_EQ(g->ScrollNumber, (std::vector<std::array<int, 4>>{{kScroll, c.job, c.need, c.progress}}))
            << "job " << c.job << (c.actTwo ? ", two acts" : ", three acts");
        EXPECT_EQ(g->PackItems, std::vector<int>{kScroll});
    }
    // Progress never passes a small need.
    hero(35).ActionNumber = 4;
    // The same measure gave job 35 a progress of 6 above. With the need lowered to 4, the entry
    // starts at 4 and is complete at once.
    item(kScroll).HeroHealth = 35;
    g->ScrollNumber.clear();
    g->PackItems.clear();
    g->GetItems(kScroll);
    EXPECT_EQ(g->ScrollNumber.front(), (std::array<int, 4>{kScroll, 35, 4, 4}));
}

TEST_F(GlobleRulesTest, RecountOfMeasuredRituals) {
    using Build = GridDateBase::GridBuildType;
    // The map scene has to be open first, because the city list and the map hero used below belong
    // to its BMapC.
    t.openScene(SceneNames::BigMap);
    BMapC* map = BMapC::Ins();
    ASSERT_NE(map, nullptr);
    // Builds a city from bare card numbers. A number 0 still adds a card to the list but stands
    // for an empty place, so a non-empty list alone does not make a garrison.
    auto city = [](Build build, std::vector<int> base) {
        BMapC::CityDate c;
        c.GridBuildType = build;
        for (int number : base) {
            c.AmyBase.push_back(deckCard(number, Nation::Human, 5, 5));
        }
        return c;
    };
    // Garrisoned: the city and the main city; not the island, nor a base of empty places only.
    map->CityDates = {city(Build::City, {0, 5}), city(Build::Island, {6}), city(Build::Town, {0, 0}),
                      city(Build::MainCity, {7})};
    // While the map is open, job 35 is measured from this hero's NowMagic, so its entry must come
    // out as 7.
    auto* hero = hx::Entity::create("Hero")->addComponent<HeroC>();
    hero->NowMagic = 7;
    map->HeroC = hero;
    g->NowHero.MagicPlus = 3;
    g->AllDeck = {deckCard(1, Nation::Undead, 5, 5), deckCard(1, Nation::Undead, 5, 5),
                  deckCard(2, Nation::Undead, 5, 5), deckCard(3, Nation::Human, 5, 5)};
    // The limit on the recount is one lower than on taking a scroll: 10, 11 and 30 count and 9
    // does not, which gives 3 for job 42. The Undead numbers 1 and 2 give 2 for job 44.
    const int magic[] = {10, 9, 11, 30};
    for (std::size_t i = 0; i < g->AllDeck.size(); ++i) {
        g->AllDeck[i].Magic = magic[i];
    }
    // The recounted entries start at progress 5, a value none of them should end with, and stand
    // in the reverse of the recount order. An entry that was skipped would show in its number or
    // its place. Job 15 is not recounted, so its entry is left at the front.
    g->ScrollNumber = {{72, 44, 8, 5}, {71, 42, 8, 5}, {68, 35, 8, 5},
                       {64, 27, 8, 5}, {63, 20, 8, 5}, {60, 15, 1, 1}};
    g->SpcScrollNumber();
    // Each recounted entry moves to the end, in the order 20, 27, 35, 42, 44.
    EXPECT_EQ(g->ScrollNumber, (std::vector<std::array<int, 4>>{{60, 15, 1, 1},
                                                                {63, 20, 8, 2},
                                                                {64, 27, 8, 3},
                                                                {68, 35, 8, 7},
                                                                {71, 42, 8, 3}, // magic above 9
                                                                {72, 44, 8, 2}}));

    // Without a map (the tower) the map's measures stand as they were.
    t.openScene(SceneNames::Tower);
    g->NowHero.MagicPlus = 1;
    // Job 27 depends on MagicPlus, not on the map, so it alone is recounted here: 5 becomes 1. The
    // other two keep both their progress and their order.
    g->ScrollNumber = {{63, 20, 8, 5}, {68, 35, 8, 5}, {64, 27, 8, 5}};
    g->SpcScrollNumber();
    EXPECT_EQ(g->ScrollNumber,
              (std::vector<std::array<int, 4>>{{63, 20, 8, 5}, {68, 35, 8, 5}, {64, 27, 8, 1}}));
}

TEST_F(GlobleRulesTest, ARitualWithoutNeedIsDoneAtOnce) {
    // Need and progress are both 0, so the entry already counts as done, and adding 3 is cut back
    // to the need of 0.
    g->ScrollNumber = {{63, 20, 0, 0}};
    EXPECT_TRUE(g->ScrollNumberHaveDone(20));
    g->ScrollNumberAdd(20, 3);
    EXPECT_EQ(g->ScrollNumber.front(), (std::array<int, 4>{63, 20, 0, 0}))
        << "progress stays within the need";
    EXPECT_FALSE(g->ScrollNumberHaveDone(27)) << "a made-up entry is never done";
}

// ---- Month end on the map ----

TEST_F(GlobleRulesTest, MonthEndOnTheMapReadsEveryArmyBase) {
    // One stationed card and what the turn of the month must do with it. Card 190 brings 800
    // money, 194 starts status 10, and 33 is the control that does neither.
    struct Case {
        int garrisoned; // card stationed at list position 1, as its number or as a carried passive
        bool carried;
        int money;          // after the month turns
        bool marketsRaised; // status 10 started
    };
    const Case cases[] = {{190, false, 900, false},
                          {190, true, 900, false},
                          {194, false, 100, true},
                          {194, true, 100, true},
                          {33, false, 100, false}};
    t.openScene(SceneNames::BigMap);
    for (const Case& c : cases) {
        // The first city stays empty and the card stands in the second, so a search that stopped
        // at the first city would miss it.
        BMapC::CityDate first, second;
        // In the carried cases the stationed card has the unrelated number 12 and holds the tested
        // one in Fix, so looking at Number alone would not find it.
        CardDateBase::Card stationed = deckCard(c.carried ? 12 : c.garrisoned, Nation::Human, 5, 5);
        if (c.carried) {
            stationed.Fix = c.garrisoned;
        }
        // An empty place comes first, so the search also has to go past list position 0.
        second.AmyBase = {deckCard(0, Nation::No, 0, 0), stationed};
        BMapC::Ins()->CityDates = {first, second};
        g->Money = 100;
        g->Food = 50;
        // Day 30 plus one day passes the end of the month, giving day 1 of month 5.
        g->Day = 30;
        g->Mouth = 4;
        // Empty equipment keeps items that pay by the day out of the money check.
        g->EquipItems.assign(9, 0);
        g->states.clear();
        g->AddStates(8, 12, false, {}); // a month of raised markets ends whatever its rank
        g->DayOver(1);
        EXPECT_EQ(g->Mouth, 5);
        EXPECT_EQ(g->Day, 1);
        EXPECT_LT(g->GetStatesNumber(8), 0) << "card " << c.garrisoned;
        EXPECT_EQ(g->Money, c.money) << "card " << c.garrisoned;
        const int pos10 = g->GetStatesNumber(10);
        ASSERT_EQ(pos10 >= 0, c.marketsRaised) << "card " << c.garrisoned;
        // A missing status has a negative position, and the cast to size_t would turn that into a
        // huge index, so the entry is read only when it was found.
        if (pos10 >= 0) {
            // Started for 30 days, then the day that turned the month counts down once.
            EXPECT_EQ(g->states[static_cast<std::size_t>(pos10)].Rank, 29);
            EXPECT_TRUE(g->states[static_cast<std::size_t>(pos10)].CanReduce);
        }
    }
}

// ---- The deck-damage effect of the tower ----

TEST_F(GlobleRulesTest, DeckLossesInTheTowerShowTheDamageEffect) {
    struct Case {
        int act;
        int change;
        bool shown;
    };
    // The effect needs both conditions: act 0 and a loss. A gain in act 0 or a loss in act 1
    // leaves it hidden.
    const Case cases[] = {{0, -3, true}, {0, 4, false}, {1, -3, false}};
    t.openScene(SceneNames::Tower);
    PataC* tower = PataC::Ins();
    ASSERT_NE(tower, nullptr);
    // The effect is created and attached to the tower by hand, so the test holds the entity whose
    // active flag it reads.
    hx::Entity* effect = hx::Entity::create("FoodDamage");
    tower->FoodDamageC = effect->addComponent<FoodDamageC>();
    for (const Case& c : cases) {
        // The first case leaves the effect showing, so it is hidden again before each change;
        // otherwise the next two would see the old state.
        effect->setActive(false);
        g->ActNumber = c.act;
        g->AllDeck = {deckCard(1, Nation::Human, 10, 6)};
        g->AllDeckHealth(c.change, Nation::No, false);
        EXPECT_EQ(effect->activeSelf(), c.shown) << "act " << c.act << " change " << c.change;
    }
    // A status 6 ticking in a tower step is such a loss.
    effect->setActive(false);
    g->ActNumber = 0;
    g->AllDeck = {deckCard(1, Nation::Human, 10, 6), deckCard(2, Nation::Undead, 10, 6)};
    g->states.clear();
    // Three points a day for two days. After one day the Human card falls from 6 to 3, the Undead
    // card keeps 6, and one day remains.
    g->AddStates(6, 2, true, {3});
    g->StatesTrunAdd(1);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(g->AllDeck[0].NowHealth, 3);
    EXPECT_EQ(g->AllDeck[1].NowHealth, 6);
    EXPECT_EQ(g->states.front().Rank, 1);
}

// ---- One-time tips the rules open ----

TEST_F(GlobleRulesTest, RulesOpenTheirTips) {
    t.openScene(SceneNames::BigMap);
    hx::Entity* top = hx::Entity::create("Top");
    top->setTag("Top");
    // The tips panel is wired to the top bar by hand; the test then reads what reaches it from the
    // log.
    top->addComponent<TopC>()->BigTipsC = top->createChild("Tips")->addComponent<BigTipsC>();
    g->UnBlockTeach = {1, 0, 0, 0};
    item(100).EquipType = ItemDateBase::EquipType::Weapon;
    item(130).EquipType = ItemDateBase::EquipType::Scroll;
    item(130).HeroHealth = 20;

    // A named action and the tip it must open. The name is printed on failure, since the action
    // itself cannot be.
    struct Case {
        const char* what;
        std::function<void()> run;
        int tip; // 0: none
    };
    // The actions share one game state and run in this order, so each first sets what it relies
    // on. Item 100, for example, goes to the bag while slot 0 holds 101, and is equipped without a
    // tip once that slot is emptied.
    const Case cases[] = {
        {"food runs out",
         [&] {
             g->Food = 5;
             g->ChangeFood(-10, false);
         },
         35},
        {"food left",
         [&] {
             g->Food = 10;
             g->ChangeFood(-1, false);
         },
         0},
        {"a relation changes",
         [&] {
             g->NowHero.CountryType = Country::QiQiu;
             g->CountryDic.insert_or_assign(Country::MuYuan, 4);
             g->ChangeCountryDic(Country::MuYuan, 1);
         },
         21},
        {"no such relation",
         [&] {
             g->CountryDic.clear();
             g->ChangeCountryDic(Country::GaoTa, 1);
         },
         0},
        {"the GaiTe stage", [&] { g->ChangeGaiTeCountry(1); }, 22},
        {"an item to the bag",
         [&] {
             g->EquipItems[0] = 101;
             g->GetItems(100);
         },
         20},
        {"an item equipped",
         [&] {
             g->EquipItems[0] = 0;
             g->GetItems(100);
         },
         0},
        {"a scroll",
         [&] {
             g->PackItems.clear();
             g->GetItems(130);
         },
         55},
    };
    const std::string logPath = hx::Paths::dataPath("rules-tips.log");
    for (const Case& c : cases) {
        // The log is attached anew for each case, and the quiet cases rely on it starting empty:
        // "food left" runs right after a case that logged tip 35 and must find no tip at all.
        ASSERT_TRUE(hx::Log::attachFile(logPath));
        c.run();
        // The file is released before it is read back, so that the text of this case is complete.
        hx::Log::detachFile();
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        const bool reached = text.str().find("InsBigTips(") != std::string::npos;
        EXPECT_EQ(reached, c.tip != 0) << c.what;
        if (c.tip != 0) {
            // The closing bracket is part of the search text, so tip 2 could not pass for tip 20,
            // 21 or 22.
            EXPECT_NE(text.str().find("InsBigTips(" + std::to_string(c.tip) + ")"), std::string::npos)
                << c.what;
        }
    }
}

} // namespace

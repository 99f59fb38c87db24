// The description markup: the common expansion, every variant's codes, and the hero values the skill
// tooltip reads from the open scene. Names come from the real content tables; templates are set in the
// loaded tables where a variant reads them from a row.

#include "game/views/TalkMarkup.h"

#include "../data/GlobleFixture.h"
#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/hero/HeroC.h"
#include "game/views/TalkHeroValues.h"

#include <climits>

namespace {

using SV = TalkMarkup::SkillValues;

struct SkillCase {
    const char* text;
    SV values;
    const char* expected;
};

// A template is split at each dash; a piece that is exactly a code takes the next piece as its
// argument, and the rest is joined as text. The values are attack, magic and the amount added to
// an i argument: with attack 7, g-1.5 gives 10.5, cut to 10, and with 1 as the third value, i-2
// gives 3.
TEST(TalkMarkup, SkillTextCases) {
    const SkillCase cases[] = {
        {"造成-g-1.5-点伤害", {7, 0, 0}, "造成<b><color=red>10</color></b>点伤害"},
        {"没有代码的文本", {7, 3, 1}, "没有代码的文本"},
        {"", {7, 3, 1}, ""},
        {"甲--乙", {0, 0, 0}, "甲乙"},
        {"--", {0, 0, 0}, ""},
        {"提升-i-2-层", {0, 0, 1}, "提升3层"},
        {"i-0.5", {0, 0, 2}, "2.5"},
        {"i-0.1", {0, 0, 0}, "0.1"},
        {"i-2", {0, 0, -1}, "1"},
        {"m-2", {0, 4, 0, TalkMarkup::kBlue}, "<b><color=blue>8</color></b>"},
        {"m-2", {0, 4, 0, TalkMarkup::kBattleBlue}, "<b><color=#647fff>8</color></b>"},
        {"g-1.5", {-7, 0, 0}, "<b><color=red>-10</color></b>"},
        // +inf product: the smallest 32-bit integer.
        {"g-3e38", {2, 0, 0}, "<b><color=red>-2147483648</color></b>"},
        // Exact, case-sensitive words; a code inside a longer piece is text.
        {"G-2-gg-mi", {5, 5, 0}, "G2ggmi"},
        // An argument that is not a number weighs 0.
        {"g-多", {5, 0, 0}, "<b><color=red>0</color></b>"},
        // A code in the last piece reads an empty argument.
        {"伤害-g", {5, 0, 0}, "伤害<b><color=red>0</color></b>"},
        // The argument is consumed: "g" after "g" is the first one's argument.
        {"g-g-1", {5, 0, 0}, "<b><color=red>0</color></b>1"},
    };
    for (const SkillCase& c : cases) {
        EXPECT_EQ(TalkMarkup::SkillText(c.text, c.values), c.expected) << c.text;
    }
}

TEST(TalkMarkup, ToolTipWithoutNumbersKeepsTheTags) {
    // The last field switches the numbers of g and m off, leaving empty colour tags. The i code is
    // not affected: 1 + 2 = 3.
    SV v{9, 9, 1, TalkMarkup::kBattleBlue, false};
    EXPECT_EQ(TalkMarkup::SkillText("g-1-m-1-i-2", v),
              "<b><color=red></color></b><b><color=#647fff></color></b>3");
}

TEST(TalkMarkup, SplitKeepsEmptyPieces) {
    // A dash at the end or two in a row must give an empty piece, because a code such as r in -r--
    // consumes that piece as its argument.
    EXPECT_EQ(TalkMarkup::Split("a--b-"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(TalkMarkup::Split(""), (std::vector<std::string>{""}));
}

TEST(TalkMarkup, WeightedIsSinglePrecision) {
    // 0.1f x 10 is exactly 1 in single precision; 0.7f x 10 rounds to 7.0000005 before truncation.
    EXPECT_EQ(TalkMarkup::Weighted(0.1f, 10), 1);
    // Computed in double, 0.7f x 10 is about 6.9999999 and would be cut to 6.
    EXPECT_EQ(TalkMarkup::Weighted(0.7f, 10), 7);
    EXPECT_EQ(TalkMarkup::Weighted(2.9f, 1), 2);
    // Converting an infinite float to int is undefined in C++, so the result for such a product
    // has to be fixed explicitly; INT_MIN is the value expected.
    EXPECT_EQ(TalkMarkup::Weighted(std::numeric_limits<float>::infinity(), 1), INT_MIN);
}

CardDateBase::Card skillCard(const char* before, const char* tower, int attack, int magic, int rare) {
    CardDateBase::Card c;
    c.SkillBefore = before;
    c.PataSkill = tower;
    c.Attack = attack;
    c.Magic = magic;
    c.Rare = rare;
    return c;
}

TEST(TalkMarkup, CardFaceTakesTheTowerTextOnlyInTheTower) {
    const CardDateBase::Card table = skillCard("战役-i-2", "塔-i-2", 0, 0, 0);
    // The table templates have no m code, so the 5 in the results shows that text and values come
    // from the copy. Mode 0 is the tower; the i part is Rare 1 + 2 = 3.
    const CardDateBase::Card copy = skillCard("战役-i-2-m-1", "塔-i-2-m-1", 7, 5, 1);
    EXPECT_EQ(TalkMarkup::CardFace(copy, table, 0), "塔3<b><color=blue>5</color></b>");
    EXPECT_EQ(TalkMarkup::CardFace(copy, table, 1), "战役3<b><color=blue>5</color></b>");
    const CardDateBase::Card noTower = skillCard("战役-g-1.5", "", 7, 0, 0);
    EXPECT_EQ(TalkMarkup::CardFace(noTower, noTower, 0), "战役<b><color=red>10</color></b>");
}

TEST(TalkMarkup, FusedRowUsesTheHostValues) {
    // The carried card's own attack, magic and rarity are 1, 1 and 0 and must not show: the host's
    // 12, 6 and 2 give 12, 6 and 2 + 1 = 3.
    const CardDateBase::Card carried = skillCard("g-1-m-1-i-1", "", 1, 1, 0);
    EXPECT_EQ(TalkMarkup::FusedCardRow(carried, 1, 12, 6, 2),
              "<b><color=red>12</color></b><b><color=#647fff>6</color></b>3");
}

TEST(TalkMarkup, UnitSkillRowPicksTheTextByUnit) {
    EnemyDateBase::Enemy enemy;
    enemy.Skill = "敌-g-1";
    enemy.PataSkill = "塔敌-g-1";
    TalkMarkup::UnitSkillInput e{true, &enemy, nullptr, nullptr, 4, 0, 0};
    EXPECT_EQ(TalkMarkup::UnitSkillRow(e, 1), "敌<b><color=red>4</color></b>");
    EXPECT_EQ(TalkMarkup::UnitSkillRow(e, 0), "塔敌<b><color=red>4</color></b>");

    // The table card decides whether the tower text is used; the copy's texts are shown.
    const CardDateBase::Card copy = skillCard("战-i-1", "塔-i-1", 0, 0, 0);
    const CardDateBase::Card tableWithTower = skillCard("x", "y", 0, 0, 0);
    const CardDateBase::Card tableWithout = skillCard("x", "", 0, 0, 0);
    TalkMarkup::UnitSkillInput m{false, nullptr, &copy, &tableWithTower, 0, 0, 2};
    EXPECT_EQ(TalkMarkup::UnitSkillRow(m, 0), "塔3");
    m.Table = &tableWithout;
    EXPECT_EQ(TalkMarkup::UnitSkillRow(m, 0), "战3");
    // Mode 2 takes the campaign text although the table card has a tower text again; the tower
    // text needs mode 0 as well.
    m.Table = &tableWithTower;
    EXPECT_EQ(TalkMarkup::UnitSkillRow(m, 2), "战3");
}

TEST(TalkMarkup, HeroSkillTexts) {
    // Attack 10, magic 8, level 3. Level 1 adds nothing to an i argument, so i-2 at level 3 shows
    // 2 + 3 - 1 = 4.
    const TalkMarkup::HeroValues hero{10, 8, 3};
    SkillDateBase::ActiveSkill active;
    active.SkillTalk = "g-0.5-m-1-i-2";
    EXPECT_EQ(TalkMarkup::HeroActive(active, hero),
              "<b><color=red>5</color></b><b><color=blue>8</color></b>4");
    EXPECT_EQ(TalkMarkup::JobBrowser(active.SkillTalk, hero),
              "<b><color=red>5</color></b><b><color=blue>8</color></b>4");

    SkillDateBase::PassiveSkill passive;
    passive.SkillTalk = "战役-i-2";
    passive.PataSkillTalk = "塔-i-2";
    EXPECT_EQ(TalkMarkup::HeroPassiveMap(passive, 0, hero), "塔4");
    EXPECT_EQ(TalkMarkup::HeroPassiveMap(passive, 2, hero), "战役4");
    // The tower screens take the tower text whatever the mode.
    EXPECT_EQ(TalkMarkup::HeroPassiveTower(passive, hero), "塔4");
    passive.PataSkillTalk.clear();
    EXPECT_EQ(TalkMarkup::HeroPassiveTower(passive, hero), "战役4");
}

TEST(TalkMarkup, TurnsLeftOfAMark) {
    // Each row starts with the mark type and the turn it ends. At turn 4, type 5 uses its first
    // row, 7 - 4 = 3, not the later one that would give 8; type 2 gives 9 - 4 = 5, and a type
    // without a row gives 0.
    const std::vector<std::vector<int>> countDowns = {{2, 9, 0, 1}, {5, 7, 0, 0}, {5, 12, 0, 3}};
    EXPECT_EQ(TalkMarkup::TurnsLeft(countDowns, 5, 4), 3);
    EXPECT_EQ(TalkMarkup::TurnsLeft(countDowns, 2, 4), 5);
    EXPECT_EQ(TalkMarkup::TurnsLeft(countDowns, 3, 4), 0);
}

// ---- Variants that read rows and names from the real tables ----

class TalkMarkupTables : public GlobleFixture {
protected:
    TalkTables tables;
    StatesDate* states = nullptr;

    void SetUp() override {
        GlobleFixture::SetUp();
        tables = TalkTables::FromGloble(*g);
        states = g->entity()->getComponentInChildren<StatesDate>(true);
        ASSERT_TRUE(states && tables.Env && tables.Events && tables.Heroes);
        // The cases below use state types up to 69 as indexes into this list.
        ASSERT_GT(states->Statetalks.size(), 70u);
    }
    // Writes both texts of the row before expanding it, so nothing from an earlier call with the
    // same type remains. State takes the rank first and the type second, the reverse of the order
    // here.
    std::string state(int type, const char* talk, int rank, std::vector<int> date, bool canReduce = true,
                      const char* plus = "") {
        states->Statetalks[static_cast<std::size_t>(type)].Talk = talk;
        states->Statetalks[static_cast<std::size_t>(type)].PlusTalk = plus;
        return TalkMarkup::StateText(StatesDate::State{rank, type, canReduce, std::move(date)}, tables);
    }
};

TEST_F(TalkMarkupTables, StateCodes) {
    EXPECT_EQ(state(1, "持续-r--回合", 3, {}), "持续3回合") << "r consumes the empty piece";
    // In a state text the argument is an index into date, not a weight: g-1 shows 5, m-0 shows 4
    // and d-2 shows 6.
    EXPECT_EQ(state(1, "g-1-m-0-d-2", 1, {4, 5, 6}),
              "<b><color=red>5</color></b><b><color=#647fff>4</color></b>6");
    EXPECT_EQ(state(1, "n-4", 1, {}), "<b>屯田兵</b>");
    EXPECT_EQ(state(1, "d-7", 1, {4}), "0") << "a parameter past the list reads 0";
}

struct XCase {
    int type;
    int rank;
    std::vector<int> date;
    bool canReduce;
    const char* talk;
    const char* expected;
};

// The state type decides what x shows. Types 12 and 50 give twice the rank, 23 and 32 the rank
// times the first date value, and 15 the plus text with the rank, but only if canReduce is set.
// Types 17 and 19 show a name chosen by the first value, 40 the card named by the fourth. Type 3
// shows nothing but still consumes the argument.
TEST_F(TalkMarkupTables, StateXByType) {
    const XCase cases[] = {
        {12, 3, {}, true, "x-0", "6"},
        {50, 4, {}, true, "x-0", "8"},
        {23, 3, {5}, true, "x-0", "15"},
        {32, 2, {7}, true, "x-0", "14"},
        {15, 4, {}, true, "x-0", "每层4"},
        {15, 4, {}, false, "x-0", ""},
        {17, 1, {3}, true, "x-0", "火"},
        {19, 1, {0}, true, "x-0", "光"},
        {40, 1, {0, 0, 0, 4}, true, "x-0", "屯田兵"},
        {42, 1, {10}, true, "x-1", "<b><color=#647fff>16</color></b>"},
        {42, 1, {7}, true, "x-1", "<b><color=#647fff>11</color></b>"}, // 7 x 1.6 = 11.2 in double
        {42, 1, {10}, true, "x-0", "<b><color=#647fff>10</color></b>"},
        {69, 5, {}, true, "x-0", "5"},
        {3, 5, {9}, true, "前-x-0-后", "前后"},
    };
    for (const XCase& c : cases) {
        EXPECT_EQ(state(c.type, c.talk, c.rank, c.date, c.canReduce, "每层"), c.expected)
            << "type " << c.type;
    }
}

TEST_F(TalkMarkupTables, MarkAndActionTexts) {
    states->Marktalks[2].Talk = "剩余-r--回合，-g-1.5-，-m-0.5-，-d-2.9-，-n-4";
    // Mark row 2, attack 7, magic 9 and 3 turns left: 1.5 x 7 = 10.5 is cut to 10 and 0.5 x 9 =
    // 4.5 to 4.
    const TalkMarkup::MarkInput mark{{2, 1, 0}, 7, 9, 3};
    EXPECT_EQ(TalkMarkup::MarkText(mark, tables),
              "剩余3回合，<b><color=red>10</color></b>，<b><color=#647fff>4</color></b>，2，<b>屯田兵</b>");

    states->ActionTalks[0].Talk = "攻击-g-1";
    states->ActionTalks[1].Talk = "重击-g-2";
    states->ActionTalks[2].Talk = "防御-x--点";
    using A = TableEnums::AtionType;
    EXPECT_EQ(TalkMarkup::ActionText({A::Attack, 6, 9}, tables), "攻击<b><color=red>6</color></b>");
    EXPECT_EQ(TalkMarkup::ActionText({A::Heavy, 6, 9}, tables), "重击<b><color=red>12</color></b>");
    EXPECT_EQ(TalkMarkup::ActionText({A::Defence, 6, 9}, tables), "防御9点");
    // Spell shares the third row with Defence, and x there shows the last input value, 9.
    EXPECT_EQ(TalkMarkup::ActionText({A::Spell, 6, 9}, tables), "防御9点");
}

TEST_F(TalkMarkupTables, EventAndMessageTexts) {
    const TalkMarkup::EventInput in{Country::GaoTa, Country::MuYuan, {30, 5}};
    EXPECT_EQ(TalkMarkup::EventText("country-的城主向-enemy-交了-x-金币和-x-粮食", in, tables),
              "<b>高塔</b>的城主向<b>牧原</b>交了<b>30</b>金币和<b>5</b>粮食");
    EXPECT_EQ(TalkMarkup::MessageText("enemy-来犯-country", Country::MuYuan, tables),
              "<b>牧原</b>来犯country");
}

TEST_F(TalkMarkupTables, RunLogDateAndTemplate) {
    g->HeroDateBase->EventLogs[2] = "你战胜了-enemy-";
    // The list is year, month, day, a code and then the values for the template. A code of 0 or
    // below picks the EventLogs row with its sign dropped, so -2 reads row 2; the 1 after it names
    // the enemy.
    EXPECT_EQ(TalkMarkup::RunLog({2, 5, 17, -2, 1}, tables), "2年5月17日，你战胜了<b>高塔</b>");
    g->HeroDateBase->EventLogs[0] = "离开了主城";
    EXPECT_EQ(TalkMarkup::RunLog({1, 1, 1, 0}, tables), "1年1月1日，离开了主城");

    // A positive code reads the log of the event with that number.
    auto& events = const_cast<EventsDateBase&>(*tables.Events);
    ASSERT_GT(events.EventsDates.size(), 3u);
    events.EventsDates[2].log = "在-country-得到-card-，-x-";
    const int number = events.EventsDates[2].EventNumber;
    EXPECT_EQ(TalkMarkup::RunLog({3, 12, 30, number, 2, 4, 3}, tables),
              "3年12月30日，在<b>牧原</b>得到<b>屯田兵</b>，<b>奇丘</b>");
}

TEST_F(TalkMarkupTables, TowerTexts) {
    EXPECT_EQ(TalkMarkup::TowerEventText("country-送来-money-金币，-x", {3, 120, 4}, tables),
              "<b>奇丘</b>送来<b>120</b>金币，<b>4</b>");

    heroDateBase::PataShopOptionDate option;
    option.Talk = {"零-h-级", "解锁-job-1-与-country-2-，生命+-h-，护盾+-s-，第-r-级"};
    // The rank picks the text in Talk, so rank 1 uses the second one. job and country consume a
    // number, while h follows the rank: 5 at rank 1 and 15 at rank 3.
    EXPECT_EQ(TalkMarkup::TowerShopText(option, 1, tables),
              "解锁<b>法师</b>与<b>牧原</b>，生命+<b>5</b>，护盾+<b>4</b>，第<b>1</b>级");
    // A repeatable option uses its first text even at rank 3, which is past the end of Talk;
    // without the flag, rank 5 gives an empty text.
    option.IsRepeat = true;
    EXPECT_EQ(TalkMarkup::TowerShopText(option, 3, tables), "零<b>15</b>级") << "h takes no argument";
    option.IsRepeat = false;
    EXPECT_EQ(TalkMarkup::TowerShopText(option, 5, tables), "") << "no text for that rank";
}

// ---- The hero values of the open scene ----

class TalkSceneHero : public GlobleFixture {
protected:
    void SetUp() override {
        GlobleFixture::SetUp();
        t.registerScene(SceneNames::SampleScene, 3, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity::create("GameFightC")->addComponent<GameFightC>();
        });
        t.registerScene("Other", 5, [](hx::Scene&) { Globle::createForScene(); });
    }
    static HeroC* hero(int attack, int magic) {
        auto* h = hx::Entity::create("Hero")->addComponent<HeroC>();
        h->NowAttack = attack;
        h->NowMagic = magic;
        return h;
    }
    static std::string tooltip() {
        SkillDateBase::ActiveSkill skill;
        skill.SkillTalk = "造成-g-1.5-点，-m-2-点，-i-1-次";
        return TalkMarkup::SkillButtonTooltip(skill, TalkHeroValues::Tooltip());
    }
};

TEST_F(TalkSceneHero, TooltipReadsTheHeroOfTheScene) {
    t.openScene(SceneNames::BigMap);
    Globle::Ins()->NowHero.Level = 3;
    ASSERT_NE(BMapC::Ins(), nullptr);
    // Without a hero the g and m numbers are left empty, but i still works, as the level comes
    // from NowHero: 1 + 3 - 1 = 3.
    EXPECT_EQ(tooltip(), "造成<b><color=red></color></b>点，<b><color=#647fff></color></b>点，3次")
        << "no hero on the map yet";
    BMapC::Ins()->HeroC = hero(7, 4);
    EXPECT_EQ(tooltip(), "造成<b><color=red>10</color></b>点，<b><color=#647fff>8</color></b>点，3次");

    t.openScene(SceneNames::SampleScene);
    Globle::Ins()->NowHero.Level = 2;
    ASSERT_NE(GameFightC::Ins(), nullptr);
    GameFightC::Ins()->HeroC = hero(20, 1);
    EXPECT_EQ(tooltip(), "造成<b><color=red>30</color></b>点，<b><color=#647fff>2</color></b>点，2次");

    // This scene is registered with neither a map nor a fight to take a hero from, so the numbers
    // are empty again. The level is not set anew: 2 carries over from the scene before.
    t.openScene("Other");
    EXPECT_EQ(tooltip(), "造成<b><color=red></color></b>点，<b><color=#647fff></color></b>点，2次");
}

TEST_F(TalkSceneHero, StatsHeroByMode) {
    t.openScene(SceneNames::BigMap);
    Globle::Ins()->ActNumber = 1;
    Globle::Ins()->NowHero.Level = 4;
    BMapC::Ins()->HeroC = hero(11, 6);
    TalkMarkup::HeroValues v = TalkHeroValues::StatsHero();
    EXPECT_EQ(v.Attack, 11);
    EXPECT_EQ(v.Magic, 6);
    EXPECT_EQ(v.Level, 4);

    t.openScene(SceneNames::Tower);
    // Mode 1 above reads the hero of BMapC and mode 0 the hero of PataC, so the mode and the open
    // scene are changed together.
    Globle::Ins()->ActNumber = 0;
    PataC::Ins()->HeroC = hero(3, 2);
    v = TalkHeroValues::StatsHero();
    EXPECT_EQ(v.Attack, 3);
    EXPECT_EQ(v.Magic, 2);
}

} // namespace

// The info panel: which rows a minion, an enemy, the hero and a card get, in which order, with which
// titles and texts; glossary rows once per entry; a bad glossary pattern skipped with one log line.

#include "ViewsFixture.h"
#include "engine/platform/Log.h"
#include "game/battle/GameFightC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/views/StateShowC.h"
#include "game/views/StateTipsC.h"
#include "game/views/TalkMarkup.h"
#include "game/views/TalkTables.h"
#include "game/views/ViewBuild.h"

#include <string>
#include <vector>

namespace {

using State = StatesDate::State;

// Builds a fight by hand, with four minions, four enemies and a hero, and opens the info panel on
// it. A few text rows of the loaded tables are replaced by short templates, so the tests can state
// the exact text of a row while names still come from the real tables.
class StateShowTest : public ViewsFixture {
protected:
    GameFightC* fight = nullptr;
    StateShowC* panel = nullptr;
    StatesDate* states = nullptr;

    void SetUp() override {
        ViewsFixture::SetUp();
        fight = hx::Entity::create("GameFightC")->addComponent<GameFightC>();
        for (int i = 0; i < 4; ++i) {
            hx::Entity* m = hx::Entity::create("Minion" + std::to_string(i));
            m->addComponent<MinionSkill>();
            auto* minion = m->addComponent<MinionC>();
            minion->PosNumber = i;
            fight->Minions[static_cast<std::size_t>(i)] = minion;
            auto* enemy = hx::Entity::create("Enemy" + std::to_string(i))->addComponent<EnemyC>();
            // The position equals the array index; a mark that names slot 3 as its placer then
            // leads to Enemy(3).
            enemy->PosNumber = i;
            fight->Enemys[static_cast<std::size_t>(i)] = enemy;
        }
        hx::Entity* hero = hx::Entity::create("HeroC");
        auto* events = hero->addComponent<HeroEvents>();
        auto* heroC = hero->addComponent<HeroC>();
        // The hero test puts its states into this component and expects ShowHero to list them, so
        // the link must be set.
        heroC->HeroEvents = events;
        fight->HeroC = heroC;
        panel = StateShowC::CreateWorld(nullptr, 40);
        states = g->entity()->getComponentInChildren<StatesDate>(true);
        // A fatal failure here ends SetUp and gtest then skips the test body, so the writes below
        // never go through a null pointer.
        ASSERT_NE(states, nullptr);
        // The index is the state type: State{3, 5, true, {2}} picks this row, where -d-0- shows
        // the first date value, 2, and -r-- shows the rank, 3, as the turns left.
        states->Statetalks[5] = {"中毒", "每回合失去-d-0-点生命，剩余-r--回合。", true, false, "", true};
        states->Statetalks[6] = {"振奋", "攻击力提高-x-0-。", false, false, "", false};
        // The first field of a mark row holds a card number, here 336, and the title shown is that
        // card's SkillName rather than the field itself.
        states->Marktalks[2] = {"336", "-r--回合后受到-m-2-点法术伤害。", false, false, "", false};
        states->ActionTalks[0] = {"攻击", "攻击前排，造成-g-1-点攻击伤害。"};
    }

    MinionC& Minion(int i) { return *fight->Minions[static_cast<std::size_t>(i)]; }
    EnemyC& Enemy(int i) { return *fight->Enemys[static_cast<std::size_t>(i)]; }

    std::vector<StateTipsC*> Rows(const hx::Handle<hx::Entity>& column) {
        std::vector<StateTipsC*> out;
        for (std::size_t i = 0; i < column->childCount(); ++i) {
            out.push_back(column->child(i)->getComponent<StateTipsC>());
        }
        return out;
    }
    // A hidden name label reads as an empty title, whatever text it still holds.
    static std::string Title(const StateTipsC* row) {
        return row->Name->entity()->activeSelf() ? row->Name->text : "";
    }
};

TEST_F(StateShowTest, MinionWithoutStatesHasAnEmptyStateArea) {
    Minion(0).TheCard = copy(336);
    Minion(0).NowAttack = 1;
    Minion(0).NowMagic = 4;
    panel->ShowMinion(0);
    auto main = Rows(panel->MainPanel);
    ASSERT_GE(main.size(), 1u);
    EXPECT_EQ(Title(main[0]), table(336).SkillName);
    // The skill text with the unit's current magic (2.5 x 4) in the battle colour.
    EXPECT_NE(main[0]->talk->text.find("<b><color=#647fff>10</color></b>"), std::string::npos)
        << main[0]->talk->text;
    EXPECT_EQ(main.size(), 1 + StateShowC::Glossary(main[0]->talk->text).size());
    EXPECT_EQ(panel->StatePanel->childCount(), 0u);
    EXPECT_FALSE(panel->StatePanel->activeSelf());
}

TEST_F(StateShowTest, MinionStatesThenMarksInListOrder) {
    Minion(1).TheCard = copy(334);
    Minion(1).states = {State{3, 5, true, {2}}, State{2, 6, false, {}}};
    Minion(1).MarkDates = {{2, 1, 3}}; // placed by enemy slot 3
    Enemy(3).NowMagic = 3;
    Enemy(3).TurnNumber = 4;
    // Matched to the mark by its first value, 2. The second value is the turn it runs out, so at
    // TurnNumber 4 it shows 6 - 4 = 2 turns; the damage is 2 x NowMagic 3 = 6.
    Enemy(3).CountDownList = {{2, 6, 0, 1}};
    panel->ShowMinion(1);
    auto rows = Rows(panel->StatePanel);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Title(rows[0]), "中毒");
    EXPECT_EQ(rows[0]->Name->color, ViewBuild::kRed);
    EXPECT_EQ(rows[0]->talk->text, "每回合失去2点生命，剩余3回合。");
    EXPECT_EQ(Title(rows[1]), "振奋");
    EXPECT_EQ(rows[1]->Name->color, hx::Color::white());
    // The mark: the skill name of card 336, the turns left of the placer's count-down and its magic.
    EXPECT_EQ(Title(rows[2]), table(336).SkillName);
    EXPECT_EQ(rows[2]->talk->text, "2回合后受到<b><color=#647fff>6</color></b>点法术伤害。");
}

TEST_F(StateShowTest, PassiveMinionSkillHasNoTitleAndFusedPassiveFollows) {
    Minion(2).TheCard = copy(190);
    Minion(2).TheCard.Fix = 180;
    Minion(2).NowAttack = 5;
    panel->ShowMinion(2);
    auto main = Rows(panel->MainPanel);
    ASSERT_GE(main.size(), 2u);
    EXPECT_EQ(Title(main[0]), "");
    EXPECT_FALSE(main[0]->Line->activeSelf());
    // Glossary rows may stand between the skill and the fused card's row, and their number depends
    // on the table text, so the fused row is taken from the end.
    EXPECT_EQ(Title(main.back()), table(180).Name);
    EXPECT_TRUE(main.back()->Line->activeSelf());
}

TEST_F(StateShowTest, EnemyRowsByItsPreparedAction) {
    Enemy(0).TheCard = copy(16);
    Enemy(0).ThisEnemy.IsPassive = true;
    // The number 16 also picks the enemy row, so the template is set in EnemyDate and not on the
    // copied card. With NowAttack 4, -g-1- shows 4.
    g->EnemyDateBase->EnemyDate[16].Skill = "每回合结束时获得-g-1-点护盾。";
    Enemy(0).NowAttack = 4;

    Enemy(0).IsStart = false; // a passive enemy that has not acted: its skill only
    panel->ShowEnemy(0);
    auto main = Rows(panel->MainPanel);
    ASSERT_GE(main.size(), 1u);
    EXPECT_EQ(main[0]->talk->text, "每回合结束时获得<b><color=red>4</color></b>点护盾。");
    EXPECT_EQ(main.size(), 1 + StateShowC::Glossary(main[0]->talk->text).size());

    Enemy(0).IsStart = true;
    Enemy(0).NowAction = TableEnums::AtionType::Attack;
    panel->ShowEnemy(0);
    main = Rows(panel->MainPanel);
    ASSERT_GE(main.size(), 2u);
    EXPECT_EQ(Title(main[0]), "攻击");
    EXPECT_EQ(main[0]->talk->text, "攻击前排，造成<b><color=red>4</color></b>点攻击伤害。");

    // A casting passive enemy shows its skill twice, each with its glossary rows.
    Enemy(0).NowAction = TableEnums::AtionType::Spell;
    panel->ShowEnemy(0);
    main = Rows(panel->MainPanel);
    // Counted from the shown text, because the number of terms depends on the loaded glossary.
    // With two terms found there would be 6 rows, and the second copy of the skill would stand at
    // index 3.
    const std::size_t glossary = StateShowC::Glossary(main[0]->talk->text).size();
    ASSERT_EQ(main.size(), 2 * (1 + glossary));
    EXPECT_EQ(main[0]->talk->text, main[1 + glossary]->talk->text);
}

TEST_F(StateShowTest, HeroStatesOnlyAndMainRowsKept) {
    Minion(0).TheCard = copy(336);
    panel->ShowMinion(0);
    const std::size_t mainRows = panel->MainPanel->childCount();
    fight->HeroC->HeroEvents->states = {State{1, 6, false, {}}};
    panel->ShowHero();
    EXPECT_EQ(panel->MainPanel->childCount(), mainRows);
    auto rows = Rows(panel->StatePanel);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Title(rows[0]), "振奋");
}

TEST_F(StateShowTest, CardGlossaryOnePerEntryAndBadPatternsSkipped) {
    CardDateBase& cards = *g->CardDateBase;
    // The two lists are parallel: entry i of SpecialChara is the pattern and entry i of
    // SpecialCharaTalk its explanation. The lone bracket is not a valid expression, so its
    // explanation must not appear in a row.
    cards.SpecialChara = {"火球|火焰", "(", "伤害"};
    cards.SpecialCharaTalk = {"火：会烧。", "坏", "伤：会疼。"};
    CardDateBase::Card card = copy(336);
    // Both alternatives of entry 0 occur in this text, yet the entry gives one row. The edit goes
    // to the table row after card was copied, so card keeps its own earlier text.
    cards.CardDate[336].SkillBefore = "火球带着火焰，造成伤害。";
    // Both levels are added up against a starting count, so the check depends neither on the level
    // used for a bad pattern nor on messages logged earlier.
    const int errors = hx::Log::count(hx::LogLevel::Error) + hx::Log::count(hx::LogLevel::Warning);
    panel->ShowCardSC(card);
    auto main = Rows(panel->MainPanel);
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0]->talk->text, "火：会烧。");
    EXPECT_EQ(main[1]->talk->text, "伤：会疼。");
    EXPECT_EQ(Title(main[0]), "");
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error) + hx::Log::count(hx::LogLevel::Warning), errors + 1);
    panel->ShowCardSC(card); // the bad pattern is not logged again
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error) + hx::Log::count(hx::LogLevel::Warning), errors + 1);
    EXPECT_EQ(panel->StatePanel->childCount(), 0u);
}

// Runs on the loaded cards and glossary as they are, since SetUp replaces state, mark and action
// texts only.
TEST_F(StateShowTest, ShippedGlossaryExplainsTheStarterCards) {
    for (int n : {16, 18, 280, 289, 291, 334, 335, 336}) {
        const std::vector<int> found = StateShowC::Glossary(table(n).SkillBefore);
        EXPECT_FALSE(found.empty()) << "card " << n << " names no glossary term";
        for (int i : found) {
            EXPECT_FALSE(g->CardDateBase->SpecialCharaTalk[static_cast<std::size_t>(i)].empty());
        }
    }
    EXPECT_EQ(g->CardDateBase->SpecialChara.size(), g->CardDateBase->SpecialCharaTalk.size());
}

} // namespace

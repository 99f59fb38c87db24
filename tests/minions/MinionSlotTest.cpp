/*
 * Follows minions through their time in a slot of the running battle: placement, states and marks,
 * strikes, and leaving by death, replacement, summon or being eaten. Place() numbers its cards 100
 * plus the slot, and the tests use that number to recognise a card again once it lies in a pile. A
 * removed card reaches its pile after a delay, so the slot is checked at once and the pile after
 * stepping the clock. Strikes are driven by calling the skill's own methods, without waiting for a
 * turn to come round.
 */
#include "MinionFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/battle/HandDeckC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSlotView.h"
#include "game/views/CardC.h"
#include "game/views/CardPortrait.h"

namespace miniontest {
namespace {

// Adds shortcuts to the slot's animator and to the piles; Piles() needs the deck the scene has set
// up.
class MinionSlot : public MinionFixture {
public:
    hx::Animator* Anim(int slot) const {
        return m[static_cast<std::size_t>(slot)]->entity()->getComponent<hx::Animator>();
    }
    DeckC& Piles() const { return *fight->DeckC; }
};

TEST_F(MinionSlot, PlacementAddsTheRunBonusesAndCapsTheShield) {
    // Both lists run health, attack, magic, shield and must be set before Place, which adds them:
    // health 10 + 2 + 1 = 13, attack 3 + 1 + 0 = 4, magic 1 + 0 + 2 = 3. The shield would be 100 +
    // 3 + 0 = 103 and is cut to 99.
    g->MinionEquip = {2, 1, 0, 3};
    g->MinionState = {1, 0, 2, 0};
    MinionC* s = Place(0, 334, 10, 3, 100, 1);
    EXPECT_EQ(s->MaxHealth, 13);
    EXPECT_EQ(s->NowHealth, 13);
    EXPECT_EQ(s->NowAttack, 4);
    EXPECT_EQ(s->NowMagic, 3);
    EXPECT_EQ(s->NowShield, 99) << "a shield of 100 or more shows and keeps 99";
    EXPECT_TRUE(s->Sheild->activeSelf());
    // Stat 2 is the shield. 99 - 200 must stop at 0 instead of going negative.
    s->ChangeStats(2, -200);
    EXPECT_EQ(s->NowShield, 0);
    EXPECT_FALSE(s->Sheild->activeSelf()) << "a shield that drops to 0 hides its badge";
}

TEST_F(MinionSlot, TheEmptyCardClearsTheSlot) {
    MinionC* s = Place(1, 334);
    // A default card has number 0, which is how a slot is emptied; stats, combo and badges have to
    // go with it.
    s->InsMinion(Card{});
    EXPECT_EQ(s->NowHealth, 0);
    EXPECT_EQ(s->MaxCombo, 0);
    EXPECT_FALSE(s->Attack->activeSelf());
    EXPECT_FALSE(s->Power->activeSelf());
}

// Two cards of one job look different in their slots: each shows the portrait its card face shows, in the
// slot's frame; an emptied slot goes back to the empty frame.
TEST_F(MinionSlot, APlacedCardShowsItsOwnPortraitInTheFrame) {
    MinionC* a = Place(0, 334);
    MinionC* b = Place(1, 16);
    ASSERT_TRUE(a->Tu && b->Tu);
    EXPECT_EQ(a->Tu->spriteName, CardPortrait::Of(a->TheCard));
    EXPECT_EQ(b->Tu->spriteName, CardPortrait::Of(b->TheCard));
    EXPECT_NE(a->Tu->spriteName, b->Tu->spriteName);
    // The frame hangs beside the portrait under the same parent, so it is looked up from there.
    hx::Entity* frame = a->Tu->entity()->parent()->findChild("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->activeSelf());
    a->InsMinion(Card{});
    EXPECT_EQ(a->Tu->spriteName, MinionSlotView::Picture(Card{}));
    EXPECT_FALSE(frame->activeSelf()) << "the empty slot draws its own frame";
}

TEST_F(MinionSlot, StatesMergeInPlaceAndDecay) {
    MinionC* s = Place(0, 334);
    // Two types are added twice to show the two ways of merging: type 0 sums 2 + 3 = 5, type 2
    // keeps the larger of 4 and 1. The data of type 2 is replaced by the later {7} even though the
    // later rank lost.
    s->AddStates(0, 2, true, {});
    s->AddStates(2, 4, true, {1});
    s->AddStates(0, 3, true, {});
    s->AddStates(2, 1, false, {7});
    ASSERT_EQ(s->states.size(), 2u);
    EXPECT_EQ(s->states[0].Rank, 5) << "type 0 adds its ranks";
    EXPECT_EQ(s->states[1].Rank, 4) << "type 2 keeps the larger rank";
    EXPECT_EQ(s->states[1].Date, (std::vector<int>{7}));
    EXPECT_EQ(s->statesEff.size(), 2u) << "one marker per state";
    EXPECT_EQ(s->GetStatesEffNumber(2), 1);

    // These three end up side by side at the end of the list and all leave in one pass, so a loop
    // that skips the neighbour of an erased state would leave one behind.
    s->AddStates(5, 1, true, {1});
    s->AddStates(3, 1, true, {1});
    s->AddStates(8, 0, false, {});
    s->MinionSkill->StatesTrunAdd();
    // Both rank-1 reducible states and the non-reducible rank-0 one went; the rest lost a rank if reducible.
    EXPECT_EQ(s->MinionSkill->GetStatesNumber(5), -1);
    EXPECT_EQ(s->MinionSkill->GetStatesNumber(3), -1);
    EXPECT_EQ(s->MinionSkill->GetStatesNumber(8), -1);
    EXPECT_EQ(s->states[0].Rank, 4);
    // Type 2 was first added as reducible and then merged with a call that was not. Its rank stays
    // 4, so the merge also takes over the later flag.
    EXPECT_EQ(s->states[1].Rank, 4);
    // The markers are matched to the states by position, so both lists must shrink together.
    EXPECT_EQ(s->statesEff.size(), s->states.size());
}

TEST_F(MinionSlot, AnEmptySlotTakesNoState) {
    m[2]->AddStates(0, 3, true, {});
    EXPECT_TRUE(m[2]->states.empty());
    EXPECT_TRUE(m[2]->statesEff.empty());
}

TEST_F(MinionSlot, BuffStatesChangeTheLiveStats) {
    MinionC* s = Place(0, 334, 10, 3);
    // Type 44 gives rank times data to attack and magic: 2 * 1 = 2, so attack goes from 3 to 5 and
    // magic from 0 to 2. The fight also notes the card's OnlyNumber, 100 for slot 0, as buffed
    // this turn.
    s->AddStates(44, 2, true, {1});
    EXPECT_EQ(s->NowAttack, 5);
    EXPECT_EQ(s->NowMagic, 2);
    EXPECT_EQ(fight->ThisTurnAttackBuffCard, (std::vector<int>{100}));
}

// The animator belongs to the slot and outlives the card, so placing a new card has to reset the
// flag left by state 15.
TEST_F(MinionSlot, PlacementOverAFloatingMinionEndsTheLevitation) {
    MinionC* s = Place(0, 334);
    s->AddStates(15, 2, true, {});
    EXPECT_TRUE(Anim(0)->getBool("IsLevitating"));
    s->InsMinion(Row(335));
    EXPECT_FALSE(Anim(0)->getBool("IsLevitating"));
}

// The second and third numbers name the side and slot of the placer. The repeated mark from slot 2
// is not stored again, hence 2 entries after three calls, and the icon goes away with the last of
// them.
TEST_F(MinionSlot, MarksFromTwoPlacersShareOneIcon) {
    MinionC* s = Place(1, 334);
    s->AddMark(1, 1, 0);
    s->AddMark(1, 1, 2);
    s->AddMark(1, 1, 2);
    EXPECT_EQ(s->MarkDates.size(), 2u);
    ASSERT_TRUE(s->MarkGo);
    s->CloseMark(1, 1, 0);
    EXPECT_TRUE(s->MarkGo);
    s->CloseMark(1, 1, 2);
    EXPECT_FALSE(s->MarkGo);
}

// Stat 1 is health. Losing 1 of 10 would normally leave 9, but under state 21 it empties the slot.
TEST_F(MinionSlot, AHealthLossUnderState21Kills) {
    MinionC* s = Place(0, 334, 10);
    s->AddStates(21, 1, false, {});
    s->ChangeStats(1, -1);
    EXPECT_EQ(s->TheCard.Number, 0);
}

// `dead` and `pataDead` go straight to RemoveMinion; actNumber 0 stands for the tower and 1 for
// the campaign in these rows.
struct RemovalCase {
    std::string name;
    bool dead;
    bool pataDead;
    int actNumber;
    int health; // live health before the removal
    bool toDeathPile;
    int keptHealth;
};

class Removal : public MinionSlot, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, CardReachesItsPile) {
    const RemovalCase& c = GetParam();
    g->ActNumber = c.actNumber;
    MinionC* s = Place(0, 334, 8);
    // Written directly after placement, so the live health can differ from the card's 8, even
    // above it.
    s->NowHealth = c.health;
    // The piles are emptied first, so the single card found later must be the removed one.
    Piles().FoldDeck.clear();
    Piles().DeathDeck.clear();
    s->RemoveMinion(c.dead, c.pataDead);
    EXPECT_EQ(s->TheCard.Number, 0);
    EXPECT_TRUE(Piles().FoldDeck.empty() && Piles().DeathDeck.empty()) << "the card arrives 0.4 s later";
    t.stepSeconds(0.45);
    const auto& pile = c.toDeathPile ? Piles().DeathDeck : Piles().FoldDeck;
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_EQ(pile[0].OnlyNumber, 100);
    EXPECT_EQ(pile[0].NowHealth, c.keptHealth);
    EXPECT_TRUE((c.toDeathPile ? Piles().FoldDeck : Piles().DeathDeck).empty());
}

// The card takes its live health along, but no more than its own: 5 stays 5 and 11 becomes 8. A
// dead card arrives with 0. Being eaten with actNumber 0 raises that to 1, with actNumber 1 it
// does not.
INSTANTIATE_TEST_SUITE_P(
    Minions, Removal,
    ::testing::Values(RemovalCase{"AliveWithItsHealth", false, false, 1, 5, false, 5},
                      RemovalCase{"AliveCappedAtCardHealth", false, false, 1, 11, false, 8},
                      RemovalCase{"Dead", true, false, 1, 0, true, 0},
                      RemovalCase{"EatenInTheTowerKeepsOne", true, true, 0, 0, true, 1},
                      RemovalCase{"EatenInTheCampaignKeepsNone", true, true, 1, 0, true, 0}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST_F(MinionSlot, Passive36LeavesAnUndeadCardOfTheSameRarity) {
    Passive(36);
    MinionC* s = Place(0, 334);
    s->TheCard.Rare = 1; // the content's Undead cards are of rarity 1
    s->RemoveMinion(true, false);
    EXPECT_EQ(s->TheCard.nationType, ::CardDateBase::NationType::Undead);
    EXPECT_EQ(s->TheCard.Rare, 1);
    EXPECT_EQ(s->TheCard.OnlyNumber, 0) << "a copy of the table row, no deck card";
    t.stepSeconds(0.45);
    // The replacement in the slot does not stop the delayed move of the old card.
    EXPECT_EQ(Piles().DeathDeck.size(), 1u) << "the removed card still goes to its pile";
    // A card of rarity 3 leaves the slot empty.
    MinionC* top = Place(1, 334);
    top->TheCard.Rare = 3;
    top->RemoveMinion(false, false);
    EXPECT_EQ(top->TheCard.Number, 0);
}

TEST_F(MinionSlot, AReplacementRunsTheEnterFieldTriggersOnce) {
    // Item 25: a Wizard card entering the field outside the set-up turn gets half its charge as mana.
    Passive(36);
    Item(25);
    State(StateType::OurTurn);
    t.step(2);
    MinionC* s = Place(0, 334);
    s->TheCard.Rare = 1; // a plain removal would bring in an Undead card of rarity 1
    t.step(2);
    Card wizard = Plain(8, 2);
    wizard.Number = 336;
    wizard.JobType = TableEnums::JobType::Wizard;
    wizard.Power = 6;
    wizard.colour01 = Colour::Fire;
    wizard.OnlyNumber = 55;
    // A plain removal would let passive 36 fill the slot first, and that card would enter the
    // field too. This call leaves the slot to the wizard, whose charge of 6 gives 3 mana; triggers
    // running twice for it would give 6.
    s->RemoveForReplacement();
    s->InsMinion(wizard);
    t.step(3);
    EXPECT_EQ(s->TheCard.OnlyNumber, 55);
    EXPECT_EQ(s->NowPower, 3) << "the enter-field mana came once";
}

class MinionDrop : public MinionSlot {};

// The drop goes through the real mouse input in DropOn, so the replacement and the entry in
// ThisTurnMinion come from the slot's own release handling.
TEST_F(MinionDrop, ADroppedCardReplacesAnOlderMinion) {
    MinionC* s = Place(0, 334, 8);
    Card dragged = Row(335);
    dragged.Health = dragged.NowHealth = 9;
    dragged.OnlyNumber = 9;
    DropOn(*s, dragged);
    EXPECT_EQ(s->TheCard.OnlyNumber, 9);
    ASSERT_EQ(fight->ThisTurnMinion.size(), 1u);
    t.stepSeconds(0.45);
    ASSERT_EQ(Piles().FoldDeck.size(), 1u) << "the older minion went to the discard pile";
    EXPECT_EQ(Piles().FoldDeck[0].OnlyNumber, 100);
}

TEST_F(MinionDrop, AReleaseWithoutADraggedCardLeavesTheSlot) {
    MinionC* s = Place(0, 334);
    // The empty card has number 0, which the release must treat as nothing being dragged.
    DropOn(*s, Card{});
    EXPECT_EQ(s->TheCard.OnlyNumber, 100) << "no card was dropped, so the minion stays";
    t.stepSeconds(0.45);
    EXPECT_TRUE(Piles().FoldDeck.empty());
}

TEST_F(MinionSlot, AStrikeBlockedByState37KeepsItsEntryAndClearsTheSkillFlag) {
    // The entries here name a minion target (side 0), whose marks the minion side keeps itself.
    MinionC* s = Place(0, 334);
    MinionC* marked = Place(2, 335);
    marked->AddMark(0, 0, 0);
    MinionSkill& skill = *s->MinionSkill;
    skill.TurnNumber = 1;
    // The entry holds the mark's first number, the turn it is due, the target's side and the
    // target's slot. With TurnNumber 1 it is due now, aimed at the minion in slot 2.
    skill.CountDownList.push_back({0, 1, 0, 2});
    s->AddStates(37, 1, false, {});
    // The flag is set beforehand to prove that the blocked strike clears it; left on, the next
    // plain hit would count as a skill hit.
    skill.IsSkill = true;
    skill.startTask(skill.CountDownSkill());
    t.step(2);
    EXPECT_FALSE(skill.IsSkill);
    ASSERT_EQ(skill.CountDownList.size(), 1u);
    EXPECT_TRUE(marked->HaveMark(0, 0, 0));
}

TEST_F(MinionSlot, ADueStrikeFiresAtTheTargetAndSpendsItsMark) {
    MinionC* s = Place(0, 334);
    MinionC* marked = Place(2, 335);
    marked->AddMark(2, 0, 0);
    MinionSkill& skill = *s->MinionSkill;
    skill.TurnNumber = 4;
    // With TurnNumber 4 just the second entry is due; the first differs in the turn alone.
    skill.CountDownList = {{2, 3, 0, 2}, {2, 4, 0, 2}};
    // The checks follow without a frame step, so the task must do its work up to the first wait
    // inside startTask.
    skill.startTask(skill.CountDownSkill());
    EXPECT_EQ(skill.EnemyNumber, 2);
    EXPECT_TRUE(skill.IsAttacking()) << "the strike plays the free-attack clip toward enemy slot 2";
    EXPECT_TRUE(skill.IsSkill) << "its hit is the card's skill hit";
    EXPECT_EQ(skill.CountDownList, (std::vector<UnitStates::CountDown>{{2, 3, 0, 2}}))
        << "the entry made for another turn stays";
    EXPECT_FALSE(marked->HaveMark(2, 0, 0));
}

TEST_F(MinionSlot, ClearCountDownRemovesWhatOneUnitPlaced) {
    Place(0, 334);
    Place(1, 335);
    m[0]->AddMark(1, 0, 1);
    m[0]->AddMark(2, 0, 3);
    m[0]->AddMark(1, 1, 1);
    // Clears by side 0 and slot 1, which matches the mark {1, 0, 1}. {2, 0, 3} has another slot
    // and {1, 1, 1} another side, so both stay.
    fight->ClearCountDown(0, 1);
    EXPECT_EQ(m[0]->MarkDates, (std::vector<UnitStates::Mark>{{2, 0, 3}, {1, 1, 1}}));
    // Leaving the field clears what the minion placed, everywhere.
    m[1]->AddMark(6, 0, 0);
    m[0]->RemoveMinion(false, false);
    EXPECT_TRUE(m[1]->MarkDates.empty());
}

} // namespace
} // namespace miniontest

namespace miniontest {
namespace {

TEST_F(MinionSlot, ASummonSendsTheOccupantToTheDiscardPile) {
    Place(1, 334, 8);
    m[0]->InsMinion(Plain());
    // The summoner stands in slot 0 and aims at the taken slot 1. Its occupant, number 101, must
    // be sent off before the new card goes in, or it would be lost from the deck.
    m[0]->MinionSkill->CallMinions(335, 1);
    EXPECT_EQ(m[1]->TheCard.Number, 335);
    EXPECT_EQ(m[1]->TheCard.OnlyNumber, 0) << "a summoned card is no deck card";
    t.stepSeconds(0.45);
    ASSERT_EQ(Piles().FoldDeck.size(), 1u);
    EXPECT_EQ(Piles().FoldDeck[0].OnlyNumber, 101);
}

TEST_F(MinionSlot, EatingAMinionHealsTheEaterByItsHealth) {
    g->ActNumber = 0;
    MinionC* eater = Place(0, 334, 20);
    // Wounded to 10 of 20, the eater has room for all 6 health of the victim: 10 + 6 = 16, with no
    // cap in play.
    eater->NowHealth = 10;
    MinionC* victim = Place(2, 335, 6);
    eater->MinionSkill->EatOne(true, 2);
    EXPECT_EQ(eater->NowHealth, 16);
    EXPECT_EQ(victim->TheCard.Number, 0);
    t.stepSeconds(0.45);
    ASSERT_EQ(Piles().DeathDeck.size(), 1u);
    EXPECT_EQ(Piles().DeathDeck[0].NowHealth, 1) << "eaten in a tower run, the card keeps 1 health";
}

TEST_F(MinionSlot, TheFrogGivesBackTheMinionItSwallowed) {
    // State 40 of the frog: {side 0 (minion), slot, health, card, OnlyNumber}.
    Card frog = Plain();
    frog.Number = 271;
    frog.OnlyNumber = 88;
    m[0]->InsMinion(frog);
    // The minion is held as data: slot 3, health 4, card 335. It must come back with those 4
    // health rather than the health of its table row.
    m[0]->AddStates(40, 1, false, {0, 3, 4, 335, 0});
    m[0]->RemoveMinion(false, false);
    EXPECT_EQ(m[3]->TheCard.Number, 335);
    EXPECT_EQ(m[3]->NowHealth, 4);
}

} // namespace
} // namespace miniontest

namespace miniontest {
namespace {

TEST_F(MinionSlot, ASkillStrikeOfACardWithoutOneDealsNothing) {
    EXPECT_EQ(MinionScripts::Hooks(334), nullptr) << "most numbers have no skill hit";
    MinionC* s = Place(0, 334, 10, 5);
    EnemyC* foe = Foe(0, 334, 20);
    s->MinionSkill->EnemyNumber = 0;
    s->MinionSkill->IsSkill = true;
    // Called directly in place of the clip's hit event. The flag has to be cleared even though
    // card 334 has no skill hit, otherwise the next call would do nothing as well.
    s->MinionSkill->SkillAnimation();
    EXPECT_FALSE(s->MinionSkill->IsSkill);
    EXPECT_EQ(foe->NowHealth, 20);
    // Without the flag the same event is the plain hit.
    s->MinionSkill->SkillAnimation();
    // Attack 5 takes the foe from 20 to 15. The counter stands at 1 after both calls, so the empty
    // skill strike was not counted as an attack.
    EXPECT_EQ(foe->NowHealth, 15);
    EXPECT_EQ(Counter(8), 1) << "the attack counted once";
}

} // namespace
} // namespace miniontest

namespace miniontest {
namespace {

TEST_F(MinionSlot, ARandomPickAmongNoEnemiesDrawsNothingAndGoesOn) {
    // One scripted value is laid out and must still be there at the end: a draw made anywhere
    // along the way would use it up.
    hx::Random::script({0.5});
    EXPECT_EQ(FightQuery::RandomOccupiedEnemy(), -1);
    EXPECT_EQ(hx::Random::scriptedLeft(), 1u) << "no draw for an empty list";
    // A dying pass-257 minion with nobody to hit, and a confused minion with nobody to strike.
    Card c = Plain(5, 3);
    c.Fix = 257;
    m[0]->InsMinion(c);
    // The death effect of pass 257 looks for an enemy, finds no occupied slot and must still let
    // the removal finish.
    m[0]->RemoveMinion(true, false);
    EXPECT_EQ(m[0]->TheCard.Number, 0);
    MinionC* lone = Place(1, 334);
    lone->AddStates(25, 2, true, {});
    lone->MinionSkill->StatesLogic();
    EXPECT_FALSE(lone->MinionSkill->IsAttacking());
    EXPECT_EQ(hx::Random::scriptedLeft(), 1u);
    // The script is set through static calls and would otherwise stay behind for later tests in
    // the same process.
    hx::Random::clearScript();
}

} // namespace
} // namespace miniontest

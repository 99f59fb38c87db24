/*
 * Gives a minion its bonuses as it appears, enters or leaves the field, starts a turn, makes a
 * quad, follows the hero's attack or is hurt. TurnNumber links these moments: MinionAppear sets it
 * to 0, and MinionTurnStart raises it before the countdowns that are compared with it. Where a
 * moment has a script, the task waits for it to finish before going on.
 */
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

// The tasks a minion runs at the fixed moments of a fight. Each reacts to the hero's passives, the
// equipped items and cards in the run's deck here, and to the minion's pass number through its entry in
// the script table.

namespace {

using Colour = ::CardDateBase::ColourType;
using Job = TableEnums::JobType;
using Nation = ::CardDateBase::NationType;

// Null means the pass number has no entry. An entry may fill only some moments, so callers test
// the wanted field as well.
const MinionTriggers* PassScripts(const MinionSkill& self) {
    return MinionScripts::Triggers(self.GetPassNumber());
}

} // namespace

hx::Task MinionSkill::MinionAppear() {
    TurnNumber = 0;
    ::MinionC& m = *MinionC;
    const int level = FightQuery::HeroLevel();
    if (FightQuery::HasPassive(7)) {
        m.ChangeStats(2, level + 4);
    }
    if (FightQuery::HasPassive(25)) {
        ManaAdd(Colour::All, level + 1);
    }
    if (FightQuery::HasItem(86) && m.MaxCombo > 1) {
        // Started without waiting, so several combo gains can be under way at once when more than
        // one item applies.
        startTask(ComboAdd(Colour::All));
    }
    if (FightQuery::HasItem(117) && m.TheCard.Power != 0) {
        ManaAdd(Colour::Light, 2);
    }
    if (FightQuery::HasItem(118) && m.MaxCombo > 1 && m.TheCard.Combo01 == Colour::Light) {
        startTask(ComboAdd(Colour::Light));
    }
    if (FightQuery::HasItem(133) && FightQuery::OnLand()) {
        m.ChangeStats(2, 4);
    }
    if (FightQuery::HasItem(134) && m.MaxCombo > 1 && m.TheCard.Combo01 == Colour::Earth) {
        startTask(ComboAdd(Colour::Earth));
    }
    co_await hx::nextFrame();
    if (HeroC* hero = FightQuery::Hero()) {
        hero->HeroRefresh();
    }
}

hx::Task MinionSkill::IntoBattleField() {
    co_await hx::nextFrame();
    ::MinionC& m = *MinionC;
    const Globle* g = FightQuery::Run();
    const int number = m.TheCard.Number;
    const hx::Vec3 here = entity()->transform().position();
    if (number == 313 || number == 319 || number == 320 || number == 333) {
        StartSkill(SkillFire({}));
    }
    if (FightQuery::HasItem(25) && m.TheCard.JobType == Job::Wizard && m.TheCard.Power != 0) {
        FightQuery::CardEffect(38, here, 2.0f);
        // Half of Power in whole numbers: 5 gives 2 and 1 gives 0.
        ManaAdd(Colour::All, m.TheCard.Power / 2);
    }
    if (FightQuery::HasPassive(9)) {
        m.AddStates(6, 2, false, {});
    }
    if (g) {
        // IsInDeck gives an array whose [0] must be 1 for the bonus. Here the gain is [2], while
        // cards 78 and 311 below use [1]: a 2 there means a shield or a heal of 7.
        if (const auto deck = g->IsInDeck(32); deck[0] == 1 && m.TheCard.JobType == Job::Wizard) {
            FightQuery::CardEffect(33, here, 2.0f);
            ManaAdd(Colour::All, deck[2]);
        }
        if (const auto deck = g->IsInDeck(78); deck[0] == 1 && m.TheCard.nationType == Nation::Damned) {
            BeShield(deck[1] + 5);
        }
        if (const auto deck = g->IsInDeck(311); deck[0] == 1 && m.TheCard.nationType == Nation::Dragon) {
            FightQuery::CardEffect(33, here, 2.0f);
            BeHealth(deck[1] + 5);
            ManaAdd(Colour::All, deck[1] + 3);
        }
    }
    // Comes last, so the script meets the states and shields given above.
    if (const MinionTriggers* s = PassScripts(*this); s && s->EnterField) {
        co_await s->EnterField(*this);
    }
}

hx::Task MinionSkill::LeveBattleField(bool, int, int) {
    co_await hx::nextFrame();
    if (FightQuery::HasItem(197)) {
        if (GameFightC* fight = FightQuery::Fight(); fight && fight->DeckC) {
            fight->DeckC->DrawACard();
        }
    }
}

hx::Task MinionSkill::MinionTurnStart() {
    // Raised first, because a countdown strikes only when its turn equals TurnNumber. The states
    // then act before they age, so one on its last turn still takes effect.
    ++TurnNumber;
    StatesLogic();
    StatesTrunAdd();
    nowCor = startTask(CountDownSkill());
    const hx::TaskHandle countDowns = nowCor;
    co_await countDowns;
    if (const MinionTriggers* s = PassScripts(*this); s && s->TurnStart) {
        co_await s->TurnStart(*this);
    }
    if (FightQuery::HasItem(26) && MinionC && MinionC->PosNumber < 2) {
        BeShield(3);
    }
    co_await hx::nextFrame();
}

hx::Task MinionSkill::MinionQuad(int) {
    if (const MinionTriggers* s = PassScripts(*this); s && s->Quad) {
        co_await s->Quad(*this);
    }
    co_await hx::nextFrame();
}

hx::Task MinionSkill::MinionSkillAfterHeroAttack() {
    if (const MinionTriggers* s = PassScripts(*this); s && s->AfterHeroAttack) {
        co_await s->AfterHeroAttack(*this);
    }
}

hx::Task MinionSkill::HurtAfter(int number, bool IsAttack, bool IsMagic) {
    co_await hx::nextFrame();
    GameFightC* fight = FightQuery::Fight();
    const Globle* g = FightQuery::Run();
    const int scholar = fight ? fight->IsOnField(true, 306) : -1;
    if (scholar >= 0 && g && MinionC && MinionC->TheCard.countryType == ::CardDateBase::CountryType::GaoTa) {
        // The level is that of the card 306 minion found on the field, not of the one that was
        // hurt: level 2 gives 6 mana.
        const auto& c = FightQuery::Minion(scholar)->TheCard;
        ManaAdd(Colour::All, g->GetLevel(c.Number, c.Rare, c.Fix) + 4);
    }
    if (const MinionTriggers* s = PassScripts(*this); s && s->Hurt) {
        co_await s->Hurt(*this, number, IsAttack, IsMagic);
    }
    // The slots are asked for after the script, so the list fits the field the script has left.
    for (int slot : FightQuery::OccupiedEnemySlots()) {
        FightQuery::Enemy(slot)->AfterEnemyHurt(number);
    }
}

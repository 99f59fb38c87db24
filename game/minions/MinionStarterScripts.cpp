// The active and combo skills of the starting and tutorial cards: 334, 335, 336 (the fighter's deck) and
// 16, 18, 280, 289, 291 (the tutorial deck; 180 and 196 are passive cards whose triggers are in
// MinionTriggerScripts.cpp). A and M are the caster's live attack and magic, L its copy's Level, read
// when the step runs.

#include "engine/platform/Random.h"
#include "game/battle/GameFightC.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/hero/effects/Effects.h"
#include "game/hero/effects/ThrowBurstCurve.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

namespace {

using namespace Script;

// ---- Active skills ----

// A skill strike at the clicked enemy (its hit: the card's skill hit, 1.5 A), then swords on the board.
hx::Task Active16(MinionRun& run) {
    const Unit foe = ClickedEnemy(run.target);
    if (!foe) {
        co_return;
    }
    run.Spend();
    run.skill.IsSkill = true;
    run.skill.MinionFreeAttack(true, foe.slot, true);
    co_await hx::seconds(0.4f);
    ChessAdd(run.me().NowAttack / 2, Chess::Attack_Sword);
    co_await hx::seconds(0.4f);
}

// Earth mana for every other slot, and a step of combo for those whose next colour is earth.
hx::Task Active289(MinionRun& run) {
    run.Spend();
    CardEffectAt(run.Card(), run.Self(), 6.0f);
    const int amount = run.me().TheCard.Level + 3;
    for (int slot = 0; slot < 4; ++slot) {
        MinionSkill* other = FightQuery::MinionBehaviour(slot);
        if (!other || slot == run.me().PosNumber) {
            continue;
        }
        other->ManaAdd(Colour::Earth, amount);
        if (other->MinionC->MaxCombo >= 1 && other->NextComboColour() == Colour::Earth) {
            run.skill.startTask(other->ComboAdd(Colour::Earth));
        }
    }
    co_return;
}

// With more than two swords on the board the hero strikes as for a match of three and the combos take
// the sword colour; three swords go in every case.
hx::Task Active291(MinionRun& run) {
    run.Spend();
    CardEffectAt(run.Card(), run.Self(), 6.0f);
    if (GameFightC* fight = FightQuery::Fight(); fight && Count(Chess::Attack_Sword) > 2) {
        fight->OurAttack(3);
        fight->LetsComBo(Chess::Attack_Sword, false);
    }
    ClearColorChess(3, Chess::Attack_Sword);
    co_return;
}

// The caster attacks into its lane at once.
hx::Task Active334(MinionRun& run) {
    run.Spend();
    CardEffectAt(run.Card(), run.Self(), 2.0f);
    run.skill.MinionAttack();
    co_await hx::seconds(0.6f);
}

// An arcing fireball at the clicked enemy; 2.5 M magic when it bursts.
hx::Task Active336(MinionRun& run) {
    const Unit foe = ClickedEnemy(run.target);
    if (!foe) {
        co_return;
    }
    run.Spend();
    hx::Handle<hx::Entity> ball = Shot(run.Card(), run.Self(), foe);
    if (ball) {
        if (auto* curve = ball->getComponent<ThrowBurstCurve>()) {
            curve->rotationAngle = hx::Random::range(-10, 20);
        }
    }
    co_await Effects::Landed(ball);
    Hit(foe, Times(run.me().NowMagic, 2.5f), Kind::Magic);
}

// ---- Combo skills ----

// Every enemy takes 2 A, a moment after the swing.
hx::Task Combo18(MinionRun& run) {
    if (hx::Entity* swing = CardEffectAt(run.Card(), run.Self(), 2.0f)) {
        swing->transform().setLocalRotation(hx::Quat::euler(180, 0, 0));
    }
    co_await hx::seconds(0.2f);
    for (int slot : Occupied(true)) {
        Hit(EnemyAt(slot), 2 * run.me().NowAttack, Kind::Attack);
    }
    co_await hx::seconds(1.0f);
}

// An attack into the lane (the thrust through the front enemy is the card's attack hook).
hx::Task Combo280(MinionRun& run) {
    run.skill.MinionAttack();
    co_await hx::seconds(1.0f);
}

hx::Task Combo335(MinionRun& run) {
    run.skill.BeShield(2 * run.me().NowAttack);
    co_await hx::seconds(1.0f);
}

} // namespace

void FillStarterMinionScripts(MinionScripts::Tables& t) {
    t.Active.Add(16, &Active16);
    t.Active.Add(289, &Active289);
    t.Active.Add(291, &Active291);
    t.Active.Add(334, &Active334);
    t.Active.Add(336, &Active336);
    t.Combo.Add(18, &Combo18);
    t.Combo.Add(280, &Combo280);
    t.Combo.Add(335, &Combo335);
}

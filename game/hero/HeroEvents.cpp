/*
 * Feeds the hero's stat block and skill buttons from the state of the run and the fight. Aura and
 * Buff gather inputs, leave the arithmetic to HeroRules and write only the bonus fields of the
 * bound HeroC, whose refresh then adds them up. Mana and swap colours are handed on to the
 * buttons.
 */
#include "game/hero/HeroEvents.h"

#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroRules.h"
#include "game/minions/MinionC.h"

#include <algorithm>

void HeroEvents::awake() {
    HeroC = entity()->getComponent<::HeroC>();
}

void HeroEvents::AddHeroScollNumber(int pos, int addnumber) {
    GameFightC* fight = GameFightC::Ins();
    if (!fight || pos < 0 || static_cast<std::size_t>(pos) >= fight->ActionScrollList.size()) {
        return;
    }
    std::vector<int>& counter = fight->ActionScrollList[static_cast<std::size_t>(pos)];
    // A counter without an entry gets its first one here, so the sum starts at 0.
    if (counter.empty()) {
        counter.push_back(0);
    }
    counter[0] += addnumber;
}

void HeroEvents::Aura() {
    ::HeroC* hero = HeroC.get();
    const Globle* g = Globle::Ins();
    if (!hero || !g) {
        return;
    }
    HeroRules::AuraInput in;
    const std::array<int, 3> deck172 = g->IsInDeck(172);
    in.deckCard172 = deck172[0] == 1;
    in.deckCard172Level = deck172[1];
    in.equipItems = &g->EquipItems;
    in.passives = &g->NowHero.Passives;
    in.heroLevel = g->NowHero.Level;
    in.field = g->NowField;
    // HeroRefresh calls this before ComputeStats, so both healths date from the previous
    // computation, or from InsHero for a fresh block.
    in.nowHealth = hero->NowHealth;
    in.maxHealth = hero->MaxHealth;
    // Outside the battle scene inBattle and wizardMinions keep the defaults of AuraInput.
    if (Globle::ActiveScene() == SceneNames::SampleScene) {
        if (const GameFightC* fight = GameFightC::Ins()) {
            in.inBattle = true;
            for (const auto& slot : fight->Minions) {
                // A slot object can exist without a minion; card number 0 marks it as empty.
                if (slot && slot->TheCard.Number != 0 &&
                    slot->TheCard.JobType == TableEnums::JobType::Wizard) {
                    ++in.wizardMinions;
                }
            }
        }
    }
    const HeroRules::Aura aura = HeroRules::ComputeAura(in);
    hero->AuraAttack = aura.attack;
    hero->AuraMagic = aura.magic;
    hero->AuraShield = 0;
    hero->AuraHealth = 0;
}

void HeroEvents::Buff() {
    if (::HeroC* hero = HeroC.get()) {
        const HeroRules::Buff buff = HeroRules::ComputeBuff(states);
        hero->BuffAttack = buff.attack;
        hero->BuffMagic = buff.magic;
    }
}

void HeroEvents::onAnimationEvent(std::string_view function, std::optional<int>) {
    if (function == "AttackAnimation") {
        AttackAnimation();
    }
}

bool HeroEvents::handlesAnimationEvent(std::string_view function) const {
    return function == "AttackAnimation";
}

void HeroEvents::ManaAdd(ColourType colour, int number) {
    if (!HeroC) {
        return;
    }
    for (const auto& skill : HeroC->SkillCs) {
        if (skill && skill->skillnumber != 0) {
            skill->ManaAdd(colour, number);
        }
    }
}

hx::Task HeroEvents::ComboAdd(ColourType colour) {
    if (!HeroC) {
        co_return;
    }
    // Each button runs to its end, a combo skill it fires included, before the next one sees the colour.
    for (std::size_t i = 0; i < HeroC->SkillCs.size(); ++i) {
        // Unlike ManaAdd, this also calls buttons whose skillnumber is 0.
        hx::Handle<SkillC> skill = HeroC->SkillCs[i];
        if (skill) {
            co_await skill->ComboAdd(colour);
        }
    }
}

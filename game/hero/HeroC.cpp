#include "game/hero/HeroC.h"

#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroVisuals.h"
#include "game/map/ScrollShowC.h"

#include <algorithm>
#include <string>

namespace {

constexpr hx::Color kGain{0, 1, 0, 1};
constexpr hx::Color kEven{1, 1, 1, 1};
constexpr hx::Color kLoss{1, 0, 0, 1};

// A stat number is green while the hero has gained on it, red while he has lost, white otherwise.
hx::Color LossColour(int loss) {
    return loss < 0 ? kGain : loss == 0 ? kEven : kLoss;
}

} // namespace

void HeroC::InsHero() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    const Globle::TheHero& hero = g->NowHero;
    ShowPortrait();
    HeroVisuals::Show(Magic.get(), hero.MaXMagic != 0);
    HeroVisuals::Show(Sheild.get(), hero.Shield != 0);
    HeroVisuals::Show(Health.get(), hero.MaXHealth != 0);
    HeroVisuals::Show(Attack.get(), hero.MaXAttack != 0);
    for (std::size_t i = 0; i < SkillCs.size(); ++i) {
        if (SkillCs[i]) {
            SkillCs[i]->InsSkill(hero.Actives[i], this);
        }
    }
    if (HeroEvents) {
        HeroEvents->Aura();
    }
    NowShield = hero.Shield + g->NowEquip.Shield + g->HeroState.Shield + AuraShield;
    MaxHealth = hero.MaXHealth + hero.HealthPlus + g->NowEquip.Health + g->HeroState.Health + AuraHealth;
    // The refresh's aura reads the health of the block as it stands: a fresh block has to know it, or a
    // hero at full health would count as missing all of it.
    NowHealth = MaxHealth - hero.DamageHealth;
    HeroRefresh();
}

void HeroC::HeroRefresh() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    g->NowEquipRefresh();
    if (HeroEvents) {
        HeroEvents->Aura();
        HeroEvents->Buff();
    }
    if (ScrollShowC) {
        ScrollShowC->InsScrollShow();
    }
    ComputeStats();
    ShowPortrait();
    DrawStats();
    for (const auto& skill : SkillCs) {
        if (skill) {
            skill->SkillRefresh();
        }
    }
    if (NowHealth <= 0 && Globle::ActiveScene() == SceneNames::SampleScene) {
        if (GameFightC* fight = GameFightC::Ins()) {
            fight->JudgeFightEnd();
        }
    }
}

void HeroC::ComputeStats() {
    const Globle* g = Globle::Ins();
    const Globle::TheHero& h = g->NowHero;
    const Globle::EquipStats& equip = g->NowEquip;
    const Globle::EquipStats& state = g->HeroState;
    // The maximum follows every refresh, so a health bonus won in battle raises it with the health.
    MaxHealth = h.MaXHealth + h.HealthPlus + equip.Health + state.Health + AuraHealth;
    NowHealth = MaxHealth - h.DamageHealth;
    NowShield = h.Shield + equip.Shield + state.Shield + AuraShield;
    NowAttack =
        h.MaXAttack + h.AttackPlus - h.DamageAttack + equip.Attack + state.Attack + AuraAttack + BuffAttack;
    NowMagic = h.MaXMagic + h.MagicPlus - h.DamageMagic + equip.Magic + state.Magic + AuraMagic + BuffMagic;
}

void HeroC::ShowPortrait() {
    const Globle* g = Globle::Ins();
    if (const heroDateBase::Hero* row = g ? g->HeroRow(g->NowHero.JobNumber) : nullptr) {
        HeroVisuals::SetPicture(Tu.get(), row->HeadTu.text());
    }
}

void HeroC::DrawStats() {
    const Globle::TheHero& h = Globle::Ins()->NowHero;
    if (NowMagic <= 0) {
        HeroVisuals::Show(Magic.get(), false);
        HeroVisuals::SetLabel(MagicText.get(), "");
    } else {
        HeroVisuals::Show(Magic.get(), true);
        HeroVisuals::SetLabel(MagicText.get(), std::to_string(NowMagic), LossColour(h.DamageMagic));
    }
    // Only the hero's real shield shows the panel: shield from items and statuses absorbs nothing.
    if (h.Shield != 0) {
        HeroVisuals::Show(Sheild.get(), true);
        HeroVisuals::SetLabel(SheildText.get(), std::to_string(NowShield));
    } else {
        HeroVisuals::Show(Sheild.get(), false);
        HeroVisuals::SetLabel(SheildText.get(), "");
    }
    // A blow larger than what was left still shows the hero at 0, not below.
    HeroVisuals::SetLabel(HealthText.get(), std::to_string(std::max(0, NowHealth)),
                          LossColour(h.DamageHealth));
    HeroVisuals::SetLabel(AttackText.get(), std::to_string(NowAttack), LossColour(h.DamageAttack));
}

void HeroC::ChangeStats(int Stats, int Number, bool Isbuff) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    Globle::TheHero& h = g->NowHero;
    if (Stats == 2) {
        h.Shield += Number;
        if (h.Shield <= 0) {
            h.Shield = 0;
        }
    } else if (Isbuff) {
        if (Stats == 1) {
            h.HealthPlus += Number;
        } else if (Stats == 3) {
            h.AttackPlus += Number;
        } else if (Stats == 4) {
            h.MagicPlus += Number;
        }
    } else if (Stats == 3) {
        h.DamageAttack -= Number;
    } else if (Stats == 4) {
        h.DamageMagic -= Number;
    } else if (Stats == 1) {
        int toHealth = Number;
        bool absorbed = false;
        if (Number < 0 && h.Shield > 0) {
            // The real shield takes the hit first; only what passes it reaches the health.
            h.Shield += Number;
            if (h.Shield < 0) {
                toHealth = h.Shield;
                h.Shield = 0;
            } else {
                absorbed = true;
            }
        }
        if (!absorbed) {
            h.DamageHealth -= toHealth;
            if (HeroEvents) {
                ::HeroEvents::AddHeroScollNumber(0, toHealth);
            }
        }
    }
    HeroRefresh();
}

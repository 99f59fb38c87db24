#pragma once

// The hero's stat block: the live stats of the run's hero (Globle.NowHero with the equipment totals, the
// run statuses and, in battle, the aura and buff of HeroEvents), their panels, the portrait and the four
// skill buttons. It is the one entry point through which the game changes a hero stat (ChangeStats).
// Placed in the battle, on the map, in the tower and in the hero-training panel; the derived values are
// never saved, every refresh recomputes them from Globle.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "game/hero/SkillC.h"

#include <array>

class StateShowC;
class ScrollShowC;
class HeroEvents;

class HeroC : public hx::Component {
    HX_COMPONENT(HeroC)

public:
    // ---- View references, set in the scene ----
    hx::Handle<::StateShowC> StateShowC; // the hero's hover info panel
    hx::Handle<hx::Entity> Tu;           // the portrait: a sprite or an interface image
    hx::Handle<hx::Entity> Magic;        // magic panel and its number
    hx::Handle<hx::Entity> MagicText;
    hx::Handle<hx::Entity> Sheild; // shield panel and its number
    hx::Handle<hx::Entity> SheildText;
    hx::Handle<hx::Entity> Health; // health panel and its number
    hx::Handle<hx::Entity> HealthText;
    hx::Handle<hx::Entity> Attack; // attack panel and its number
    hx::Handle<hx::Entity> AttackText;
    hx::Handle<hx::Entity> ChoiceThis;         // shown while the pointer is over the portrait
    hx::Handle<::ScrollShowC> ScrollShowC;     // quest-scroll progress view; may be empty
    std::array<hx::Handle<SkillC>, 4> SkillCs; // the skill buttons, positions 0..3
    hx::Handle<::HeroEvents> HeroEvents;       // the battle behaviour (battle only)

    // ---- Derived values (never saved) ----
    int MaxHealth = 0; // computed by InsHero and, so the health never shows above it, by every refresh
    int NowHealth = 0;
    int NowShield = 0;
    int NowAttack = 0;
    int NowMagic = 0;
    int AuraAttack = 0; // situational bonuses from HeroEvents.Aura
    int AuraMagic = 0;
    int AuraShield = 0; // always 0
    int AuraHealth = 0; // always 0
    int BuffAttack = 0; // bonuses of the hero's battle states, from HeroEvents.Buff
    int BuffMagic = 0;

    HX_FIELDS(StateShowC, Tu, Magic, MagicText, Sheild, SheildText, Health, HealthText, Attack, AttackText,
              ChoiceThis, ScrollShowC, SkillCs, HeroEvents, MaxHealth, NowHealth, NowShield, NowAttack,
              NowMagic, AuraAttack, AuraMagic, AuraShield, AuraHealth, BuffAttack, BuffMagic)

    // Builds the block from Globle.NowHero (portrait, the panels whose base value is not 0, the four
    // buttons from the active skills, aura, shield, maximum health), then HeroRefresh.
    void InsHero();
    // Recomputes every derived value and redraws; in "SampleScene" a health of 0 or less asks the battle
    // to judge the end of the fight.
    void HeroRefresh();
    // Stats: 1 health, 2 shield, 3 attack, 4 magic (any other value only refreshes). Isbuff true changes
    // the permanent bonus, false the accumulated loss (attack, magic) or the current health; a health loss
    // goes through the real shield first. Always followed by HeroRefresh.
    void ChangeStats(int Stats, int Number, bool Isbuff);

private:
    void ShowPortrait();
    void ComputeStats();
    void DrawStats();
};

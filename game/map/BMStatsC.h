#pragma once

// The hero stats panel outside battle (map window 6, tower window 3): the job and the former jobs, the
// hero's four stats, the bonuses every minion gets, the nine equipment slots and the eighteen bag
// places, and a page of the active skills or of the passive skills with their texts. Equipping an item
// refills it; the item views' clicks refresh its item views.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

class Globle;
class ItemC;

class BMStatsC : public hx::Component {
    HX_COMPONENT(BMStatsC)

public:
    hx::Handle<hx::ui::Text> NowJob;
    hx::Handle<hx::ui::Text> LaskJobs;
    hx::Handle<hx::ui::Text> HeroHealth;
    hx::Handle<hx::ui::Text> HeroShield;
    hx::Handle<hx::ui::Text> HeroAttack;
    hx::Handle<hx::ui::Text> HeroMagic;
    hx::Handle<hx::ui::Text> MinionHealth;
    hx::Handle<hx::ui::Text> MinionShield;
    hx::Handle<hx::ui::Text> MinionAttack;
    hx::Handle<hx::ui::Text> MinionMagic;
    // The active-skill page and its four entries (children "SkillUi", "Eff", "Name").
    hx::Handle<hx::Entity> ActiveDi;
    std::vector<hx::Handle<hx::Entity>> ActiveSkills;
    // The passive-skill page and its entries (children "Eff", "Name"), one per place of the passive list.
    hx::Handle<hx::Entity> PassiveDi;
    std::vector<hx::Handle<hx::Entity>> PassiveSkills;
    std::vector<hx::Handle<::ItemC>> EquipItems; // nine, for Globle.EquipItems 0..8
    std::vector<hx::Handle<::ItemC>> PackItems;  // eighteen, for Globle.PackItems
    HX_FIELDS(NowJob, LaskJobs, HeroHealth, HeroShield, HeroAttack, HeroMagic, MinionHealth, MinionShield,
              MinionAttack, MinionMagic, ActiveDi, ActiveSkills, PassiveDi, PassiveSkills, EquipItems,
              PackItems)

    static constexpr int kPassivePlaces = 8;

    // Fills the whole panel; the skill page shown stays the one shown.
    void InsStats();
    // Refills the 27 item views, hides the scene's item tooltip, recounts the live-count quests.
    void ItemRefresh();
    void ShowActive();
    void ShowPassive();
    // The marked-up texts of active skill s and passive p with the scene's hero values.
    static std::string GetSkillTalk(int skillnumber);
    static std::string GetPassiveTalk(int skillnumber);
    // The close button: hides the panel (in the tower, the market's sale list is refreshed).
    void Esc();

    // ---- Rules, usable without a scene ----
    // {health, shield, attack, magic} of the hero from its record, equipment and run statuses.
    static std::array<int, 4> HeroTotals(const Globle& g);
    // {health, shield, attack, magic} every minion gets from equipment and run statuses.
    static std::array<int, 4> MinionTotals(const Globle& g);

    // The panel, hidden, as a window under `parent` (an interface object).
    static BMStatsC* Create(hx::Entity& parent);
};

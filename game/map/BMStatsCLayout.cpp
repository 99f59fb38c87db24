// The hero stats window's layout, 1760 x 880: the jobs and the two stat blocks on the left, the nine
// equipment slots over the eighteen bag places in the middle, the skill pages on the right.

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hero/SkillC.h"
#include "game/map/BMStatsC.h"
#include "game/map/MapPanelKit.h"
#include "game/views/ItemC.h"
#include "game/views/ItemEquip.h"
#include "game/views/ViewBuild.h"

namespace {

using hx::ui::TextAnchor;
using MapPanelKit::kBody;
using MapPanelKit::kDim;
using MapPanelKit::kTitle;
constexpr float kW = 1760, kH = 880;
constexpr const char* kSkillArt = "AB/skill.tu:button/";

// Puts a 48 wide icon at x and its number 60 to the right, leaving a gap of 12. The pair ends at x
// + 180, so the columns 200 apart in StatBlock do not touch. The returned text is the one InsStats
// writes later.
hx::ui::Text* StatRow(hx::Entity& parent, const char* name, const char* icon, float x, float y) {
    MapPanelKit::Icon(parent, std::string(name) + "Icon", icon, x, y, 48);
    return ViewBuild::Label(parent, name, x + 60, y, 120, 48, 30, hx::Color::white(), TextAnchor::MiddleLeft);
}

// The two blocks of four stats: health, shield, attack, magic.
void StatBlock(hx::Entity& win, const char* heading, float y, std::array<hx::ui::Text*, 4>& out,
               const char* prefix) {
    // The prefix keeps the child names of the two blocks apart, such as HeroTitle and MinionTitle.
    ViewBuild::Label(win, std::string(prefix) + "Title", 48, y, 400, 40, 26, kTitle, TextAnchor::MiddleLeft)
        ->text = heading;
    static constexpr std::array<const char*, 4> kIcons = {"stat_health", "stat_shield", "stat_attack",
                                                          "stat_magic"};
    static constexpr std::array<const char*, 4> kNames = {"Health", "Shield", "Attack", "Magic"};
    // Two columns and two rows: i = 3 gives x = 48 + 200 = 248 and, for y = 240, row = 240 + 50 +
    // 60 = 350. The division i / 2 has to stay an integer one, done before the cast, or the second
    // column would sit lower than the first.
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = 48 + static_cast<float>(i % 2) * 200;
        const float row = y + 50 + static_cast<float>(i / 2) * 60;
        out[i] = StatRow(win, (std::string(prefix) + kNames[i]).c_str(), kIcons[i], x, row);
    }
}

// A read-only skill button on the interface: frame, icon, charge or cooldown badge, combo pips.
SkillC* SkillUi(hx::Entity& entry) {
    // ShowActive finds this child by the name "SkillUi" and takes its SkillC, so the name and the
    // component must stay together.
    hx::Entity* e = ViewBuild::Child(entry, "SkillUi", 0, 0, 112, 112);
    auto* skill = e->addComponent<SkillC>();
    const std::string art = kSkillArt;
    skill->Button = ViewBuild::Picture(*e, "Button", art + "frame_charging.png", 0, 0, 112, 112)->entity();
    skill->Power1 = ViewBuild::Picture(*e, "Power1", "", 0, 0, 112, 112)->entity();
    skill->tu = ViewBuild::Picture(*e, "tu", "", 20, 20, 72, 72)->entity();
    // The first pass makes the Power badge and its number, the second the Cold pair, both at the
    // same spot.
    for (int k = 0; k < 2; ++k) {
        hx::ui::Image* badge =
            ViewBuild::Picture(*e, k == 0 ? "Power" : "Cold",
                               art + (k == 0 ? "badge_power.png" : "badge_cold.png"), 70, 70, 44, 44);
        hx::ui::Text* number = ViewBuild::Label(*e, k == 0 ? "PowerText" : "ColdText", 70, 70, 44, 44, 22,
                                                hx::Color::white(), TextAnchor::MiddleCenter);
        (k == 0 ? skill->Power : skill->Cold) = badge->entity();
        (k == 0 ? skill->PowerText : skill->ColdText) = number->entity();
    }
    // Pips 28 wide at a step of 30: x is 14, 44 and 74, so the last ends at 102, inside the 112
    // wide button. They start without a picture.
    for (int k = 0; k < 3; ++k) {
        hx::ui::Image* pip = ViewBuild::Picture(*e, "Combo" + std::to_string(k + 1), "",
                                                14 + 30 * static_cast<float>(k), 86, 28, 28);
        (k == 0 ? skill->Combo1 : k == 1 ? skill->Combo2 : skill->Combo3) = pip->entity();
    }
    skill->Di = {art + "frame_charging.png", art + "frame_full.png"};
    static constexpr std::array<const char*, 9> kColours = {"Empty", "Light", "Wind",   "Water", "Fire",
                                                            "Earth", "Dark",  "Attack", "All"};
    // One pass fills the three lists together, so an index means the same colour in each; index 4
    // is Fire in all three. Reordering kColours shifts them all.
    for (const char* c : kColours) {
        skill->PowerColor.push_back(art + "ring_" + c + ".png");
        skill->ComboDark.push_back(art + "combo_dark_" + c + ".png");
        skill->ComboLight.push_back(art + "combo_light_" + c + ".png");
    }
    return skill;
}

// The page comes in as a member pointer, so one helper serves both tabs. The handle is tested at
// the click, not when the button is made, and an empty one makes the click do nothing.
hx::ui::Button* Tab(hx::Entity& win, const char* name, float x, const char* caption,
                    hx::Handle<BMStatsC> self, void (BMStatsC::*page)()) {
    return MapPanelKit::Button(win, name, x, 92, 250, 56, caption, 26, [self, page] {
        if (self) {
            (self.get()->*page)();
        }
    });
}

} // namespace

// Builds the objects and hands them to the component's fields, but writes no run data: numbers,
// items and skills wait for InsStats. The order in which views are pushed is their index into
// Globle's lists, so the loops must keep it.
BMStatsC* BMStatsC::Create(hx::Entity& parent) {
    hx::ui::Text* title = nullptr;
    hx::Entity* win = MapPanelKit::Window(parent, "BMStatsC", kW, kH, 40, &title);
    title->text = "英雄属性";
    auto* stats = win->addComponent<BMStatsC>();
    const hx::Handle<BMStatsC> self(stats);

    // Left: the jobs and the stat blocks.
    stats->NowJob = ViewBuild::Label(*win, "NowJob", 48, 96, 430, 52, 36, kTitle, TextAnchor::MiddleLeft);
    stats->LaskJobs =
        MapPanelKit::Fitted(*win, "LaskJobs", 48, 152, 430, 64, 22, kDim, TextAnchor::UpperLeft);
    // StatBlock fills both arrays in the order health, shield, attack, magic, and the assignments
    // by index below rely on it.
    std::array<hx::ui::Text*, 4> hero{}, minion{};
    StatBlock(*win, "英雄", 240, hero, "Hero");
    StatBlock(*win, "所有随从获得", 480, minion, "Minion");
    stats->HeroHealth = hero[0];
    stats->HeroShield = hero[1];
    stats->HeroAttack = hero[2];
    stats->HeroMagic = hero[3];
    stats->MinionHealth = minion[0];
    stats->MinionShield = minion[1];
    stats->MinionAttack = minion[2];
    stats->MinionMagic = minion[3];

    // Middle: equipment (weapon, off-hand, armour / amulet, ring, marvel / three marvels) over the bag.
    constexpr float kMidX = 500, kCell = 104;
    ViewBuild::Label(*win, "EquipTitle", kMidX, 96, 300, 40, 26, kTitle, TextAnchor::MiddleLeft)->text =
        "装备";
    // Three per row at a step of 104, so 96 wide slots keep a gap of 8: i = 5 lands at x = 500 +
    // 160 + 208 = 868 and y = 146 + 104 = 250. The 160 roughly centres the three columns over the
    // six of the bag.
    for (int i = 0; i < 9; ++i) {
        hx::Entity* slot = ViewBuild::Child(*win, "Equip" + std::to_string(i),
                                            kMidX + 160 + kCell * static_cast<float>(i % 3),
                                            146 + kCell * static_cast<float>(i / 3), 96, 96);
        auto* frame = slot->addComponent<hx::ui::Image>();
        frame->spriteName = "AB/item.tu:shadow.png";
        // The frame takes no pointer hits, so it cannot catch clicks meant for the item view.
        frame->raycastTarget = false;
        ItemC* item = ItemC::Create(*slot);
        auto* equip = item->entity()->addComponent<ItemEquip>();
        // Both loops count from 0, so this flag is what tells equipment slot 3 from bag place 3;
        // the bag loop leaves it at its default.
        equip->IsEquip = true;
        equip->IndexNumber = i;
        equip->BMStatsC = self;
        stats->EquipItems.push_back(item);
    }
    ViewBuild::Label(*win, "PackTitle", kMidX, 470, 300, 40, 26, kTitle, TextAnchor::MiddleLeft)->text =
        "背包";
    // Six per row: the last place, i = 17, is at x = 500 + 520 = 1020 and y = 520 + 208 = 728. It
    // ends at 1116, short of the skill pages at 1160.
    for (int i = 0; i < 18; ++i) {
        hx::Entity* place =
            ViewBuild::Child(*win, "Pack" + std::to_string(i), kMidX + kCell * static_cast<float>(i % 6),
                             520 + kCell * static_cast<float>(i / 6), 96, 96);
        auto* frame = place->addComponent<hx::ui::Image>();
        frame->spriteName = "AB/item.tu:shadow.png";
        frame->raycastTarget = false;
        ItemC* item = ItemC::Create(*place);
        auto* equip = item->entity()->addComponent<ItemEquip>();
        equip->IndexNumber = i;
        equip->BMStatsC = self;
        stats->PackItems.push_back(item);
    }

    // Right: the two skill pages behind their tabs.
    constexpr float kRightX = 1160, kRightW = 560;
    Tab(*win, "ShowActive", kRightX, "主动技能", self, &BMStatsC::ShowActive);
    Tab(*win, "ShowPassive", kRightX + 280, "被动技能", self, &BMStatsC::ShowPassive);
    hx::Entity* active = ViewBuild::Child(*win, "ActiveDi", kRightX, 164, kRightW, 640);
    // Four entries at a step of 160 fill the page height of 640. A skill past the fourth has no
    // entry, and ShowActive does not draw it.
    for (int i = 0; i < 4; ++i) {
        hx::Entity* entry = ViewBuild::Child(*active, "Active" + std::to_string(i), 0,
                                             160 * static_cast<float>(i), kRightW, 150);
        // The returned component is not kept, because ShowActive looks it up by name on each fill.
        SkillUi(*entry);
        ViewBuild::Label(*entry, "Name", 128, 0, kRightW - 128, 36, 26, kTitle, TextAnchor::MiddleLeft);
        MapPanelKit::Fitted(*entry, "Eff", 128, 40, kRightW - 128, 108, 20, kBody, TextAnchor::UpperLeft);
        stats->ActiveSkills.push_back(entry);
    }
    hx::Entity* passive = ViewBuild::Child(*win, "PassiveDi", kRightX, 164, kRightW, 640);
    // Eight places at a step of 80 use the same 640. ShowPassive stops at the number pushed here,
    // so a ninth passive would not be shown.
    for (int i = 0; i < kPassivePlaces; ++i) {
        hx::Entity* entry = ViewBuild::Child(*passive, "Passive" + std::to_string(i), 0,
                                             80 * static_cast<float>(i), kRightW, 76);
        ViewBuild::Label(*entry, "Name", 0, 0, 150, 76, 22, kTitle, TextAnchor::MiddleLeft);
        MapPanelKit::Fitted(*entry, "Eff", 156, 2, kRightW - 156, 72, 18, kBody, TextAnchor::MiddleLeft);
        stats->PassiveSkills.push_back(entry);
    }
    stats->ActiveDi = active;
    stats->PassiveDi = passive;
    // Both pages share one position, so one must be off. Hiding the passive one lets the first
    // InsStats choose ShowActive.
    passive->setActive(false);

    hx::ui::Button* close = MapPanelKit::Button(*win, "Esc", kW - 250, kH - 84, 200, 60, "关闭", 28, [self] {
        if (self) {
            self->Esc();
        }
    });
    MapPanelKit::Enlarges(*win, close);
    return stats;
}

/*
 * Builds the hero's block in code: child objects get their sprites, texts and colliders, and
 * handles to them are stored in HeroC and SkillC, which drive them later. Build makes the
 * portrait, the stats, the state panel and the attack animator, then calls BuildSkillButton for
 * each of the four positions. The helpers at the top create one child with one renderer, on the
 * layer and order passed in. Names matter as well as handles: the attack clips move the child
 * called Tu, and the state names from AttackController must match the list given to HeroEvents.
 */
#include "game/hero/HeroView.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/SkillC.h"
#include "game/hero/SkillTalkShow.h"
#include "game/views/StateShowC.h"

#include <string>

namespace {

constexpr const char* kSkillArchive = "AB/skill.tu:";
constexpr const char* kUiArchive = "AB/ui.tu:";
constexpr const char* kUnitLayer = "Units";
constexpr const char* kButtonLayer = "UI";
// Units rest at sorting-group order 9 (raised to 31 while a skill aims at them).
constexpr int kRestGroup = 9;

constexpr float kPortraitScale = 0.68f; // 256 px -> 1.74 units
constexpr float kButtonScale = 0.85f;   // 160 px -> 1.36 units
constexpr std::array<const char*, 4> kKeys = {"Q", "W", "E", "R"};
// Picture sets indexed by the card colour (Empty, Light, Wind, Water, Fire, Earth, Dark, Attack, All).
constexpr std::array<const char*, 9> kColourNames = {"Empty", "Light", "Wind",   "Water", "Fire",
                                                     "Earth", "Dark",  "Attack", "All"};

// The archive prefix already ends in its colon, so button/key.png becomes
// AB/skill.tu:button/key.png.
std::string SkillArt(const std::string& object) {
    return std::string(kSkillArchive) + object;
}

// An empty sprite name is accepted for pictures filled in later, such as the ring segments that
// SkillC::InsSkill sets.
hx::SpriteRenderer* AddSprite(hx::Entity& parent, const std::string& name, const std::string& sprite,
                              hx::Vec3 at, float scale, const char* layer, int order) {
    hx::Entity* e = parent.createChild(name);
    e->transform().setLocalPosition(at);
    e->transform().setLocalScale({scale, scale, 1});
    auto* spr = e->addComponent<hx::SpriteRenderer>();
    spr->spriteName = sprite;
    spr->sortingLayerName = layer;
    spr->sortingOrder = order;
    return spr;
}

// Text and colour are left at the renderer's defaults; a caller that needs either sets it on the
// returned renderer.
hx::TextRenderer* AddText(hx::Entity& parent, const std::string& name, hx::Vec3 at, int size,
                          hx::TextAlignment align, const char* layer, int order) {
    hx::Entity* e = parent.createChild(name);
    e->transform().setLocalPosition(at);
    auto* text = e->addComponent<hx::TextRenderer>();
    text->fontSize = size;
    text->style = hx::TextStyle::Bold;
    text->alignment = align;
    text->sortingLayerName = layer;
    text->sortingOrder = order;
    return text;
}

// One stat: its medallion and its number to the right, the panel object holding both.
void AddStat(hx::Entity& hero, const char* panel, const char* text, const char* icon, float y,
             hx::Handle<hx::Entity>& panelOut, hx::Handle<hx::Entity>& textOut) {
    // Both offsets are local: the panel sits 1.3 right of the portrait's centre and the number
    // 0.27 further, so with the hero at x -8.25 the number is anchored at -6.68.
    hx::Entity* p = hero.createChild(panel);
    p->transform().setLocalPosition({1.3f, y, 0});
    AddSprite(*p, "Icon", std::string(kUiArchive) + "icon/" + icon, {0, 0, 0}, 0.55f, kUnitLayer, 2);
    hx::TextRenderer* number =
        AddText(*p, text, {0.27f, -0.02f, 0}, 30, hx::TextAlignment::Left, kUnitLayer, 3);
    number->color = hx::Color::white();
    panelOut = p;
    textOut = number->entity();
}

// Yields the paths in the order of kColourNames, because SkillC uses a colour's enum value as the
// index. For the prefix ring_, entry 4 is button/ring_Fire.png. Reordering the names would show
// wrong colours without any error.
std::vector<std::string> ColourSet(const char* prefix) {
    std::vector<std::string> out;
    for (const char* name : kColourNames) {
        out.push_back(SkillArt(std::string("button/") + prefix + name + ".png"));
    }
    return out;
}

} // namespace

// Makes a new controller at each call. Idle holds the portrait at its origin; each attack state
// plays one clip on the child Tu and returns to Idle through a transition without conditions.
std::shared_ptr<const hx::AnimatorController> HeroView::AttackController() {
    auto ctl = std::make_shared<hx::AnimatorController>();
    ctl->name = "HeroAttack";
    ctl->defaultState = "Idle";
    hx::AnimationClip idle("Idle", 0.1f, true);
    idle.addPosition("Tu", 0, {0, 0, 0});
    ctl->addClip(idle);
    ctl->addState("Idle", "Idle");
    // A lunge toward the enemies' side (they stand to the right), lower for the back row; the hit lands
    // at the lunge's far point.
    for (int slot = 0; slot < 4; ++slot) {
        const std::string name = "Attack" + std::to_string(slot);
        // Slots 0 and 1 reach 0.9 right and 0.15 down, slots 2 and 3 reach 0.8 right and 0.35
        // down. These are offsets of Tu inside the hero object, so the collider and the stats stay
        // in place.
        const hx::Vec3 reach{slot < 2 ? 0.9f : 0.8f, slot < 2 ? -0.15f : -0.35f, 0};
        hx::AnimationClip clip(name, 0.4f);
        clip.addPosition("Tu", 0, {0, 0, 0});
        clip.addPosition("Tu", 0.2f, reach);
        clip.addPosition("Tu", 0.4f, {0, 0, 0});
        // The swell peaks at 0.68 * 1.08, about 0.73. The first and last keys equal the scale
        // Build gives the portrait; Idle has no scale key, so the clip itself must bring the size
        // back.
        clip.addScale("Tu", 0, {kPortraitScale, kPortraitScale, 1});
        clip.addScale("Tu", 0.2f, {kPortraitScale * 1.08f, kPortraitScale * 1.08f, 1});
        clip.addScale("Tu", 0.4f, {kPortraitScale, kPortraitScale, 1});
        // The event shares its time with the far key of the lunge; moving one without the other
        // would part the hit from the picture.
        clip.addEvent(0.2f, "AttackAnimation");
        ctl->addClip(clip);
        ctl->addState(name, name);
        ctl->addTransition(name, "Idle", {}, true);
    }
    return ctl;
}

// Returns the hero component with its view handles filled in. No skill is loaded yet: the buttons
// get their pictures and counters from SkillC::InsSkill.
HeroC* HeroView::Build(hx::Entity& parent) {
    hx::Entity* e = parent.createChild("HeroC");
    e->transform().setPosition(kHeroPos);
    e->addComponent<hx::SortingGroup>()->sortingOrder = kRestGroup;
    e->getComponent<hx::SortingGroup>()->sortingLayerName = kUnitLayer;
    e->addComponent<hx::BoxCollider>()->size = {1.74f, 1.74f};
    e->addComponent<hx::AudioSource>();
    auto* hero = e->addComponent<HeroC>();

    // Built hidden. The chain ends in setActive, so the handle is fetched by name afterwards.
    AddSprite(*e, "ChoiceThis", SkillArt("button/ready.png"), {0, 0, 0}, 1.2f, kUnitLayer, 0)
        ->entity()
        ->setActive(false);
    hero->ChoiceThis = e->findChild("ChoiceThis");
    // This name is the path the attack clips animate; renaming it here alone would leave the
    // portrait still during an attack.
    hero->Tu = AddSprite(*e, "Tu", "", {0, 0, 0}, kPortraitScale, kUnitLayer, 1)->entity();
    // The four rows are 0.45 apart and spread evenly about the portrait's centre, from 0.68 down
    // to -0.67.
    AddStat(*e, "Health", "HealthText", "stat_health.png", 0.68f, hero->Health, hero->HealthText);
    AddStat(*e, "Attack", "AttackText", "stat_attack.png", 0.23f, hero->Attack, hero->AttackText);
    AddStat(*e, "Magic", "MagicText", "stat_magic.png", -0.22f, hero->Magic, hero->MagicText);
    AddStat(*e, "Sheild", "SheildText", "stat_shield.png", -0.67f, hero->Sheild, hero->SheildText);

    // The hover panel with the hero's states, its top left corner right of the stats. It is not under
    // the hero object, whose canvas order follows the attack.
    if (StateShowC* panel = StateShowC::CreateWorld(&parent, 60)) {
        hero->StateShowC = panel;
        if (hx::Entity* root = panel->entity()->parent()) {
            root->transform().setPosition(kHeroPos + hx::Vec3{2.1f, 0.85f, 0});
        }
    }

    auto* animator = e->addComponent<hx::Animator>();
    animator->setController(AttackController());
    auto* events = e->addComponent<HeroEvents>();
    // Entry n must name the state that AttackController makes for target slot n.
    events->AttackAn = {"Attack0", "Attack1", "Attack2", "Attack3"};
    events->AttackAu = hx::AudioClip::load(std::string(kUiArchive) + "sound/hit.wav");
    hero->HeroEvents = events;

    // The buttons hang under the parent, not the hero object, so the hero's sorting group does not
    // cover them; the hero reaches them through SkillCs.
    for (int i = 0; i < 4; ++i) {
        hero->SkillCs[static_cast<std::size_t>(i)] = BuildSkillButton(parent, i);
    }
    return hero;
}

// The position indexes the place and key tables without a check, so it must be 0 to 3.
SkillC* HeroView::BuildSkillButton(hx::Entity& parent, int pos) {
    hx::Entity* b = parent.createChild("SkillC" + std::to_string(pos));
    b->transform().setPosition(kSkillPos[static_cast<std::size_t>(pos)]);
    auto* group = b->addComponent<hx::SortingGroup>();
    group->sortingLayerName = kButtonLayer;
    group->sortingOrder = kRestGroup;
    // The hit area equals the drawn frame, so a change of kButtonScale needs a matching change
    // here.
    b->addComponent<hx::BoxCollider>()->size = {1.36f, 1.36f};
    auto* skill = b->addComponent<SkillC>();
    b->addComponent<SkillTalkShow>();
    skill->Posnumber = pos;

    // Frame under the ring, the ring's three segments (1 and 2 cut by the masks), the icon on top.
    skill->Button =
        AddSprite(*b, "Button", SkillArt("button/frame_charging.png"), {}, kButtonScale, kButtonLayer, 0)
            ->entity();
    // Power3 lies lowest and is not masked. Power1 and Power2 are drawn over it and cut to their
    // share, so what they leave uncovered shows the third colour.
    skill->Power3 = AddSprite(*b, "Power3", "", {}, kButtonScale, kButtonLayer, 1)->entity();
    hx::SpriteRenderer* seg1 = AddSprite(*b, "Power1", "", {}, kButtonScale, kButtonLayer, 2);
    hx::SpriteRenderer* seg2 = AddSprite(*b, "Power2", "", {}, kButtonScale, kButtonLayer, 3);
    seg1->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    seg2->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    skill->Power1 = seg1->entity();
    skill->Power2 = seg2->entity();
    for (int m = 0; m < 2; ++m) {
        hx::Entity* maskObject = b->createChild(m == 0 ? "mask1" : "mask2");
        maskObject->transform().setLocalScale({kButtonScale, kButtonScale, 1});
        auto* mask = maskObject->addComponent<hx::SpriteMask>();
        mask->customRange = true;
        mask->backSortingLayer = mask->frontSortingLayer = kButtonLayer;
        // Each mask's range is narrowed to one order: 2 for mask1, which is Power1's, and 3 for
        // mask2, which is Power2's. With a wider range a segment would also show through the
        // other's mask.
        mask->backSortingOrder = mask->frontSortingOrder = 2 + m;
        (m == 0 ? skill->mask1 : skill->mask2) = maskObject;
    }
    skill->tu = AddSprite(*b, "tu", "", {}, 0.62f, kButtonLayer, 4)->entity();
    skill->DiReady =
        AddSprite(*b, "DiReady", SkillArt("button/ready.png"), {}, 0.8f, kButtonLayer, 5)->entity();
    skill->DiReady->setActive(false);

    // The charge or cooldown badge at the lower right, its number on it.
    for (int k = 0; k < 2; ++k) {
        // Both badges share one place and start hidden; InsSkill shows the one whose counter the
        // skill's row sets.
        hx::SpriteRenderer* badge =
            AddSprite(*b, k == 0 ? "Power" : "Cold",
                      SkillArt(k == 0 ? "button/badge_power.png" : "button/badge_cold.png"), {0.5f, -0.5f, 0},
                      0.8f, kButtonLayer, 7);
        hx::TextRenderer* number = AddText(*b, k == 0 ? "PowerText" : "ColdText", {0.5f, -0.52f, 0}, 30,
                                           hx::TextAlignment::Center, kButtonLayer, 8);
        (k == 0 ? skill->Power : skill->Cold) = badge->entity();
        (k == 0 ? skill->PowerText : skill->ColdText) = number->entity();
        badge->entity()->setActive(false);
        number->entity()->setActive(false);
    }
    // Combo pips in a row under the button.
    for (int k = 0; k < 3; ++k) {
        // The pips stand at x -0.36, 0 and 0.36. InsSkill shows as many as the combo has steps.
        hx::SpriteRenderer* pip =
            AddSprite(*b, "Combo" + std::to_string(k + 1), "",
                      {-0.36f + 0.36f * static_cast<float>(k), -0.82f, 0}, 0.8f, kButtonLayer, 6);
        (k == 0 ? skill->Combo1 : k == 1 ? skill->Combo2 : skill->Combo3) = pip->entity();
        pip->entity()->setActive(false);
    }
    // The key hint at the upper left, shown when the "ShowKey" setting is on.
    hx::SpriteRenderer* key =
        AddSprite(*b, "KeyDi", SkillArt("button/key.png"), {-0.55f, 0.55f, 0}, 0.8f, kButtonLayer, 7);
    hx::TextRenderer* keyText =
        AddText(*b, "KeyText", {-0.55f, 0.53f, 0}, 26, hx::TextAlignment::Center, kButtonLayer, 8);
    keyText->text = kKeys[static_cast<std::size_t>(pos)];
    keyText->color = {0.24f, 0.15f, 0.07f, 1};
    skill->KeyDi = key->entity();
    skill->KeyText = keyText->entity();
    key->entity()->setActive(false);
    keyText->entity()->setActive(false);

    // InsSkill picks these by index: 0 and 1 for a two-colour ring, 2 and 3 for three colours, 4
    // in both masks for a single colour.
    skill->Mask = {SkillArt("button/mask_half_a.png"), SkillArt("button/mask_half_b.png"),
                   SkillArt("button/mask_third_a.png"), SkillArt("button/mask_third_b.png"),
                   SkillArt("button/mask_full.png")};
    // Index 0 is the frame while charging, index 1 the frame once the charge is complete.
    skill->Di = {SkillArt("button/frame_charging.png"), SkillArt("button/frame_full.png")};
    skill->PowerColor = ColourSet("ring_");
    skill->ComboDark = ColourSet("combo_dark_");
    skill->ComboLight = ColourSet("combo_light_");
    return skill;
}

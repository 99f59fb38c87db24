/*
 * Builds the object tree of a minion slot, stores its parts in the slot's MinionC and MinionSkill,
 * and later updates and animates them. Build has to run first, because the other functions work on
 * the pointers it stores or look children up by name. The controller is not made there: its attack
 * clips need the world positions of the other slots, so BindController collects those and passes
 * them to Controller. Child names tie the steps together: clip paths such as "Body/Tu" and lookups
 * such as "Body/Name" must match the names given in Build.
 */
#include "game/minions/MinionSlotView.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/GameFightC.h"
#include "game/battle/HoverPanel.h"
#include "game/battle/SortingC.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachGoC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/StateMarkers.h"
#include "game/minions/UnitSlotParts.h"
#include "game/views/CardC.h"
#include "game/views/CardPortrait.h"
#include "game/views/StateShowC.h"

#include <algorithm>
#include <cmath>

namespace {

using Colour = ::CardDateBase::ColourType;
using UnitSlotParts::Badge;
using UnitSlotParts::Lunge;
using UnitSlotParts::Sprite;
using UnitSlotParts::Text;
using UnitSlotParts::Toward;

constexpr const char* kArchive = "AB/cardtu.tu:";
constexpr const char* kUi = "AB/ui.tu:";

// Joins archive and object into one resource name: "charge_face.png" becomes
// "AB/cardtu.tu:charge_face.png".
std::string Art(const std::string& object) {
    return kArchive + object;
}

// Colour names of the pictures, by CardDateBase::ColourType.
constexpr std::array<const char*, 9> kColourNames = {"empty", "light", "wind",  "water", "fire",
                                                     "earth", "dark",  "sword", "all"};

// Index 0 stays an empty string so that the list can be indexed by colour value: for "pip_on_",
// entry 1 is the light picture and entry 8 the one for all.
std::vector<std::string> ByColour(const std::string& prefix) {
    std::vector<std::string> out;
    for (const char* c : kColourNames) {
        out.push_back(std::string(c) == "empty" ? std::string() : Art(prefix + c + ".png"));
    }
    return out;
}

// The charge badge: a face over up to three colour segments, two of them cut by their masks.
void ChargeBadge(MinionC& m, hx::Entity& body) {
    hx::Entity* power = body.createChild("Power");
    power->transform().setLocalPosition({0, 1.02f, 0});
    m.Power = power;
    // Drawn in layers from 24 up: three segments, then the face at 27 and the number at 28. Power1
    // has no mask, so it shows in full wherever the segments above it are cut away.
    m.Power1 = Sprite(*power, "Power1", {}, 0.5f, "", 24);
    m.Power2 = Sprite(*power, "Power2", {}, 0.5f, "", 25);
    m.Power3 = Sprite(*power, "Power3", {}, 0.5f, "", 26);
    m.Power2->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    m.Power3->maskInteraction = hx::MaskInteraction::VisibleInsideMask;
    auto mask = [&](const char* name, int order) {
        hx::Entity* e = power->createChild(name);
        e->transform().setLocalScale({0.5f, 0.5f, 1});
        auto* mk = e->addComponent<hx::SpriteMask>();
        mk->customRange = true;
        mk->backSortingLayer = "Units";
        mk->frontSortingLayer = "Units";
        // Back and front get the same order, which ties a mask to one segment: 25 is Power2 and 26
        // is Power3. Changing a segment's order without its mask's would break the cut.
        mk->backSortingOrder = order;
        mk->frontSortingOrder = order;
        return mk;
    };
    m.mask1 = mask("mask1", 25);
    m.mask2 = mask("mask2", 26);
    m.Button = Sprite(*power, "Button", {}, 0.5f, "", 27);
    m.PowerText = Text(*power, "PowerText", {0, -0.02f, 0}, 30, 28);
}

} // namespace

namespace MinionSlotView {

// Build stores these names in the skill's lists and Controller names its states with them. Both
// must use this function, so that the stored name finds its state.
std::string FreeAttackState(int enemySlot) {
    return "FreeAttack" + std::to_string(enemySlot);
}

std::string FreeAttackMinionState(int minionSlot) {
    return "FreeAttackMinion" + std::to_string(minionSlot);
}

MinionC* Build(hx::Entity& slot, int PosNumber) {
    auto* group = slot.addComponent<hx::SortingGroup>();
    group->sortingLayerName = "Units";
    group->sortingOrder = 9;
    // A collider the scene already put on the slot is kept, with its own size.
    if (!slot.getComponent<hx::BoxCollider>()) {
        slot.addComponent<hx::BoxCollider>()->size = {kWidth, kHeight};
    }
    slot.addComponent<hx::AudioSource>();
    TeachGoC::Mark(slot, {{10 + PosNumber, 0}}); // the page that asks for a card in this slot
    auto* m = slot.addComponent<MinionC>();
    auto* skill = slot.addComponent<MinionSkill>();
    // The two components point at each other. MinionSkill's update and click handling return early
    // while its MinionC is unset.
    m->MinionSkill = skill;
    skill->MinionC = m;
    m->PosNumber = PosNumber;
    // Left without a controller on purpose: BindController adds one once the slots stand in place,
    // and skips an animator that already has one.
    slot.addComponent<hx::Animator>();

    hx::Entity* body = slot.createChild("Body");
    m->ChoiceThis = Sprite(*body, "ChoiceThis", {}, 1, Art("minion_target.png"), 0)->entity();
    m->Choice = Sprite(*body, "Choice", {}, 1, Art("minion_ready.png"), 1)->entity();
    // Hidden because a new slot is empty. No field keeps it; ShowPicture finds it again by its
    // name under the body.
    Sprite(*body, "Frame", {}, 1, Art("minion_frame.png"), 2)->entity()->setActive(false);
    m->Tu = Sprite(*body, "Tu", {}, 1, Art("minion_empty.png"), 3);
    // Not stored in MinionC either: ShowName reaches it through the path "Body/Name".
    Text(*body, "Name", {0, -0.58f, 0}, 22, 4)->color = {1, 0.93f, 0.78f, 1};
    m->FixGo = Sprite(*body, "FixGo", {-0.64f, 0.3f, 0}, 0.5f, Art("minion_fix.png"), 20)->entity();
    Badge(*body, "Attack", "AttackText", {-0.64f, -0.88f, 0}, "icon/stat_attack.png", m->Attack,
          m->AttackText);
    Badge(*body, "Health", "HealthText", {0.64f, -0.88f, 0}, "icon/stat_health.png", m->Health,
          m->HealthText);
    Badge(*body, "Magic", "MagicText", {-0.64f, 0.86f, 0}, "icon/stat_magic.png", m->Magic, m->MagicText);
    Badge(*body, "Sheild", "SheildText", {0.64f, 0.86f, 0}, "icon/stat_shield.png", m->Sheild, m->SheildText);
    ChargeBadge(*m, *body);
    // The combo pips sit on the picture's foot, just above the name: big enough to tell their colours
    // apart at 1280x720, a light outline on the dark frame; a colour still to match is a ring, a matched
    // one a filled, glowing hex.
    m->Combo1 = Sprite(*body, "Combo1", {-0.32f, -0.27f, 0}, 0.8f, "", 20);
    m->Combo2 = Sprite(*body, "Combo2", {0, -0.27f, 0}, 0.8f, "", 20);
    m->Combo3 = Sprite(*body, "Combo3", {0.32f, -0.27f, 0}, 0.8f, "", 20);
    // Order 31 puts the warning, which says that this lane has no enemy, above the death icon at
    // 30.
    m->NoLaneTarget = Text(*body, "NoLaneTarget", {0, 0.5f, 0}, 20, 31);
    m->NoLaneTarget->text = "本路没有敌人";
    m->NoLaneTarget->color = {1, 0.62f, 0.5f, 1};
    m->NoLaneTarget->outlineWidth = 3;
    m->NoLaneTarget->outlineColor = {0.08f, 0.05f, 0.08f, 1};
    m->NoLaneTarget->entity()->setActive(false);
    m->DieIcon = Sprite(*body, "DieIcon", {0, 0.2f, 0}, 0.8f, Art("minion_die.png"), 30);
    {
        // The icon has an animator of its own, so it can pulse whatever state the slot's animator
        // is in. The empty path addresses the icon itself, and the equal first and last keys let
        // the loop run without a jump.
        auto* pulse = m->DieIcon->entity()->addComponent<hx::Animator>();
        hx::AnimatorController c;
        hx::AnimationClip clip("DiePulse", 0.8f, true);
        clip.addScale("", 0, {0.8f, 0.8f, 1});
        clip.addScale("", 0.4f, {0.95f, 0.95f, 1});
        clip.addScale("", 0.8f, {0.8f, 0.8f, 1});
        c.addClip(clip);
        c.addState("Pulse", "DiePulse");
        pulse->setController(std::make_shared<const hx::AnimatorController>(std::move(c)));
    }
    hx::SpriteRenderer* key = Sprite(*body, "KeyDi", {0.64f, 0.3f, 0}, 0.45f, Art("minion_key.png"), 20);
    m->KeyDi = key->entity();
    m->KeyText = Text(*key->entity(), "KeyText", {0, -0.02f, 0}, 56, 21);
    // The number has to follow kKeyOfSlot in MinionSkillFrame.cpp; a change to one needs the same
    // change in the other.
    m->KeyText->text = std::to_string(4 - PosNumber); // "Skill04" fires slot 0 ... "Skill01" slot 3
    m->KeyDi->setActive(false);

    m->Mask = {Art("charge_mask_half.png"), Art("charge_mask_none.png"), Art("charge_mask_two_thirds.png"),
               Art("charge_mask_third.png"), Art("charge_mask_none.png")};
    m->Di = {Art("charge_face.png"), Art("charge_face_ready.png")};
    m->PowerColor = ByColour("charge_");
    m->ComboDark = ByColour("pip_off_");
    m->ComboLight = ByColour("pip_on_");

    skill->AttackFrontAn = kAttackFront;
    skill->AttackBackAn = kAttackBack;
    // Filled in slot order, so entry i is the state that lunges at enemy or minion slot i.
    for (int i = 0; i < 4; ++i) {
        skill->MFA.push_back(FreeAttackState(i));
        skill->MFAM.push_back(FreeAttackMinionState(i));
    }
    skill->AttackAu = hx::AudioClip::load(std::string(kUi) + "sound/hit.wav");

    // The hover panel and the card preview stand right of the slot, over the field.
    if (StateShowC* panel = StateShowC::CreateWorld(&slot, 60)) {
        m->StateShowC = panel;
        // The panel's parent is moved rather than the panel, so the offset of half the slot's
        // width plus 0.25 applies to the whole canvas.
        if (hx::Entity* root = panel->entity()->parent()) {
            root->transform().setLocalPosition({kWidth * 0.5f + 0.25f, kHeight * 0.5f, 0});
        }
    }
    if (CardC* preview = CardC::Create(&slot)) {
        m->CardC = preview;
        preview->entity()->transform().setLocalPosition({kWidth * 0.5f + 1.5f, -0.3f, 0});
        UnitSlotParts::PreviewInFront(*preview->entity());
        preview->entity()->setActive(false);
    }

    m->ChoiceThis->setActive(false);
    m->Choice->setActive(false);
    return m;
}

std::string Picture(const ::CardDateBase::Card& card) {
    if (card.Number == 0) {
        return Art("minion_empty.png");
    }
    return CardPortrait::Of(card);
}

void ShowPicture(MinionC& slot) {
    if (!slot.Tu) {
        return;
    }
    // One renderer serves both the portrait and the empty frame, so position and scale are set in
    // either case. Otherwise a slot whose card has gone would keep the portrait's smaller size and
    // raised place.
    slot.Tu->spriteName = Picture(slot.TheCard);
    const bool empty = slot.TheCard.Number == 0;
    // A portrait (216 x 160) fills the frame's window above the name bar; the empty slot is a frame.
    constexpr float kPortraitScale = 0.62f;
    constexpr float kPortraitRaise = 0.14f;
    hx::Transform& t = slot.Tu->entity()->transform();
    t.setLocalPosition({0, empty ? 0 : kPortraitRaise, 0});
    t.setLocalScale(empty ? hx::Vec3{1, 1, 1} : hx::Vec3{kPortraitScale, kPortraitScale, 1});
    if (hx::Entity* body = slot.Tu->entity()->parent()) {
        if (hx::Entity* frame = body->findChild("Frame")) {
            frame->setActive(!empty);
        }
    }
}

void ShowPanel(MinionC& slot, bool shown) {
    if (!slot.StateShowC) {
        return;
    }
    // The panel sits on a world canvas of its own, a child of the slot: that canvas shows and hides.
    hx::Entity* panel = slot.StateShowC->entity();
    // If the panel hangs directly under the slot, its parent is the slot itself, and switching
    // that off would hide the whole minion. In that case the panel is its own root.
    hx::Entity* root = panel->parent() && panel->parent() != slot.entity() ? panel->parent() : panel;
    // Both are switched, since an active panel under an inactive canvas would still not be seen.
    root->setActive(shown);
    panel->setActive(shown);
}

void PlacePanel(MinionC& slot) {
    // A hidden panel is not moved, so ShowPanel has to come before this call.
    if (!slot.StateShowC || !slot.StateShowC->entity()->activeInHierarchy()) {
        return;
    }
    hx::Entity* panel = slot.StateShowC->entity();
    hx::Entity* root = panel->parent() && panel->parent() != slot.entity() ? panel->parent() : panel;
    // The sides are listed with right first, then left, then below. The preview is handed over as
    // well, or null when the slot has none.
    HoverPanel::Place(*slot.entity(), *root, *panel, slot.CardC ? slot.CardC->entity() : nullptr,
                      {PanelPlacement::Side::Right, PanelPlacement::Side::Left, PanelPlacement::Side::Below});
}

void ShowName(MinionC& slot) {
    hx::Entity* name = slot.entity()->findChild("Body/Name");
    if (auto* text = name ? name->getComponent<hx::TextRenderer>() : nullptr) {
        text->text = slot.TheCard.Number == 0 ? std::string() : slot.TheCard.Name;
        // The name box holds five characters at the full size; longer names get smaller.
        std::size_t glyphs = 0;
        // Counts characters, not bytes: in UTF-8 the continuation bytes have the form 10xxxxxx and
        // are skipped, so two Chinese characters of three bytes each count as 2.
        for (unsigned char c : text->text) {
            glyphs += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        // 110 is five characters at size 22, so longer names keep about the same width: 6
        // characters give 18, 8 give 13, and 10 would give 11 but stop at the minimum of 12. An
        // empty name takes the first branch, so there is no division by zero.
        text->fontSize = glyphs <= 5 ? 22 : std::max(12, static_cast<int>(110 / glyphs));
    }
}

void LayoutMarkers(MinionC& slot) {
    // Above the card on the upper row, clear of its top badge while the card levitates; below it on the
    // lower row, where above is the narrow gap under the upper card and the row would cover the card's
    // own top badge.
    if (MarkersBelow(slot.PosNumber)) {
        // The start lies below the slot's lower edge at -1.1, and the negative y step leads
        // further away from the card.
        StateMarkers::Layout(slot.statesEff, {-0.62f, -1.45f, 0}, {0.41f, -0.41f}, 4);
    } else {
        // The slot's upper edge is at 1.1 and levitation lifts the body by up to 0.3, so a start
        // at 1.75 leaves room above 1.4.
        StateMarkers::Layout(slot.statesEff, {-0.62f, 1.75f, 0}, {0.41f, 0.41f}, 4);
    }
    if (slot.MarkGo) {
        slot.MarkGo->transform().setLocalPosition({0.86f, 0.3f, 0});
    }
}

std::shared_ptr<const hx::AnimatorController> Controller(int self, hx::Vec3 from, float scale,
                                                         const std::array<hx::Vec3, 4>& enemies,
                                                         const std::array<hx::Vec3, 4>& minions) {
    hx::AnimatorController c;
    c.name = "MinionSlot";
    c.defaultState = kIdle;
    c.addParameter("IsLevitating", false);

    hx::AnimationClip idle("MinionIdle", 1.0f, true);
    // Idle has keys for the body's rest position and scale so that it undoes what another clip
    // left there, such as the lift of the levitation.
    idle.addPosition("Body", 0, {});
    idle.addScale("Body", 0, {1, 1, 1});
    c.addClip(idle);
    // The 9 is the sorting order Build gives the slot's group. The attack states below use the
    // higher pair 21 and 20.
    c.addState(kIdle, idle.name).factories.push_back(SortingC::Make(10, 9));

    hx::AnimationClip levitate("MinionLevitate", 1.6f, true);
    // The loop swings between 0.18 and 0.3 and ends on its first value, so it repeats without a
    // jump and never touches the rest height.
    levitate.addPosition("Body", 0, {0, 0.18f, 0});
    levitate.addPosition("Body", 0.8f, {0, 0.3f, 0});
    levitate.addPosition("Body", 1.6f, {0, 0.18f, 0});
    c.addClip(levitate);
    c.addState(kLevitate, levitate.name).factories.push_back(SortingC::Make(10, 9));

    // Slots 0 and 2 share lane 0, slots 1 and 3 lane 1. Slot 3 therefore has enemy 1 in front and
    // enemy 3 behind. A negative slot number is treated as lane 0, which keeps the array index
    // valid.
    const int lane = self < 0 ? 0 : self % 2;
    // Adds clip, state and way back in one go. The return to Idle has no condition, so nobody has
    // to reset a parameter after an attack.
    auto attack = [&](const std::string& state, hx::Vec3 target, const char* hit) {
        hx::AnimationClip clip = Lunge("Minion" + state, Toward(from, target, scale), hit);
        c.addClip(clip);
        c.addState(state, clip.name).factories.push_back(SortingC::Make(21, 20));
        c.addTransition(state, kIdle, {}, true);
    };
    attack(kAttackFront, enemies[static_cast<std::size_t>(lane)], "AttackAnimation");
    attack(kAttackBack, enemies[static_cast<std::size_t>(lane + 2)], "AttackAnimation");
    // The hit name differs by kind of attack: lane attacks pass "AttackAnimation", free attacks on
    // enemies "SkillAnimation", and those on minions "AttackMinionAnimation".
    for (int i = 0; i < 4; ++i) {
        attack(FreeAttackState(i), enemies[static_cast<std::size_t>(i)], "SkillAnimation");
        attack(FreeAttackMinionState(i), minions[static_cast<std::size_t>(i)], "AttackMinionAnimation");
    }

    // A shake that dies down, from 0.12 over -0.1 to 0.05. The last keys bring back the origin and
    // plain white; the colour matters most, because Idle has no key for it and a tint would stay.
    hx::AnimationClip hurt("MinionHurt", 0.3f);
    hurt.addPosition("Body", 0, {});
    hurt.addPosition("Body", 0.06f, {0.12f, 0, 0});
    hurt.addPosition("Body", 0.12f, {-0.1f, 0, 0});
    hurt.addPosition("Body", 0.2f, {0.05f, 0, 0});
    hurt.addPosition("Body", 0.3f, {});
    hurt.addColor("Body/Tu", 0, {1, 0.45f, 0.45f, 1});
    hurt.addColor("Body/Tu", 0.3f, hx::Color::white());
    c.addClip(hurt);
    c.addState(kHurt, hurt.name);
    c.addTransition(kHurt, kIdle, {}, true);

    // The slot that a card has just died out of: the empty frame comes back in from a dark flash.
    hx::AnimationClip death("MinionDeath", 0.5f);
    death.addScale("Body", 0, {0.7f, 0.7f, 1});
    death.addScale("Body", 0.5f, {1, 1, 1});
    death.addColor("Body/Tu", 0, {0.35f, 0.1f, 0.1f, 1});
    death.addColor("Body/Tu", 0.5f, hx::Color::white());
    c.addClip(death);
    c.addState(kDeath, death.name);
    c.addTransition(kDeath, kIdle, {}, true);

    // Starting from any state saves an edge per state: a slot that drops back to Idle after a hit
    // while IsLevitating is still set rises again.
    c.addTransition(std::string(hx::AnimatorController::kAnyState), kLevitate, {{"IsLevitating", true}});
    c.addTransition(kLevitate, kIdle, {{"IsLevitating", false}});
    return std::make_shared<const hx::AnimatorController>(std::move(c));
}

void BindController(MinionC& slot) {
    // A slot that came with a controller of its own keeps it.
    auto* animator = slot.entity()->getComponent<hx::Animator>();
    // This also makes a second call do nothing, so the attack clips keep the targets of the first
    // call even if slots move afterwards.
    if (!animator || animator->controller()) {
        return;
    }
    const hx::Vec3 from = slot.entity()->transform().position();
    std::array<hx::Vec3, 4> enemies{};
    std::array<hx::Vec3, 4> minions{};
    const GameFightC* fight = GameFightC::Ins();
    // Every target gets a fallback first, and a slot present in the fight then replaces it. Since
    // i / 2 is a whole-number division, enemies 0 and 1 default to 4.0 to the right and enemies 2
    // and 3 to 5.9; minions default to this slot's own place.
    for (std::size_t i = 0; i < 4; ++i) {
        // Without a fight the targets stand where the battle puts them by default: enemies to the right.
        enemies[i] = from + hx::Vec3{4.0f + 1.9f * static_cast<float>(i / 2), 0, 0};
        minions[i] = from;
        if (fight && fight->Enemys[i]) {
            enemies[i] = fight->Enemys[i]->entity()->transform().position();
        }
        if (fight && fight->Minions[i]) {
            minions[i] = fight->Minions[i]->entity()->transform().position();
        }
    }
    // The absolute value keeps a slot mirrored by a negative x scale from passing a negative scale
    // to the lunge distance.
    const float scale = std::abs(slot.entity()->transform().lossyScale().x);
    animator->setController(Controller(slot.PosNumber, from, scale, enemies, minions));
}

} // namespace MinionSlotView

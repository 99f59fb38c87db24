/*
 * Builds the visible side of an enemy slot and its animations, and places its hover panel and card
 * preview. Build creates the objects, stores them in the EnemyC's fields and hides those that
 * depend on an enemy being present. BindController comes later, when the units stand in their
 * places, because it turns their positions into attack clips through Controller. The state names
 * are shared: Build writes into the EnemyC the same names that Controller gives its states.
 * PlaceHover can be repeated whenever the panel's width or the view changes.
 */
#include "game/enemies/EnemySlotView.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameFightC.h"
#include "game/battle/HoverPanel.h"
#include "game/battle/SortingC.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/minions/MinionC.h"
#include "game/minions/UnitSlotParts.h"
#include "game/views/CardC.h"
#include "game/views/StateShowC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kArt = "AB/cardtu.tu:enemy/";
constexpr const char* kUi = "AB/ui.tu:";

std::string Art(const std::string& object) {
    return kArt + object;
}

using UnitSlotParts::Badge;
using UnitSlotParts::Lunge;
using UnitSlotParts::Sprite;
using UnitSlotParts::Text;
using UnitSlotParts::Toward;

} // namespace

namespace EnemySlotView {

// Build and Controller both get the name from here, so the stored name and the animator state
// cannot drift apart. Slot 2 gives "FreeAttack2".
std::string FreeAttackState(int minionSlot) {
    return "FreeAttack" + std::to_string(minionSlot);
}

std::string FreeAttackEnemyState(int enemySlot) {
    return "FreeAttackEnemy" + std::to_string(enemySlot);
}

// Leaves the slot's own Animator without a controller, which BindController looks for before it
// binds one. The returned EnemyC is a component of the slot.
EnemyC* Build(hx::Entity& slot, int PosNumber) {
    auto* group = slot.addComponent<hx::SortingGroup>();
    group->sortingLayerName = "Units";
    group->sortingOrder = 9;
    slot.addComponent<hx::BoxCollider>()->size = {kWidth, kHeight};
    slot.addComponent<hx::AudioSource>();
    slot.addComponent<hx::Animator>();
    auto* e = slot.addComponent<EnemyC>();
    e->PosNumber = PosNumber;

    hx::Entity* body = slot.createChild("Body");
    e->Choice = Sprite(*body, "Choice", {}, 1, Art("choice.png"), 0)->entity();
    Sprite(*body, "Frame", {}, 1, Art("frame.png"), 1);
    e->Tu = Sprite(*body, "Tu", {0, 0.12f, 0}, 0.96f, "", 2);
    e->BadassDi = Sprite(*body, "BadassDi", {}, 1, Art("elite.png"), 3)->entity();
    e->Name = Text(*body, "Name", {0, -0.66f, 0}, 22, 4);
    e->Name->color = {1, 0.93f, 0.78f, 1};
    Badge(*body, "Attack", "AttackText", {-0.66f, -0.9f, 0}, "icon/stat_attack.png", e->Attack,
          e->AttackText);
    Badge(*body, "Health", "HealthText", {0.66f, -0.9f, 0}, "icon/stat_health.png", e->Health, e->HealthText);
    Badge(*body, "Magic", "MagicText", {-0.66f, 0.9f, 0}, "icon/stat_magic.png", e->Magic, e->MagicText);
    Badge(*body, "Sheild", "SheildText", {0.66f, 0.9f, 0}, "icon/stat_shield.png", e->Sheild, e->SheildText);
    e->AttackType = Sprite(*body, "AttackType", {-0.7f, -0.28f, 0}, 0.5f, "", 20);
    e->Specially = Sprite(*body, "Specially", {0.7f, -0.28f, 0}, 0.5f, Art("passive.png"), 20)->entity();

    // Above the frame: the count-down and the next action.
    hx::SpriteRenderer* cold = Sprite(*body, "Cold", {-0.3f, 1.42f, 0}, 0.72f, Art("cold.png"), 20);
    e->Cold = cold->entity();
    e->ColdText = Text(*body, "ColdText", {-0.3f, 1.4f, 0}, 32, 22);
    e->ColdText->color = {1, 0.9f, 0.6f, 1};
    e->Action = Sprite(*body, "Action", {0.34f, 1.42f, 0}, 0.72f, "", 20);
    {
        // The ready look: the icon pulses.
        auto* pulse = e->Action->entity()->addComponent<hx::Animator>();
        hx::AnimatorController c;
        // The loop starts and ends at 0.72, the scale the Action icon was created with, and peaks
        // at 0.86 halfway. Changing the icon's scale means changing these keys too.
        hx::AnimationClip clip("ActionPulse", 0.9f, true);
        clip.addScale("", 0, {0.72f, 0.72f, 1});
        clip.addScale("", 0.45f, {0.86f, 0.86f, 1});
        clip.addScale("", 0.9f, {0.72f, 0.72f, 1});
        c.addClip(clip);
        c.addState("Pulse", "ActionPulse");
        pulse->setController(std::make_shared<const hx::AnimatorController>(std::move(c)));
        // Off from the start, so the icon rests until the animator is enabled.
        pulse->setEnabled(false);
    }
    // A picture's place in this list is its index in AttackTypes, from Normal at 0 to Boom at 4.
    // Reordering the names changes which picture an index finds, and the same holds for
    // ActionTypes below.
    for (const char* kind : {"Normal", "Through", "Sweep", "Bow", "Boom"}) {
        e->AttackTypes.push_back(Art(std::string("attack_") + kind + ".png"));
    }
    for (const char* action : {"Attack", "Heavy", "Defence", "Spell", "Random"}) {
        e->ActionTypes.push_back(Art(std::string("action_") + action + ".png"));
    }

    // The hover parts are placed when they open (PlaceHover), on whichever side of the slot has room.
    if (StateShowC* panel = StateShowC::CreateWorld(&slot, 60)) {
        e->StateShowC = panel;
    }
    // The preview is stored before PlaceHover runs, since that function reads it, and the panel,
    // from the slot. If none could be created, the field stays unset and PlaceHover skips it.
    if (CardC* preview = CardC::Create(&slot)) {
        e->CardC = preview;
        UnitSlotParts::PreviewInFront(*preview->entity());
        preview->entity()->setActive(false);
    }
    PlaceHover(*e);

    // These must equal the state names that Controller registers for the lunges.
    e->AttackHeroAn = kAttackHero;
    e->AttackFrontAn = kAttackFront;
    e->AttackBackAn = kAttackBack;
    for (int i = 0; i < 4; ++i) {
        e->EFA[static_cast<std::size_t>(i)] = FreeAttackState(i);
        e->EFAE[static_cast<std::size_t>(i)] = FreeAttackEnemyState(i);
    }
    e->AttackAu = std::string(kUi) + "sound/hit.wav";
    e->HeavyAu = std::string(kUi) + "sound/hit.wav";
    e->ThisAu = e->AttackAu;

    // Two loops are needed because these fields hold entities, while the next group holds
    // components whose entity has to be switched. Frame and Tu are in neither list and stay
    // active.
    for (const auto& hidden :
         {e->Choice, e->BadassDi, e->Specially, e->Cold, e->Magic, e->Sheild, e->Health, e->Attack}) {
        hidden->setActive(false);
    }
    for (hx::Component* c : std::initializer_list<hx::Component*>{
             e->Name.get(), e->MagicText.get(), e->SheildText.get(), e->HealthText.get(), e->AttackText.get(),
             e->ColdText.get(), e->Action.get(), e->AttackType.get()}) {
        c->entity()->setActive(false);
    }
    return e;
}

void PlaceHover(EnemyC& slot) {
    constexpr float kPreviewWidth = 2.56f;
    constexpr float kGap = 0.15f;
    // The panel as wide as its rows made it (both columns before it is first filled).
    float panelWidth = (2 * StateShowC::kRowWidth + 8) / 100.0f;
    if (slot.StateShowC) {
        // A width of 0 means the panel has not been laid out, so the two-column estimate stays.
        // Otherwise the scale turns the rect's width into world units, and abs keeps it positive
        // on a mirrored slot.
        if (const auto* rt = slot.StateShowC->getComponent<hx::ui::RectTransform>(); rt && rt->rect().w > 0) {
            panelWidth = rt->rect().w * std::abs(slot.StateShowC->entity()->transform().lossyScale().x);
        }
    }
    const hx::Vec3 at = slot.entity()->transform().position();
    // Used when there is no main camera or it is not orthographic.
    float halfView = 9.6f;
    if (const hx::Camera* camera = hx::Camera::main(); camera && camera->orthographic) {
        halfView = camera->orthographicSize * camera->aspect();
    }
    const float cameraX = hx::Camera::main() ? hx::Camera::main()->transform().position().x : 0;
    const float left = cameraX - halfView;
    const float right = cameraX + halfView;
    // Here x is a left edge. With the camera at 0 and a half view of 9.6, the 2.56 wide preview
    // may start between -9.6 and 7.04, so 8 becomes 7.04. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow, when the item is wider than
    // the view.
    const auto clampX = [&](float x, float width) {
        return std::clamp(x, left, std::max(left, right - width));
    };
    // The preview opens on the right (over the board), the panel on the left (over our side); each is
    // pushed back inside the view when it would leave it.
    if (slot.CardC) {
        const float x = clampX(at.x + kWidth * 0.5f + kGap, kPreviewWidth);
        // The preview is positioned by its centre, so half its width is added to the left edge.
        // The panel's root below takes its left edge directly.
        slot.CardC->entity()->transform().setPosition({x + kPreviewWidth * 0.5f, at.y, at.z});
    }
    if (slot.StateShowC) {
        if (hx::Entity* root = slot.StateShowC->entity()->parent()) {
            const float x = clampX(at.x - kWidth * 0.5f - kGap - panelWidth, panelWidth);
            root->transform().setPosition({x, at.y + kHeight * 0.5f + 0.4f, at.z});
            // A shown panel, laid out: beside the slot on the left unless that covers more of the units
            // the running aim may take (or of the preview) than the right does.
            if (slot.StateShowC->entity()->activeInHierarchy()) {
                HoverPanel::Place(
                    *slot.entity(), *root, *slot.StateShowC->entity(),
                    slot.CardC ? slot.CardC->entity() : nullptr,
                    {PanelPlacement::Side::Left, PanelPlacement::Side::Right, PanelPlacement::Side::Below});
            }
        }
    }
}

// The card's own picture wins. Otherwise the name comes from the card number, padded to three
// digits, so 7 gives portrait_007.png. Number 0 without a picture yields an empty string.
std::string Picture(const ::CardDateBase::Card& card) {
    if (!card.Tu.empty()) {
        return card.Tu.text();
    }
    if (card.Number == 0) {
        return {};
    }
    char name[32];
    std::snprintf(name, sizeof name, "portrait_%03d.png", card.Number);
    return Art(name);
}

// The lunges are computed once from the positions in t, so units that move afterwards are not
// followed.
std::shared_ptr<const hx::AnimatorController> Controller(const Targets& t, float scale) {
    hx::AnimatorController c;
    c.name = "EnemySlot";
    c.defaultState = kIdle;
    c.addParameter("IsDead", false);
    c.addParameter("IsLevitating", false);

    // Holds the rest pose: Body unmoved at full size and Tu white. These are the values that hurt,
    // death and appear change.
    hx::AnimationClip idle("EnemyIdle", 1.2f, true);
    idle.addPosition("Body", 0, {});
    idle.addScale("Body", 0, {1, 1, 1});
    idle.addColor("Body/Tu", 0, hx::Color::white());
    c.addClip(idle);
    c.addState(kIdle, idle.name).factories.push_back(SortingC::Make(10, 9));

    hx::AnimationClip levitate("EnemyLevitate", 1.6f, true);
    levitate.addPosition("Body", 0, {0, 0.18f, 0});
    levitate.addPosition("Body", 0.8f, {0, 0.3f, 0});
    levitate.addPosition("Body", 1.6f, {0, 0.18f, 0});
    c.addClip(levitate);
    c.addState(kLevitate, levitate.name).factories.push_back(SortingC::Make(10, 9));

    // Finds the slot's own index by comparing positions, so self must be an exact copy of its
    // entry in enemies. Slot 3 gives lane 1, whose front minion is 1 and back minion 3. Without a
    // match the lane is 0.
    const int lane = ([&] {
        for (int i = 0; i < 4; ++i) {
            if (t.enemies[static_cast<std::size_t>(i)] == t.self) {
                return i % 2;
            }
        }
        return 0;
    })();
    // Registers one lunge as a clip, a state and an unconditional way back to idle. The hit name
    // tells apart what the blow triggers: AttackAnimation for the ordinary attacks, SkillAnimation
    // for free attacks on minions and AttackEnemyAnimation for those on enemies.
    auto attack = [&](const std::string& state, hx::Vec3 target, const char* hit) {
        hx::AnimationClip clip = Lunge("Enemy" + state, Toward(t.self, target, scale), hit);
        c.addClip(clip);
        c.addState(state, clip.name).factories.push_back(SortingC::Make(21, 20));
        c.addTransition(state, kIdle, {}, true);
    };
    attack(kAttackFront, t.minions[static_cast<std::size_t>(lane)], "AttackAnimation");
    attack(kAttackBack, t.minions[static_cast<std::size_t>(lane + 2)], "AttackAnimation");
    attack(kAttackHero, t.hero, "AttackAnimation");
    for (std::size_t i = 0; i < 4; ++i) {
        attack(FreeAttackState(static_cast<int>(i)), t.minions[i], "SkillAnimation");
        attack(FreeAttackEnemyState(static_cast<int>(i)), t.enemies[i], "AttackEnemyAnimation");
    }

    // The shake swings less each time (0.14, -0.1, 0.05) and ends at rest, while the red tint
    // fades to white over the same 0.3 seconds.
    hx::AnimationClip hurt("EnemyHurt", 0.3f);
    hurt.addPosition("Body", 0, {});
    hurt.addPosition("Body", 0.06f, {0.14f, 0, 0});
    hurt.addPosition("Body", 0.12f, {-0.1f, 0, 0});
    hurt.addPosition("Body", 0.2f, {0.05f, 0, 0});
    hurt.addPosition("Body", 0.3f, {});
    hurt.addColor("Body/Tu", 0, {1, 0.4f, 0.4f, 1});
    hurt.addColor("Body/Tu", 0.3f, hx::Color::white());
    c.addClip(hurt);
    c.addState(kHurt, hurt.name);
    c.addTransition(kHurt, kIdle, {}, true);

    // A dead enemy's frame sinks and darkens; a newcomer rises into it.
    hx::AnimationClip death("EnemyDeath", 0.45f);
    death.addScale("Body", 0, {1, 1, 1});
    death.addScale("Body", 0.45f, {0.9f, 0.9f, 1});
    death.addColor("Body/Tu", 0, hx::Color::white());
    death.addColor("Body/Tu", 0.2f, {1, 1, 1, 0});
    c.addClip(death);
    // Unlike hurt and appear, death gets no automatic return to idle: the slot stays sunk, with Tu
    // faded out, until IsDead is cleared.
    c.addState(kDeath, death.name);

    // Starts small with Tu invisible, following on from the faded end of death, and overshoots to
    // 1.08 before settling at 1.
    hx::AnimationClip appear("EnemyAppear", 0.4f);
    appear.addScale("Body", 0, {0.6f, 0.6f, 1});
    appear.addScale("Body", 0.25f, {1.08f, 1.08f, 1});
    appear.addScale("Body", 0.4f, {1, 1, 1});
    appear.addColor("Body/Tu", 0, {1, 1, 1, 0});
    appear.addColor("Body/Tu", 0.25f, hx::Color::white());
    c.addClip(appear);
    c.addState(kAppear, appear.name).factories.push_back(SortingC::Make(10, 9));
    c.addTransition(kAppear, kIdle, {}, true);

    const std::string any(hx::AnimatorController::kAnyState);
    c.addTransition(any, kDeath, {{"IsDead", true}});
    // Clearing IsDead leads through appear and not straight to idle, so a refilled slot shows its
    // newcomer rising.
    c.addTransition(kDeath, kAppear, {{"IsDead", false}});
    c.addTransition(any, kLevitate, {{"IsLevitating", true}});
    c.addTransition(kLevitate, kIdle, {{"IsLevitating", false}});
    return std::make_shared<const hx::AnimatorController>(std::move(c));
}

// Binds once: a slot that already has a controller is left alone, so the positions read by the
// first successful call are the ones its attacks keep. Call it after the units have been placed.
void BindController(EnemyC& slot) {
    auto* animator = slot.entity()->getComponent<hx::Animator>();
    if (!animator || animator->controller()) {
        return;
    }
    Targets t;
    t.self = slot.entity()->transform().position();
    const GameFightC* fight = GameFightC::Ins();
    // Without a fight the targets stand where the battle puts them by default: the minions to the left.
    t.hero = t.self + hx::Vec3{-8, 0, 0};
    if (fight && fight->HeroC) {
        t.hero = fight->HeroC->entity()->transform().position();
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The integer division groups the minions in pairs: 0 and 1 stand 4 to the left, 2 and 3
        // stand 5.9 to the left. The default is replaced slot by slot, so a fight with some slots
        // unset still yields a full set of targets.
        t.minions[i] = t.self + hx::Vec3{-4.0f - 1.9f * static_cast<float>(i / 2), 0, 0};
        t.enemies[i] = t.self;
        if (fight && fight->Minions[i]) {
            t.minions[i] = fight->Minions[i]->entity()->transform().position();
        }
        if (fight && fight->Enemys[i]) {
            t.enemies[i] = fight->Enemys[i]->entity()->transform().position();
        }
    }
    // A mirrored slot has a negative x scale, and just its size is wanted here.
    const float scale = std::abs(slot.entity()->transform().lossyScale().x);
    animator->setController(Controller(t, scale));
}

} // namespace EnemySlotView

#pragma once

// The look of an enemy slot: the object tree a slot is made of (frame, portrait, name, stat badges,
// attack-kind icon, passive badge, elite frame, highlight, count-down and next-action icons, the hover
// panel and card preview) and its animator with the attack, free-attack, hurt, death, appearance and
// levitation clips.
//
// The battle scene makes one object per slot where its layout wants it and calls Build on it:
//
//     hx::Entity* slot = fightObject.createChild("Enemy0");
//     slot->transform().setPosition({4.2f, 1.2f, 0});
//     fight->Enemys[0] = EnemySlotView::Build(*slot, 0);
//
// The attack clips are made when the slot starts, from where the minion, hero and enemy slots stand
// then.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "game/data/CardDateBase.h"

#include <array>
#include <memory>
#include <string>

class EnemyC;

namespace EnemySlotView {

// The slot's size in world units (its collider and frame).
constexpr float kWidth = 1.76f;
constexpr float kHeight = 2.24f;

// Adds EnemyC, the animator, the sound source and the view children to `slot`; returns the EnemyC.
EnemyC* Build(hx::Entity& slot, int PosNumber);

// Places the slot's hover parts beside it inside the view: the card preview right of it, the info
// panel left of it (called when they open, as the slot may have moved).
void PlaceHover(EnemyC& slot);

// The portrait of an enemy card: its own Tu, else the portrait drawn for its number; card 0 shows none.
std::string Picture(const ::CardDateBase::Card& card);

// The slot's animator states by name.
inline const std::string kIdle = "Idle";
inline const std::string kAttackFront = "AttackFront";
inline const std::string kAttackBack = "AttackBack";
inline const std::string kAttackHero = "AttackHero";
inline const std::string kHurt = "Hurt";
inline const std::string kDeath = "Death";
inline const std::string kAppear = "Appear";
inline const std::string kLevitate = "Levitate";
std::string FreeAttackState(int minionSlot);     // a free attack on minion slot 0..3
std::string FreeAttackEnemyState(int enemySlot); // on enemy slot 0..3

// Where the slots of a fight stand, in world positions.
struct Targets {
    hx::Vec3 self;
    std::array<hx::Vec3, 4> minions;
    std::array<hx::Vec3, 4> enemies;
    hx::Vec3 hero;
};
// The controller of a slot; `scale` is the slot's world scale.
std::shared_ptr<const hx::AnimatorController> Controller(const Targets& targets, float scale);
// Sets the slot's controller from where the fight's slots stand now, unless it has one already.
void BindController(EnemyC& slot);

} // namespace EnemySlotView

#pragma once

// The look of a minion slot: the object tree a slot is made of (picture, name, stat badges, charge badge
// with its colour segments, combo pips, highlights, death warning, key hint), its animator with the
// attack, hurt, death and levitation clips, and the placement of its state and mark icons.
//
// The battle scene makes one object per slot where its layout wants it and calls Build on it:
//
//     hx::Entity* slot = fightObject.createChild("Minion0");
//     slot->transform().setPosition({-2.0f, 1.2f, 0});
//     fight->Minions[0] = MinionSlotView::Build(*slot, 0);
//
// The attack clips are made when the slot starts, from where the enemy and minion slots stand then.

#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "game/data/CardDateBase.h"

#include <array>
#include <memory>
#include <string>

class MinionC;

namespace MinionSlotView {

// The slot's size in world units (its collider and picture).
constexpr float kWidth = 1.7f;
constexpr float kHeight = 2.2f;

// Adds MinionC, MinionSkill, the animator and the view children to `slot`; returns the MinionC.
MinionC* Build(hx::Entity& slot, int PosNumber);

// The picture of a card in a slot: the portrait its card face shows; card 0 shows the empty slot.
std::string Picture(const ::CardDateBase::Card& card);
// Shows the slot's card picture: a card's portrait inside the slot's frame, above the name bar; the
// empty slot's own frame for card 0.
void ShowPicture(MinionC& slot);
// Shows or hides the slot's info panel.
void ShowPanel(MinionC& slot, bool shown);
// Moves the shown info panel beside the slot: on the right unless it would cover more there of the units
// the running aim may take or of the open card preview.
void PlacePanel(MinionC& slot);
// Writes the card's name under the picture (empty for card 0).
void ShowName(MinionC& slot);
// Lines the slot's state markers up above the picture (below it on the lower row) and puts the mark
// icon beside the picture.
void LayoutMarkers(MinionC& slot);
// Whether the slot is on the lower row of the battle screen (slots 1 and 3), whose markers go below.
inline bool MarkersBelow(int PosNumber) {
    return PosNumber % 2 == 1;
}

// The slot's animator states by name.
inline const std::string kIdle = "Idle";
inline const std::string kAttackFront = "AttackFront";
inline const std::string kAttackBack = "AttackBack";
inline const std::string kHurt = "Hurt";
inline const std::string kDeath = "Death";
inline const std::string kLevitate = "Levitate";
std::string FreeAttackState(int enemySlot);
std::string FreeAttackMinionState(int minionSlot);

// The controller of slot `self` standing at `from`, whose attacks go toward the given enemy and minion slot
// positions (all world positions; `scale` is the slot's world scale).
std::shared_ptr<const hx::AnimatorController> Controller(int self, hx::Vec3 from, float scale,
                                                         const std::array<hx::Vec3, 4>& enemies,
                                                         const std::array<hx::Vec3, 4>& minions);
// Sets the slot's controller from where the fight's slots stand now (the slot's start does it).
void BindController(MinionC& slot);

} // namespace MinionSlotView

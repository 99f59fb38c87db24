#pragma once

// The battle hero block as the battle screen shows it, built in code as a scene file would: the portrait
// (the hero's hit area, with its attack clips and sound), the stat numbers beside it and the four skill
// buttons in a column below, on the left edge of the screen.
//
// Layout (world units, camera of half-height 5.4): the portrait is centred at kHeroPos, 1.74 square,
// the stats run down its right side to x -6.2, and the buttons, 1.36 square, stand at kSkillPos; the
// whole block stays inside x -9.6 .. -6.2.

#include "engine/core/Math.h"

#include <array>
#include <memory>

namespace hx {
class Entity;
class AnimatorController;
} // namespace hx
class HeroC;
class SkillC;

class HeroView {
public:
    static constexpr hx::Vec3 kHeroPos{-8.25f, 4.25f, 0};
    static constexpr std::array<hx::Vec3, 4> kSkillPos = {
        {{-8.7f, 2.6f, 0}, {-8.7f, 0.7f, 0}, {-8.7f, -1.2f, 0}, {-8.7f, -3.0f, 0}}};

    // Builds the hero block (HeroC with HeroEvents) and its four buttons under `parent`.
    static HeroC* Build(hx::Entity& parent);
    // One skill button at position `pos` (0..3), with its pictures and key hint.
    static SkillC* BuildSkillButton(hx::Entity& parent, int pos);
    // The hero's attack states "Attack0".."Attack3" (one per target slot, impact event at 0.2 s) and "Idle".
    static std::shared_ptr<const hx::AnimatorController> AttackController();
};

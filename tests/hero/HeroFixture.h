#pragma once

// The battle scene headless with the real content pack and a small board, and the run's hero set up
// on the hero block. Skill rows a test needs are written into the loaded table by the test.

#include "../battle/BoardFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/FSM.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/SampleScene.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroVisuals.h"
#include "game/hero/SkillC.h"

#include <gtest/gtest.h>

namespace herotest {

using Colour = TableEnums::ColourType;
using Target = TableEnums::SkillTarget;

class HeroFixture : public battletest::BoardFixture {
protected:
    Globle* g = nullptr;
    HeroC* hero = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        g = Globle::Ins();
        hero = GameFightC::Ins()->HeroC.get();
        ASSERT_NE(hero, nullptr);
    }

    HeroEvents& Events() { return *hero->HeroEvents; }
    SkillC& Button(int pos) { return *hero->SkillCs[static_cast<std::size_t>(pos)]; }

    SkillDateBase::ActiveSkill& Row(int number) {
        return g->SkillDateBase->ActiveSkillDate[static_cast<std::size_t>(number)];
    }
    // A skill row of one kind: a charge of `power` in `colours`, a cooldown, or a combo.
    SkillDateBase::ActiveSkill& ChargeRow(int number, int power, std::vector<Colour> colours,
                                          Target target = Target::None) {
        SkillDateBase::ActiveSkill& r = Row(number);
        r = SkillDateBase::ActiveSkill{};
        r.Number = number;
        r.PowerNumber = power;
        r.Power01 = colours.size() > 0 ? colours[0] : Colour::Empty;
        r.Power02 = colours.size() > 1 ? colours[1] : Colour::Empty;
        r.Power03 = colours.size() > 2 ? colours[2] : Colour::Empty;
        r.Skilltarget = target;
        r.SkillTalk = "技能-" + std::to_string(number);
        return r;
    }
    SkillDateBase::ActiveSkill& ColdRow(int number, int cold, Target target = Target::None) {
        SkillDateBase::ActiveSkill& r = Row(number);
        r = SkillDateBase::ActiveSkill{};
        r.Number = number;
        r.ColdNumber = cold;
        r.Skilltarget = target;
        return r;
    }
    SkillDateBase::ActiveSkill& ComboRow(int number, std::vector<Colour> combo) {
        SkillDateBase::ActiveSkill& r = Row(number);
        r = SkillDateBase::ActiveSkill{};
        r.Number = number;
        r.Combo01 = combo.size() > 0 ? combo[0] : Colour::Empty;
        r.Combo02 = combo.size() > 1 ? combo[1] : Colour::Empty;
        r.Combo03 = combo.size() > 2 ? combo[2] : Colour::Empty;
        return r;
    }
    // The hero's four active skills, bound to the buttons.
    void Bind(std::array<int, 4> actives) {
        g->NowHero.Actives = actives;
        hero->InsHero();
    }
    void SetTurn(StateType state) { Fight().FSM->TransitionState(state); }

    hx::Vec2 Pixel(hx::Vec3 world) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
};

} // namespace herotest

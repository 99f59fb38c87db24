/*
 * Plain rows of skill content, kept by one component in two lists whose fields are named through
 * HX_FIELDS, so generic code can visit them without knowing the types. TableChecks.cpp compares
 * each row's Number with its index and row 0 with a default-built row, so the member defaults here
 * decide what an empty entry is.
 */
#pragma once

// Hero skills: active skills (the four skill buttons) and passives, row n = skill number n, row 0 none.

#include "engine/core/Component.h"
#include "game/data/AssetRef.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class SkillDateBase : public hx::Component {
    HX_COMPONENT(SkillDateBase)

public:
    using ColourType = TableEnums::ColourType;
    using SkillTarget = TableEnums::SkillTarget;

    struct ActiveSkill {
        int Number = 0;
        std::string Name;
        AssetRef Tu;
        int ColdNumber = 0;
        ColourType Power01 = ColourType::Empty;
        ColourType Power02 = ColourType::Empty;
        ColourType Power03 = ColourType::Empty;
        int PowerNumber = 0;
        ColourType Combo01 = ColourType::Empty;
        ColourType Combo02 = ColourType::Empty;
        ColourType Combo03 = ColourType::Empty;
        std::string SkillTalk;
        SkillTarget Skilltarget = SkillTarget::None;
        AssetRef effect;
        friend bool operator==(const ActiveSkill&, const ActiveSkill&) = default;
        // The asset reference check finds Tu and effect through this list; a reference left out of
        // it would go unchecked.
        HX_FIELDS(Number, Name, Tu, ColdNumber, Power01, Power02, Power03, PowerNumber, Combo01, Combo02,
                  Combo03, SkillTalk, Skilltarget, effect)
    };
    struct PassiveSkill {
        int Number = 0;
        std::string Name;
        std::string SkillTalk;
        std::string PataSkillTalk;
        friend bool operator==(const PassiveSkill&, const PassiveSkill&) = default;
        HX_FIELDS(Number, Name, SkillTalk, PataSkillTalk)
    };

    std::vector<ActiveSkill> ActiveSkillDate;
    std::vector<PassiveSkill> PassiveSkillDate;

    HX_FIELDS(ActiveSkillDate, PassiveSkillDate)
};

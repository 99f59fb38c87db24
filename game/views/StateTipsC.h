#pragma once

// One row of the info panel: a title with a line under it and a rich-text body. Rows are copies of the
// panel's row template; each Set... call fills one row.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/data/CardDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"

#include <array>
#include <string>
#include <vector>

class StateTipsC : public hx::Component {
    HX_COMPONENT(StateTipsC)

public:
    hx::Handle<hx::ui::Text> Name;
    hx::Handle<hx::Entity> Line;
    hx::Handle<hx::ui::Text> talk;
    HX_FIELDS(Name, Line, talk)

    // The skill of a unit (a minion slot, or an enemy slot when IsEnemy is 1): its skill name as the
    // title (none for a passive card) and its text with the unit's values. Returns the glossary entries
    // the shown text names.
    std::vector<int> SetSkillShow(int PosNumber, int IsEnemy);
    // An enemy's next action: a spell shows the enemy's skill; any other action its action text.
    void SetActionShow(TableEnums::AtionType ationType, int EnenyPos);
    // A mark: the skill name of the card its text row names, and its text with the placer's values.
    void SetMarkShow(const std::array<int, 3>& date);
    std::string GetSkillTalk(int PosNumber, int IsEnemy) const;
    std::string GetActionTalk(TableEnums::AtionType ationType, int EnenyPos) const;

    // The glossary entry `number`: its explanation only, no title.
    void SetSpecialCharaTalkShow(int number);
    // The passive a fused card carries: the carried card's name and its text with the host's values.
    void SetFixCardShow(int Cardnumber, int NowAttack, int NowMagic, int Level);
    // A state: its name (red for a dreaded one) and its text.
    void SetStateShow(const StatesDate::State& state);

    // Shows the title with `title`, or hides it and its line for an empty one; sets the body.
    void SetRow(const std::string& title, const std::string& body,
                hx::Color titleColour = hx::Color::white());
};

#pragma once

// The status table of the battle: state and mark texts, enemy action texts, marker templates.

#include "engine/core/Component.h"
#include "game/data/AssetRef.h"

#include <string>
#include <vector>

class StatesDate : public hx::Component {
    HX_COMPONENT(StatesDate)

public:
    // A status kept by a unit, the battlefield, the run and the saves.
    struct State {
        int Rank = 0;
        int type = 0;
        bool CanReduce = false;
        std::vector<int> Date;
        friend bool operator==(const State&, const State&) = default;
        HX_FIELDS(Rank, type, CanReduce, Date)
    };
    struct StateTalk {
        std::string Name;
        std::string Talk;
        bool IsBad = false;
        bool NoClear = false;
        std::string PlusTalk;
        bool IsBadass = false;
        friend bool operator==(const StateTalk&, const StateTalk&) = default;
        HX_FIELDS(Name, Talk, IsBad, NoClear, PlusTalk, IsBadass)
    };
    struct ActionTalk {
        std::string Name;
        std::string Talk;
        friend bool operator==(const ActionTalk&, const ActionTalk&) = default;
        HX_FIELDS(Name, Talk)
    };

    std::vector<AssetRef> StatesEffects;
    std::vector<StateTalk> Statetalks;
    std::vector<StateTalk> Marktalks;
    std::vector<ActionTalk> ActionTalks;
    AssetRef MarkGo;

    HX_FIELDS(StatesEffects, Statetalks, Marktalks, ActionTalks, MarkGo)
};

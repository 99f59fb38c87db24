#pragma once

// The tables the description texts read their templates and names from. FromGloble takes them from the
// live game-state object (the holders are its children); a table that is missing stays null and every
// name from it reads as "".

#include "game/data/CardDateBase.h"
#include "game/data/EnvDateBase.h"
#include "game/data/EventsDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/heroDateBase.h"

#include <string>

class Globle;

class TalkTables {
public:
    const CardDateBase* Cards = nullptr;
    const StatesDate* States = nullptr;
    const EnvDateBase* Env = nullptr;
    const heroDateBase* Heroes = nullptr;
    const EventsDateBase* Events = nullptr;

    static TalkTables FromGloble(const Globle& g);
    // The tables of Globle::Ins(), or all null when there is none.
    static TalkTables FromGloble();

    std::string CardName(int number) const;
    std::string CountryName(int country) const;
    std::string CountryName(CardDateBase::CountryType country) const {
        return CountryName(static_cast<int>(country));
    }
    std::string JobName(int job) const;
    std::string NationName(int nation) const;
    // The battlefield's name of board colour `colour` (first entry of the colour-name list).
    std::string ColourName(int colour) const;
};

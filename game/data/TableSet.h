#pragma once

// Where each table holder comes from: its content file (content/tables/<file>) and the archive object
// the game takes it out of. One of each holder, by value, for the packer and the tests; the game keeps
// its holders on scene objects instead (TableLoader).

#include "game/data/CardDateBase.h"
#include "game/data/EnemyDateBase.h"
#include "game/data/EnvDateBase.h"
#include "game/data/EventsDateBase.h"
#include "game/data/GridDateBase.h"
#include "game/data/ItemDateBase.h"
#include "game/data/SkillDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/heroDateBase.h"

#include <string_view>

struct TableSource {
    std::string_view file;    // "CardDate.json"
    std::string_view archive; // "AB/date.date"
    std::string_view object;  // "CardDate"
};

template <class Holder> struct TableSourceOf;
template <> struct TableSourceOf<CardDateBase> {
    static constexpr TableSource value{"CardDate.json", "AB/date.date", "CardDate"};
};
template <> struct TableSourceOf<EnemyDateBase> {
    static constexpr TableSource value{"EnemyDate.json", "AB/date.date", "EnemyDate"};
};
template <> struct TableSourceOf<heroDateBase> {
    static constexpr TableSource value{"HeroDate.json", "AB/date.date", "HeroDate"};
};
template <> struct TableSourceOf<SkillDateBase> {
    static constexpr TableSource value{"SkillDate.json", "AB/date.date", "SkillDate"};
};
template <> struct TableSourceOf<ItemDateBase> {
    static constexpr TableSource value{"ItemDate.json", "AB/date.date", "ItemDate"};
};
template <> struct TableSourceOf<GridDateBase> {
    static constexpr TableSource value{"GridDateBase.json", "AB/datebm.date", "GridDateBase"};
};
template <> struct TableSourceOf<EventsDateBase> {
    static constexpr TableSource value{"EventDateBase.json", "AB/datebm.date", "EventDateBase"};
};
template <> struct TableSourceOf<StatesDate> {
    static constexpr TableSource value{"StateDateBase.json", "AB/datefight.date", "StateDateBase"};
};
template <> struct TableSourceOf<EnvDateBase> {
    static constexpr TableSource value{"EnvDateBase.json", "AB/datefight.date", "EnvDateBase"};
};

// The map hero figure's template, kept open with the tables.
inline constexpr TableSource kHeroFigureSource{"", "AB/bmhero.wenjian", "Hero"};

// Rows that stand for a number nobody has written yet carry this name; they are never offered to a player.
inline constexpr std::string_view kPlaceholderName = "未定";

struct TableSet {
    CardDateBase cards;
    EnemyDateBase enemies;
    heroDateBase heroes;
    SkillDateBase skills;
    ItemDateBase items;
    GridDateBase grid;
    EventsDateBase events;
    StatesDate states;
    EnvDateBase env;

    // fn(holder) for each holder, in the order the game loads them.
    template <class Fn> void forEach(Fn&& fn) {
        fn(cards), fn(enemies), fn(heroes), fn(skills), fn(items), fn(grid), fn(events), fn(states), fn(env);
    }
    template <class Fn> void forEach(Fn&& fn) const {
        fn(cards), fn(enemies), fn(heroes), fn(skills), fn(items), fn(grid), fn(events), fn(states), fn(env);
    }
};

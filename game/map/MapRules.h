#pragma once

// The campaign map's rules that need no scene: the encounter roll's chances and its event pool, the
// enemy groups of sieges and field fights, and the route of the act change across the 3 x 3 regions.
// BMapC applies them to the live map; tests call them with tables of their own.

#include "engine/core/OrderedMap.h"
#include "game/data/CustomArrays.h"
#include "game/data/EventsDateBase.h"
#include "game/data/TableEnums.h"

#include <array>
#include <optional>
#include <vector>

namespace MapRules {

using Country = TableEnums::CountryType;
using Terrain = TableEnums::GridType;

// ---- The encounter roll ----

// What an empty cell holds once rolled.
enum class Encounter { Fight, Nothing, Event };

// The chances of a fight and of nothing by the cells left since the scene began: n empty ones, e with
// an event (n + e below 3; at 3 the fight is forced).
struct Chances {
    float fight = 0;
    float nothing = 0;
};
Chances ChancesFor(int n, int e);

// The roll of a uniform value v: item 45 worn moves 0.1 of the fight chance to nothing, card 183 in the
// deck moves 0.1 of it to an event.
Encounter RollFor(float v, int n, int e, bool item45, bool card183);

// {n, e} of a list of events left: n the empty cells (0), e the cells with an event (above 7, not 86).
std::array<int, 2> CountLeft(const std::vector<int>& left);

// Whether a cell's event is cleared to visited (-1) when the hero leaves it: empty cells and events,
// not buildings (1..7), the storm 73, the island 86 or a visited cell.
bool ClearedWhenLeft(int event);

// ---- A cell entered ----

// What entering a cell does, by its event and building.
enum class EntryKind { Nothing, CityPanel, Event, Siege, EndCitySiege, Field };
struct Entry {
    EntryKind kind = EntryKind::Nothing;
    int number = 0; // CityPanel: the city's cell (-1 the main city); Event: the event shown
    friend bool operator==(const Entry&, const Entry&) = default;
};
struct EntryCell {
    int event = 0;
    TableEnums::GridBuildType building = TableEnums::GridBuildType::None;
    int cell = 0;
    bool heroOwns = false;         // the building's owner is the hero's country
    const int* relation = nullptr; // the owner's relation, null without one
    bool wearsItem43 = false;      // the ship that rides out the storm 73
};
Entry EntryOf(const EntryCell& c);

// What the event pool is filtered by.
struct PoolRun {
    bool atSea = false;
    bool actTwo = false; // the shorter campaign
    int act = 1;
    int stage = 0; // Globle.JudgeNowDiff, read in the shorter campaign
    Terrain terrain = Terrain::Sea;
    int gaiTe = 0;
    int food = 0;
    std::size_t deckSize = 0;
    const std::vector<int>* usedEvents = nullptr;
    const hx::OrderedMap<Country, int>* relations = nullptr;
};

// The events an empty cell may draw, in table order.
std::vector<int> EventPool(const std::vector<EventsDateBase::EventsDate>& rows, const PoolRun& run);

// True when `relations` holds the country with a relation in button..top.
bool RelationIn(const hx::OrderedMap<Country, int>* relations, Country country, int top, int button);

// ---- Fights ----

// Where the campaign stands: the act, the shorter campaign and its stage, the tutorial.
struct Campaign {
    int act = 1;
    bool actTwo = false;
    int stage = 0;
    bool tutorialDone = true;
    // The shorter campaign's second act at its last stage, or the longer one's third act.
    bool LastStage() const { return actTwo ? act >= 2 && stage == 4 : act >= 3; }
};

// The groups of a siege of a city or gate, or of the end city, from the enemy country's row. Groups of
// ActIII are drawn without repetition (one draw each); a count beyond what the row holds takes all.
std::vector<CustomArrays> SiegeList(const EventsDateBase::CityEnemysDate& row, bool endCity,
                                    const Campaign& c);

// The row of EventsDateBase.FightDate a cell's terrain reads (Forest 0 .. Snowland 4, Sea 6, other land 5).
int FieldRowOf(Terrain terrain);

// What a field fight draws from.
struct FieldRun {
    Campaign campaign;
    Terrain terrain = Terrain::Sea;
    int tempFightTimes = 0;
    int level = 0;
    bool firstJob = false; // NowHero.IsIns
};
// The list one group is drawn from (null when the table has no such row).
const std::vector<CustomArrays>* FieldList(const std::vector<EventsDateBase::FieldEnemy>& rows,
                                           const FieldRun& run);

// ---- The act change ----

struct NextRegion {
    int way = 0; // the slide: 1 right, 2 left, 3 down, 4 up
    int region = 0;
    bool isBack = false;
};
// The region after `region` (regions 1..9 row by row); none for a region outside the route.
std::optional<NextRegion> NextRegionOf(int region, bool goBig);

// Takes out of `used` the once-per-act events (all but 75) so the next act can draw them again.
void ReleaseActEvents(std::vector<int>& used, const std::vector<EventsDateBase::EventsDate>& rows);

} // namespace MapRules

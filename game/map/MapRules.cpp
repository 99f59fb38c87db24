/*
 * Decides what the campaign map's cells hold, what entering them does and whom the hero fights,
 * working only on the values passed in. CountLeft gives the two counts that RollFor takes, and
 * RollFor turns them into thresholds through ChancesFor; EventPool lists what may come up when the
 * roll says event. EntryOf sorts an entered cell into a panel, an event or a kind of fight, for
 * which SiegeList and FieldList pick the enemy groups. Only the siege draws use the shared random
 * generator, so the order of calls matters there for a repeatable seed. ReleaseActEvents edits the
 * used list that EventPool reads.
 */
#include "game/map/MapRules.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <initializer_list>

namespace MapRules {

namespace {

// Takes out the first match only and does nothing when the number is absent, so the filters below
// can strike events without checking that they are in the pool.
void Remove(std::vector<int>& pool, int number) {
    if (auto it = std::find(pool.begin(), pool.end(), number); it != pool.end()) {
        pool.erase(it);
    }
}

void RemoveAll(std::vector<int>& pool, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        Remove(pool, n);
    }
}

// A null list counts as an empty one.
bool Contains(const std::vector<int>* list, int number) {
    return list && std::find(list->begin(), list->end(), number) != list->end();
}

// The eight countries whose events ask for a relation, in the events' order (55.. and 64..).
constexpr std::array<Country, 8> kEventCountries = {Country::GaoTa,  Country::ShengJiao, Country::QiQiu,
                                                    Country::YiNa,   Country::WanLin,    Country::MuYuan,
                                                    Country::LongYa, Country::ShenYun};

// Works on its own copy, so the table row stays whole. The comparison keeps the unsigned
// subtraction from wrapping: a list of one group asked to lose two becomes empty.
std::vector<CustomArrays> WithoutLast(std::vector<CustomArrays> list, std::size_t count) {
    list.resize(list.size() > count ? list.size() - count : 0);
    return list;
}

// `count` groups of ActIII drawn one by one without repetition, appended to `out`.
void DrawGroups(const std::vector<CustomArrays>& pool, int count, std::vector<CustomArrays>& out) {
    // Groups are erased from this copy as they are drawn, which prevents repeats while leaving the
    // table untouched.
    std::vector<CustomArrays> left = pool;
    if (count > static_cast<int>(left.size())) {
        hx::Log::warning("MapRules: a siege asks for %d groups of a list of %zu", count, left.size());
    }
    // A count of zero or less draws nothing, which happens for rows with a very short ActII; a
    // count that is too large ends when the copy runs out.
    for (int i = 0; i < count && !left.empty(); ++i) {
        const int k = hx::Random::range(0, static_cast<int>(left.size()));
        out.push_back(left[static_cast<std::size_t>(k)]);
        left.erase(left.begin() + k);
    }
}

// The last `count` groups of ActII (or as many as it has), then `draws` groups of ActIII.
std::vector<CustomArrays> LateSiege(const EventsDateBase::CityEnemysDate& row, std::size_t count, int draws) {
    const std::vector<CustomArrays>& two = row.ActII;
    std::vector<CustomArrays> out(two.end() - static_cast<std::ptrdiff_t>(std::min(count, two.size())),
                                  two.end());
    DrawGroups(row.ActIII, draws, out);
    return out;
}

} // namespace

// What fight and nothing leave of 1 is the chance of an event. With two empty cells left (n 2, e
// 0) that is 0.2 fight, 0.3 nothing and 0.5 event; with n 1, e 1 the event chance falls to 0.4.
Chances ChancesFor(int n, int e) {
    switch (n + e) {
    case 0:
        return {0.06f, 0.52f};
    case 1:
        return n == 1 ? Chances{0.12f, 0.5f} : Chances{0.12f, 0.3f};
    default:
        if (n >= 2) {
            return {0.2f, 0.3f};
        }
        return n == 1 ? Chances{0.2f, 0.4f} : Chances{0.2f, 0.5f};
    }
}

// Cuts 0..1 into three bands. For n 1, e 0 a fight is v below 0.12 and nothing is v below 0.62.
// Item 45 lowers only the first limit, to 0.02; card 183 lowers both, to 0.02 and 0.52. A first
// limit below zero simply means no fight: at n 0, e 0 the fight chance is 0.06, so card 183 takes
// the other 0.04 of its shift from nothing.
Encounter RollFor(float v, int n, int e, bool item45, bool card183) {
    const Chances c = ChancesFor(n, e);
    const float a = item45 ? 0.1f : 0;
    const float k = card183 ? 0.1f : 0;
    if (v < c.fight - a - k) {
        return Encounter::Fight;
    }
    if (v < c.fight + c.nothing - k) {
        return Encounter::Nothing;
    }
    return Encounter::Event;
}

// Visited cells (-1), buildings (1..7) and event 86 fall into neither count, so the two need not
// add up to the size of the list.
std::array<int, 2> CountLeft(const std::vector<int>& left) {
    std::array<int, 2> out = {0, 0};
    for (int event : left) {
        if (event == 0) {
            ++out[0];
        } else if (event > 7 && event != 86) {
            ++out[1];
        }
    }
    return out;
}

Entry EntryOf(const EntryCell& c) {
    using Build = TableEnums::GridBuildType;
    const int e = c.event;
    auto panel = [&](int number) { return Entry{EntryKind::CityPanel, number}; };
    auto event = [](int number) { return Entry{EntryKind::Event, number}; };
    if (e == 1) {
        if (c.building == Build::MainCity) {
            return panel(-1);
        }
        if (c.building == Build::EndCity) {
            return c.heroOwns ? panel(c.cell) : Entry{EntryKind::EndCitySiege, 0};
        }
        return event(1);
    }
    if (e == 2) {
        if (c.building != Build::City) {
            return event(2);
        }
        if (c.heroOwns) {
            return panel(c.cell);
        }
        // Relations 1..3 mean a siege and 4..6 show event 2. From 7 up, or with no relation known,
        // the city opens its panel as an owned one does.
        if (c.relation && *c.relation <= 3) {
            return Entry{EntryKind::Siege, 0};
        }
        if (c.relation && *c.relation <= 6) {
            return event(2);
        }
        return panel(c.cell);
    }
    // These open their panel whoever owns them, unlike event 5 below, which must be besieged
    // first.
    if (e == 3 || e == 4 || e == 6 || e == 7 || e == 86) {
        return panel(c.cell);
    }
    if (e == 5) {
        return c.heroOwns ? panel(c.cell) : Entry{EntryKind::Siege, 0};
    }
    if (e == 8) {
        return Entry{EntryKind::Field, 0};
    }
    if (e == 73) {
        return c.wearsItem43 ? Entry{} : event(73);
    }
    // Empty (0) and visited (-1) cells end here and do nothing.
    return e > 0 ? event(e) : Entry{};
}

bool ClearedWhenLeft(int event) {
    return (event == 0 || event > 7) && event != 73 && event != 86;
}

// Both bounds are inclusive, and the upper one comes first in the arguments. A country without an
// entry is in no range.
bool RelationIn(const hx::OrderedMap<Country, int>* relations, Country country, int top, int button) {
    if (!relations) {
        return false;
    }
    const int* r = relations->find(country);
    return r && button <= *r && *r <= top;
}

// Starts from the rows that fit land or sea and are not used up, then only ever removes numbers.
// The order of the filters therefore does not affect the result, and a new condition can be added
// anywhere before the return.
std::vector<int> EventPool(const std::vector<EventsDateBase::EventsDate>& rows, const PoolRun& run) {
    std::vector<int> pool;
    for (const EventsDateBase::EventsDate& row : rows) {
        if (row.IsOnSea != run.atSea) {
            continue;
        }
        if ((row.IsOnec || row.IsOneAct) && Contains(run.usedEvents, row.EventNumber)) {
            continue;
        }
        pool.push_back(row.EventNumber);
    }
    if (!run.actTwo) {
        if (run.act == 3) {
            RemoveAll(pool, {13, 15, 39, 44});
        }
        if (run.act == 2) {
            Remove(pool, 75);
        }
        if (run.act == 1) {
            RemoveAll(pool, {21, 30});
        }
        if (run.act == 2 || run.act == 3) {
            RemoveAll(pool, {35, 38});
        }
        if (run.act == 1 || run.act == 2) {
            RemoveAll(pool, {90, 91});
        }
    } else {
        // The shorter campaign filters by stage instead of act, and the ranges overlap. Stage 3,
        // for example, strikes 75, 35, 38, 90 and 91.
        const int s = run.stage;
        if (s == 4) {
            RemoveAll(pool, {13, 15, 39, 44});
        }
        if (s == 2 || s == 3) {
            Remove(pool, 75);
        }
        if (s == 0 || s == 1) {
            RemoveAll(pool, {21, 30});
        }
        if (s >= 3) {
            RemoveAll(pool, {35, 38});
        }
        if (s <= 3) {
            RemoveAll(pool, {90, 91});
        }
    }
    // Each of these events belongs to particular terrain; on Earth all five are struck.
    const Terrain t = run.terrain;
    if (t != Terrain::Forest && t != Terrain::Grass) {
        Remove(pool, 13);
    }
    if (t != Terrain::Dust) {
        Remove(pool, 50);
    }
    if (t != Terrain::Snowland) {
        Remove(pool, 51);
    }
    if (t != Terrain::Forest) {
        Remove(pool, 53);
    }
    if (t != Terrain::Grass) {
        Remove(pool, 54);
    }
    // Each country has a pair of events, 55 + i for relations 2..6 and 64 + i for 7..9, so at most
    // one of a pair stays. ShengJiao has index 1: at relation 5 event 56 may stay and 65 goes. At
    // relation 1, or without an entry, both go. The order of kEventCountries therefore must match
    // the event numbers.
    for (std::size_t i = 0; i < kEventCountries.size(); ++i) {
        if (!RelationIn(run.relations, kEventCountries[i], 6, 2)) {
            Remove(pool, 55 + static_cast<int>(i));
        }
        if (!RelationIn(run.relations, kEventCountries[i], 9, 7)) {
            Remove(pool, 64 + static_cast<int>(i));
        }
    }
    // The three tests split gaiTe without overlap: up to 1 leaves 63, exactly 2 leaves 72, above 2
    // leaves 89.
    if (run.gaiTe > 1) {
        Remove(pool, 63);
    }
    if (run.gaiTe != 2) {
        Remove(pool, 72);
    }
    if (run.gaiTe <= 2) {
        Remove(pool, 89);
    }
    if (run.food > 15) {
        Remove(pool, 36);
    }
    if (run.deckSize <= 1) {
        Remove(pool, 10);
    }
    // Struck under every condition, so an empty cell never rolls them even when the table lists
    // them.
    RemoveAll(pool, {73, 18, 2});
    return pool;
}

std::vector<CustomArrays> SiegeList(const EventsDateBase::CityEnemysDate& row, bool endCity,
                                    const Campaign& c) {
    const int act = std::clamp(c.act, 1, 3);
    // The length of ActII also sets the size of the late sieges, although most of their groups
    // come from ActIII.
    const int L = static_cast<int>(row.ActII.size());
    // Before the tutorial is done the end city fights the act's list shortened by two groups, with
    // no random draw.
    if (endCity && !c.tutorialDone) {
        const std::vector<CustomArrays>* list = &row.ActII;
        if (act == 1) {
            list = &row.ActI;
        } else if (c.actTwo ? c.stage == 4 : act == 3) {
            list = &row.ActIII;
        }
        return WithoutLast(*list, 2);
    }
    if (act == 1) {
        return endCity ? row.ActI : WithoutLast(row.ActI, 1);
    }
    if (!c.actTwo && act == 2) {
        return endCity ? row.ActII : WithoutLast(row.ActII, 1);
    }
    // The late sieges: the end of ActII, then groups drawn from ActIII.
    const int extra = endCity ? 1 : 2;
    // Either way the end city gets L groups and other sieges L - 1, if ActIII holds enough. With L
    // 5 the end city takes 1 fixed and 4 drawn here, or 2 fixed and 3 drawn below. The line below
    // is reached only in the shorter campaign, since the longer one's third act is always its last
    // stage.
    if (c.LastStage()) {
        return LateSiege(row, 1, L - extra);
    }
    return LateSiege(row, 2, L - extra - 1);
}

int FieldRowOf(Terrain terrain) {
    switch (terrain) {
    case Terrain::Forest:
        return 0;
    case Terrain::Earth:
        return 1;
    case Terrain::Dust:
        return 2;
    case Terrain::Grass:
        return 3;
    case Terrain::Snowland:
        return 4;
    case Terrain::Sea:
        return 6;
    default:
        return 5;
    }
}

const std::vector<CustomArrays>* FieldList(const std::vector<EventsDateBase::FieldEnemy>& rows,
                                           const FieldRun& run) {
    const Campaign& c = run.campaign;
    const int terrainRow = FieldRowOf(run.terrain);
    const int lastRow = run.terrain == Terrain::Sea ? 6 : 5;
    // At the last stage all land shares row 5 while the sea keeps row 6; the terrain's own row is
    // still looked up for the third act's weaker fights.
    const int row = c.LastStage() ? lastRow : terrainRow;
    auto at = [&](int index) -> const EventsDateBase::FieldEnemy* {
        return index >= 0 && static_cast<std::size_t>(index) < rows.size()
                   ? &rows[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    const EventsDateBase::FieldEnemy* r = at(row);
    const EventsDateBase::FieldEnemy* byTerrain = at(terrainRow);
    // Both rows must exist, even for the branches that read only one. The list returned points
    // into `rows`, so it is valid only while that table is unchanged.
    if (!r || !byTerrain) {
        return nullptr;
    }
    const int act = std::clamp(c.act, 1, 3);
    if (!c.actTwo) {
        if (act == 1) {
            // The easier lists need both a first job and at most four fights; failing either gives
            // IronMore, whatever the level.
            if (run.tempFightTimes <= 4 && run.firstJob && run.level >= 2) {
                return &r->IronPlus;
            }
            return run.tempFightTimes <= 4 && run.firstJob ? &r->Iron : &r->IronMore;
        }
        if (act == 2) {
            if (run.level >= 3) {
                return &r->SilverPlus;
            }
            return run.tempFightTimes <= 5 ? &r->Silver : &r->SilverMore;
        }
        // In a forest at level 2 after five fights this is SilverPlus of row 0; a sixth fight or
        // level 3 moves it to Glod of the shared row 5.
        return run.level >= 3 || run.tempFightTimes >= 6 ? &r->Glod : &byTerrain->SilverPlus;
    }
    if (act == 1) {
        return c.stage == 1 ? &r->IronPlus : c.stage == 2 ? &r->Silver : &r->Iron;
    }
    // The second act's stages below 2 have no list of their own: they fight the act's first one.
    return c.stage == 4 ? &r->Glod : c.stage == 3 ? &r->SilverPlus : &r->Silver;
}

// Each step goes to an adjoining region, and `way` must agree with it: from 4, goBig leads down
// (3) to 7 and otherwise up (4) to 1. The middle region 5 has no step, so callers must handle an
// empty result.
std::optional<NextRegion> NextRegionOf(int region, bool goBig) {
    switch (region) {
    case 2:
        return goBig ? NextRegion{1, 3, false} : NextRegion{2, 1, false};
    case 4:
        return goBig ? NextRegion{3, 7, false} : NextRegion{4, 1, true};
    case 6:
        return goBig ? NextRegion{3, 9, false} : NextRegion{4, 3, true};
    case 8:
        return goBig ? NextRegion{2, 7, true} : NextRegion{1, 9, true};
    case 1:
        return goBig ? NextRegion{3, 4, false} : NextRegion{1, 2, false};
    case 3:
        return goBig ? NextRegion{3, 6, false} : NextRegion{2, 2, true};
    case 7:
        return goBig ? NextRegion{1, 8, true} : NextRegion{4, 4, true};
    case 9:
        return goBig ? NextRegion{2, 8, false} : NextRegion{4, 6, true};
    default:
        return std::nullopt;
    }
}

// Events marked only IsOnec stay in `used`, so EventPool goes on refusing them in later acts.
void ReleaseActEvents(std::vector<int>& used, const std::vector<EventsDateBase::EventsDate>& rows) {
    for (const EventsDateBase::EventsDate& row : rows) {
        if (row.IsOneAct && row.EventNumber != 75 && Contains(&used, row.EventNumber)) {
            Remove(used, row.EventNumber);
        }
    }
}

} // namespace MapRules

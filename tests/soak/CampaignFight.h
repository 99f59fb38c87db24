#pragma once

// One campaign fight of the battle scene played headless by the machine player: an army (a starting
// job's deck with its first recruits) against a fight's enemy queue, difficulty 0. A siege's queue is
// built by the map's own rule (MapRules::SiegeList) from the real siege row of the enemy country, so the
// tests and the bench follow the tables as they stand.

#include "TestEngine.h"
#include "game/battle/SampleScene.h"
#include "game/data/EventsDateBase.h"
#include "game/data/Globle.h"
#include "game/map/MapRules.h"
#include "tests/battle/FightBot.h"
#include "tests/soak/ActOneArmy.h"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace soaktest {

using Country = TableEnums::CountryType;

// A starting job with the cards a player of a 奇丘 campaign has by the first siege: the job's four
// starters and four of the country's first offers (mercenary captain, berserker, pikeman, earth priest).
struct Army {
    std::string name;
    int job = 1;
    std::vector<int> deck;
};

inline Army Warrior() {
    return {"Warrior", 1, {334, 334, 335, 335, 16, 18, 280, 289}};
}
inline Army Mage() {
    return {"Mage", 22, {336, 336, 335, 335, 16, 18, 280, 289}};
}

// Which siege of a country's cities.
enum class SiegeKind {
    ActOneCity,    // a city or gate in act one
    ActOneEndCity, // act one's end city
    ActTwoCity,    // a city in the second act of the longer campaign
};

inline std::string SiegeKindName(SiegeKind kind) {
    switch (kind) {
    case SiegeKind::ActOneCity:
        return "ActOneCity";
    case SiegeKind::ActOneEndCity:
        return "ActOneEndCity";
    case SiegeKind::ActTwoCity:
        return "ActTwoCity";
    }
    return "?";
}

// The enemy queue of a siege against `country` (empty when the tables have no row for it).
inline std::vector<int> SiegeQueue(const EventsDateBase& events, Country country, SiegeKind kind) {
    MapRules::Campaign c;
    c.act = kind == SiegeKind::ActTwoCity ? 2 : 1;
    const bool endCity = kind == SiegeKind::ActOneEndCity;
    for (const EventsDateBase::CityEnemysDate& row : events.CityEnemysDates) {
        if (row.CountryType == country) {
            std::vector<int> queue;
            for (const CustomArrays& group : MapRules::SiegeList(row, endCity, c)) {
                queue.insert(queue.end(), group.Array.begin(), group.Array.end());
            }
            return queue;
        }
    }
    return {};
}

// The queue of a siege against `country`, read from the tables the scene loaded.
inline std::function<std::vector<int>(const Globle&)> Siege(Country country, SiegeKind kind) {
    return [country, kind](const Globle& g) {
        const EventsDateBase* events = g.entity()->getComponentInChildren<EventsDateBase>(true);
        return events ? SiegeQueue(*events, country, kind) : std::vector<int>{};
    };
}

// A fixed queue (a field fight's group).
inline std::function<std::vector<int>(const Globle&)> Group(std::vector<int> enemies) {
    return [enemies](const Globle&) { return enemies; };
}

struct Fight {
    battletest::FightBot::Result result;
    std::vector<int> queue; // the enemies the fight was set up with
    int enemiesLeft = 0;    // on the field and waiting, when it ended
    std::string field;      // who stood on the field at the end: card, health and shield
};

// Plays one fight set up by `prepare`, which runs on the game-state object once the battle scene is built
// (the tables loaded, the test run applied) and gives the fight's enemy queue; the fight starts after it,
// with the deck and the run as `prepare` left them. The sensible bot plays unless told.
inline Fight PlayPrepared(const SampleScene::TestRun& run,
                          const std::function<std::vector<int>(Globle&)>& prepare, std::uint32_t seed,
                          battletest::FightBot::Policy policy = battletest::FightBot::Policy::Sensible) {
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    t.backend().setDrawing(false);
    Fight out;
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex, [run, &prepare, &out](hx::Scene&) {
        SampleScene::Build(run);
        if (Globle* g = Globle::Ins()) {
            g->EnemyNumbersList = prepare(*g);
            out.queue = g->EnemyNumbersList;
        }
    });
    t.openScene(SampleScene::kName);
    if (GameFightC* fight = GameFightC::Ins()) {
        fight->SaveRun = false;
    }
    battletest::FightBot bot(t, seed, 200000, policy);
    out.result = bot.Play();
    if (const Globle* g = Globle::Ins()) {
        out.enemiesLeft = static_cast<int>(g->EnemyNumbersList.size());
    }
    if (GameFightC* fight = GameFightC::Ins()) {
        std::ostringstream field;
        for (const auto& e : fight->Enemys) {
            if (e && e->NowHealth > 0) {
                ++out.enemiesLeft;
                field << "enemy " << e->TheCard.Number << " " << e->NowHealth << "/" << e->MaxHealth
                      << " shield " << e->NowShield << "; ";
            }
        }
        for (const auto& m : fight->Minions) {
            if (m) {
                field << "minion " << m->TheCard.Number << " " << m->NowHealth << " shield " << m->NowShield
                      << "; ";
            }
        }
        out.field = field.str();
    }
    return out;
}

// Plays one fight of `army` against the queue `enemies` gives, with the sensible bot unless told.
inline Fight PlayFight(const Army& army, const std::function<std::vector<int>(const Globle&)>& enemies,
                       std::uint32_t seed,
                       battletest::FightBot::Policy policy = battletest::FightBot::Policy::Sensible) {
    SampleScene::TestRun run;
    run.seed = static_cast<int>(seed);
    run.job = army.job;
    run.deck = army.deck;
    return PlayPrepared(
        run, [&enemies](Globle& g) { return enemies(g); }, seed, policy);
}

// ---- Act two, with the army a player has after act one (tests/soak/ActOneArmy.h) ----

struct ActTwoFight {
    Fight fight;
    std::vector<int> joined; // the cards that joined the starters in act one
    TableEnums::CountryType enemy = TableEnums::CountryType::Empty;
};

// The enemies of one act-two fight, from the tables, for the run `g` (whose enemy country is set).
using ActTwoQueue = std::function<std::vector<int>(const Globle& g, const EventsDateBase& events)>;

// The siege of a city of the run's enemy country in act two of the longer campaign.
inline ActTwoQueue EnemyCitySiege() {
    return [](const Globle& g, const EventsDateBase& events) {
        return SiegeQueue(events, g.EnemyCountry, SiegeKind::ActTwoCity);
    };
}

// Group `index` of the first act-two field list (Silver) of the terrain's fight row.
inline ActTwoQueue SilverGroup(TableEnums::GridType terrain, std::size_t index) {
    return [terrain, index](const Globle&, const EventsDateBase& events) {
        MapRules::FieldRun run;
        run.campaign.act = 2;
        run.terrain = terrain;
        run.tempFightTimes = 1;
        const std::vector<CustomArrays>* list = MapRules::FieldList(events.FightDate, run);
        return list && index < list->size() ? (*list)[index].Array : std::vector<int>{};
    };
}

inline ActTwoFight PlayActTwo(const Campaigner& who, const ActTwoQueue& queue, std::uint32_t seed) {
    ActTwoFight out;
    SampleScene::TestRun run;
    run.seed = static_cast<int>(seed);
    run.job = who.job == heroDateBase::JobType::Wizard ? 22 : 1;
    run.actNumber = 2;
    out.fight = PlayPrepared(
        run,
        [&](Globle& g) {
            const EventsDateBase* events = g.entity()->getComponentInChildren<EventsDateBase>(true);
            if (!events) {
                return std::vector<int>{};
            }
            out.joined = BuildActOneArmy(g, *events, who, seed);
            out.enemy = g.EnemyCountry;
            g.ActNumber = run.actNumber;
            g.NowField = run.field;
            g.RandomSeed = run.seed;
            hx::Random::initState(run.seed);
            return queue(g, *events);
        },
        seed);
    return out;
}

} // namespace soaktest

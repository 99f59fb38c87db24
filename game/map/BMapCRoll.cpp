// BMapC: the encounter roll of the cell the hero has just entered (the chances and the event pool are
// MapRules'; this applies them to the hero's cell and the run).

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapRules.h"

#include <algorithm>

std::array<int, 2> BMapC::JudgeForceFight() const {
    return MapRules::CountLeft(UsedEventNumber);
}

bool BMapC::JudgeCountryFriend(CountryType countryType, int top, int button) const {
    const Globle* g = Globle::Ins();
    return g && MapRules::RelationIn(&g->CountryDic, countryType, top, button);
}

int BMapC::GetEventPos(int eventnumber) const {
    if (!EventsDateBase) {
        return -1;
    }
    const auto& rows = EventsDateBase->EventsDates;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].EventNumber == eventnumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BMapC::GetEventNumber() {
    Globle* g = Globle::Ins();
    if (!g || !NowGrid) {
        return;
    }
    if (g->UnBlockTeach == std::array<int, 4>{0, 1, 8, 0}) {
        // The tutorial's guided step: its page comes up and the cell keeps its event.
        if (BMEventC* events = Events(); events && events->entity()->activeInHierarchy()) {
            events->startTask(events->OpenTeach(8));
        }
        return;
    }
    ::MapGridC& cell = *NowGrid;
    if (cell.TheGrid.EventNumber != 0) {
        return;
    }
    if (const int rumour = g->GetStatesNumber(12); rumour >= 0) {
        const std::vector<int> date = g->states[static_cast<std::size_t>(rumour)].Date;
        ChangeGridEvent(cell.Number, !date.empty() ? date[0] : 0, date.size() > 1 ? date[1] : 0);
        g->CloseStates(rumour);
        return;
    }
    if (g->MovedGridNumber.size() <= 1) {
        ChangeGridEvent(cell.Number, 8, 0); // the first step of an act always meets a fight
        return;
    }
    const auto [n, e] = JudgeForceFight();
    if (n + e >= 3) {
        ChangeGridEvent(cell.Number, 8, 0);
        return;
    }
    const float v = hx::Random::value();
    const bool item45 = std::find(g->EquipItems.begin(), g->EquipItems.end(), 45) != g->EquipItems.end();
    const bool card183 = g->IsInDeck(183)[0] == 1;
    switch (MapRules::RollFor(v, n, e, item45, card183)) {
    case MapRules::Encounter::Fight:
        ChangeGridEvent(cell.Number, 8, 0);
        return;
    case MapRules::Encounter::Nothing:
        return;
    case MapRules::Encounter::Event:
        break;
    }
    if (!EventsDateBase) {
        return;
    }
    MapRules::PoolRun run;
    run.atSea = g->IsSea;
    run.actTwo = g->IsActTwo;
    run.act = g->ActNumber;
    run.stage = g->IsActTwo ? g->JudgeNowDiff() : 0;
    run.terrain = cell.TheGrid.GridType;
    run.gaiTe = g->GaiTeCountry;
    run.food = g->Food;
    run.deckSize = g->AllDeck.size();
    run.usedEvents = &g->UsedEvents;
    run.relations = &g->CountryDic;
    const std::vector<int> pool = MapRules::EventPool(EventsDateBase->EventsDates, run);
    if (pool.empty()) {
        // Nothing is left to draw here: the cell stays empty, as if the roll had brought nothing.
        hx::Log::warning("BMapC: no map event can be drawn on cell %d", cell.Number);
        return;
    }
    const int event = pool[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(pool.size())))];
    ChangeGridEvent(cell.Number, event, 0);
    if (const int pos = GetEventPos(event); pos >= 0) {
        const auto& row = EventsDateBase->EventsDates[static_cast<std::size_t>(pos)];
        if (row.IsOneAct || row.IsOnec) {
            g->UsedEvents.push_back(event);
        }
    }
}

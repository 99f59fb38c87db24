// BMapC: the hero's step to a neighbouring cell, the bookkeeping of the cells left, his placement on a
// cell with its days and food, and the two ways he is placed without walking (the rebuild, an event's
// jump).

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/CameraC.h"
#include "game/map/FoodDamageC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapRules.h"

#include <algorithm>

namespace {

// The figure rides 1.2 units a second and counts as arrived within 0.01 of the cell.
constexpr float kRideSpeed = 1.2f;
constexpr float kArrived = 0.01f;

void AddUnique(std::vector<int>& list, int value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

} // namespace

BMEventC* BMapC::Events() const {
    return getComponent<BMEventC>();
}

CameraC* BMapC::Camera() {
    hx::Camera* camera = hx::Camera::main();
    return camera ? camera->getComponent<CameraC>() : nullptr;
}

::MapGridC* BMapC::CellObject(int number) const {
    for (const hx::Handle<::MapGridC>& cell : Grids) {
        if (cell && cell->Number == number) {
            return cell.get();
        }
    }
    return nullptr;
}

void BMapC::StandOn(::MapGridC& cell) {
    if (BMHero) {
        BMHero->transform().setPosition(cell.transform().position());
    }
    NowGrid = &cell;
    if (cell.Choice) {
        cell.Choice->color = hx::Color::white();
        cell.Choice->entity()->setActive(true);
    }
    if (cell.Icon) {
        cell.Icon->entity()->setActive(false);
    }
    for (const hx::Handle<::MapGridC>& c : Grids) {
        if (c) {
            c->IsNearGrid();
        }
    }
}

hx::Task BMapC::HeroMove(hx::Handle<::MapGridC> target) {
    // While the run's first start is open (the starting-deck choice waits) no step begins: the step would
    // hide the choice for good, and a run with IsFirstStart still set spends no days or food.
    const Globle* g = Globle::Ins();
    if (IsOnEvent || IsOnMove || IsOnFight || !target || !NowGrid || (g && g->IsFirstStart)) {
        co_return;
    }
    IsOnMove = true;
    if (BMEventC* events = Events()) {
        events->HideAll();
    }
    if (BMHero) {
        BMHero->Move(BMHeroC::StepFacing(NowGrid->X, NowGrid->Y, target->X, target->Y));
    }
    // One stretch of the ride per frame, the first in the frame of the click.
    while (BMHero && target) {
        hx::Transform& figure = BMHero->transform();
        const hx::Vec3 to = target->transform().position();
        const hx::Vec3 d = to - figure.position();
        const float left = d.length();
        if (left <= kArrived) {
            break;
        }
        const float stride = kRideSpeed * hx::Time::deltaTime();
        figure.setPosition(stride >= left ? to : figure.position() + d * (stride / left));
        auto wait = hx::nextFrame();
        co_await wait;
    }
    if (!target) {
        IsOnMove = false;
        co_return;
    }
    SetGridMoved();
    if (BMHero) {
        BMHero->Stop();
    }
    // The arrival save holds the hero on the cell he left; it stands when the step launches a fight, until
    // the battle saves at its start.
    if (Globle* g = Globle::Ins()) {
        g->BeSaveGame();
    }
    SetHeroPos(target->Number);
    // Saved again once the step has settled: the days, the food and the roll of the entered cell are kept,
    // so a quit now neither loses the step nor lets it be rolled again. A fight is saved by the battle at
    // its start instead (a save here would restore the hero on its cell with the fight gone).
    if (!IsOnFight) {
        if (Globle* g = Globle::Ins()) {
            g->BeSaveGame();
        }
    }
}

void BMapC::SetGridMoved() {
    if (!NowGrid) {
        return;
    }
    const int event = NowGrid->TheGrid.EventNumber;
    UsedEventNumber.push_back(event);
    if (Globle* g = Globle::Ins()) {
        AddUnique(g->MovedGridNumber, NowGrid->Number);
    }
    if (MapRules::ClearedWhenLeft(event)) {
        ChangeGridEvent(NowGrid->Number, -1, 0);
    }
}

void BMapC::ChangeGridEvent(int gridnumber, int eventnumber, int massagenumber) {
    if (::MapGridC* cell = CellObject(gridnumber)) {
        cell->TheGrid.EventNumber = eventnumber;
        if (massagenumber != 0) {
            cell->TheGrid.MassageNumber = massagenumber;
        }
        if (eventnumber == -1) {
            cell->TheGrid.MassageNumber = 0;
        }
    }
    for (Grid& record : MapGrids) {
        if (record.GridNumber == gridnumber) {
            record.EventNumber = eventnumber;
            if (eventnumber == -1) {
                record.MassageNumber = 0;
            } else if (massagenumber != 0) {
                record.MassageNumber = massagenumber;
            }
            break;
        }
    }
}

void BMapC::SetHeroPos(int Number) {
    IsOnMove = false;
    ::MapGridC* cell = CellObject(Number);
    if (!cell) {
        hx::Log::error("BMapC::SetHeroPos(%d): no such cell on this map", Number);
        return;
    }
    StandOn(*cell);
    GetEventNumber();
    GoPosOver();
    if (BMEventC* events = Events()) {
        events->NowWindow = -1;
        events->LastWindow = -1;
    }
    EventHappen();
}

void BMapC::GoPosOver() {
    Globle* g = Globle::Ins();
    if (!g || g->IsFirstStart) {
        return;
    }
    g->DayOver(3);
    const int cost = g->GetFoodCost();
    if (g->Food >= cost + 3) {
        g->AllDeckAutoHealth(false);
    } else if (g->Food <= 0 && FoodDamage) {
        FoodDamage->setActive(true);
        if (auto* effect = FoodDamage->getComponent<FoodDamageC>()) {
            effect->FoodDamage();
        }
    }
    g->ChangeFood(-cost, false);
}

void BMapC::HeroBack() {
    if (!NowGrid) {
        hx::Log::error("BMapC::HeroBack: the hero's cell is not on this map");
        return;
    }
    StandOn(*NowGrid);
    if (BMHero) {
        BMHero->Stop();
        BMHero->JudgeAni();
    }
}

void BMapC::Event48(int MassageType) {
    Globle* g = Globle::Ins();
    if (!g || !EventsDateBase || MassageType < 1 ||
        static_cast<std::size_t>(MassageType) > EventsDateBase->MassagesDate.size()) {
        hx::Log::error("BMapC::Event48(%d): no such message", MassageType);
        return;
    }
    const auto& events = EventsDateBase->MassagesDate[static_cast<std::size_t>(MassageType - 1)].EventNumber;
    if (events.empty()) {
        hx::Log::error("BMapC::Event48(%d): the message names no event", MassageType);
        return;
    }
    const int event = events[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(events.size())))];
    g->AddStates(12, 10, false, {event, MassageType});
}

void BMapC::HeroTrain(bool IsEarth) {
    const int p = GetPosNumber(IsEarth);
    // No cell qualifies: the hero stays where he is and nothing is recorded.
    if (p < 0) {
        return;
    }
    ::MapGridC* cell = CellObject(p);
    if (!cell) {
        return;
    }
    if (Globle* g = Globle::Ins()) {
        AddUnique(g->MovedGridNumber, p);
    }
    StandOn(*cell);
    if (CameraC* camera = Camera()) {
        camera->startTask(camera->SetHeroSlow());
    }
}

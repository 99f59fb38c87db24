/*
 * Registers the open map's controller for BMapC::Ins, prepares its building templates and city
 * name lists from the layout table, and copies the live map into Globle.
 */
#include "game/map/BMapC.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"
#include "game/data/Globle.h"
#include "game/map/MapGridC.h"
#include "game/map/MapTemplates.h"

hx::Handle<BMapC> BMapC::ins_;

BMapC* BMapC::Ins() {
    return ins_.get();
}

void BMapC::awake() {
    hx::setStaticInstance(ins_, this);
}

void BMapC::onDestroy() {
    // Another controller may already have registered itself; the test keeps this one's end from
    // clearing it.
    if (ins_.get() == this) {
        ins_.reset();
    }
}

void BMapC::InsMapDate() {
    BuildGoDic.clear();
    if (!GridDateBase) {
        hx::Log::error("BMapC: no map-layout table, so no buildings and no city names");
        return;
    }
    for (const ::GridDateBase::BuildGoDate& entry : GridDateBase->BuildGoDates) {
        // The contains test comes before the template is made, so a repeated kind does not build a
        // second one.
        if (!BuildGoDic.contains(entry.GridBuildType) && !entry.EarthGo.empty()) {
            BuildGoDic.insert_or_assign(entry.GridBuildType,
                                        MapTemplates::Building(entry.GridBuildType, entry.EarthGo.text()));
        }
    }
    for (const char* name : {"GaoTa", "MuYuan", "QiQiu", "YiNa", "WanLin", "ShengJiao", "LongYa", "ShenYun",
                             "ShenPu", "Town", "Pool", "Island"}) {
        *NameList(name) = *SourceNames(name);
    }
}

void BMapC::OutToGridsDate() {
    // The cell objects hold the live records, so they go into MapGrids before it is copied to
    // Globle.
    for (const hx::Handle<::MapGridC>& cell : Grids) {
        if (cell && cell->Number >= 0 && static_cast<std::size_t>(cell->Number) < MapGrids.size()) {
            MapGrids[static_cast<std::size_t>(cell->Number)] = cell->TheGrid;
        }
    }
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    g->MapGrids = MapGrids;
    g->CityDates = CityDates;
    // With no current cell, Globle keeps its earlier number.
    if (NowGrid) {
        g->NowGridNumber = NowGrid->Number;
    }
}

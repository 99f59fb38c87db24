#pragma once

// The campaign map's controller, reached through BMapC::Ins while the scene "BigMap" is open. Only the
// members the game-state object calls are here so far; the map builds the rest (generation, movement,
// encounters, panels) on this class.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/CardDateBase.h"
#include "game/data/GridDateBase.h"
#include "game/map/CityDate.h"

#include <array>
#include <string>
#include <vector>

class HeroC;
class BMEventC;

class BMapC : public hx::Component {
    HX_COMPONENT(BMapC)

public:
    // The live city record and its save forms (game/map/CityDate.h).
    using CityDate = ::CityDate;
    using CityDateForSaveNew = ::CityDateForSaveNew;
    using CityDateForSave = ::CityDateForSave;

    // The controller of the open map, null outside "BigMap".
    static BMapC* Ins();

    hx::Handle<::HeroC> HeroC;
    std::vector<CityDate> CityDates;
    HX_FIELDS(HeroC, CityDates)

    void awake() override;
    void onDestroy() override;

    // Index in CityDates of the first record with that CityNumber, else of the first with that
    // GridNumber, else -1 (so -1 and the main city's cell both find the main city).
    int GetCityPosNumberWithCityNumber(int CityNumber) const;
    // Replaces a record: the old one goes, the new one is appended at the end.
    void ChangeCityDate(int CityNumber, CityDate NewDate);
    // Renews every city record for a new month (markets, training offers, stocks). Filled in by the map.
    void CityDateRefresh();
    // Writes the live cells, cities and the hero's cell into Globle's copies (the save reads those).
    // Filled in by the map.
    void OutToGridsDate();

private:
    static hx::Handle<BMapC> ins_;
};

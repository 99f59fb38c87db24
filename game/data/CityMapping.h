#pragma once

// The live city record (BMapC::CityDate) to its save form (BMapC::CityDateForSaveNew) and back: field by
// field by name, the army base card by card through CardMapping. The city's MarketItemCost travels in the
// save form's EnemyDate; the save form's own MarketItemCost is written as "no array".

#include "game/data/CardDateBase.h"
#include "game/data/CityDateForSaveNew.h"
#include "game/map/CityDate.h"

class CityMapping {
public:
    static CityDateForSaveNew toSave(const CityDate& city);
    // The city's Dates come back as saved (they are stored, so dropping them would lose them).
    static CityDate fromSave(const CityDateForSaveNew& saved, const CardDateBase* table);
};

#pragma once

// The map's window switcher, a component on the map controller's object.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/platform/Log.h"

#include <vector>

class BMEventC : public hx::Component {
    HX_COMPONENT(BMEventC)

public:
    // Interface windows by number: 1 army base, 2 army market, 3 item market, 4 training choice,
    // 6 hero stats, 12 selling, 14 starting-deck choice, 15 fusion choice.
    std::vector<hx::Handle<hx::Entity>> UiWindows;
    // Number of the open window.
    int NowWindow = 0;
    // The tutorial pointer over the map; a cell's accepted press on a guided page hides it.
    hx::Handle<hx::Entity> Teach;
    HX_FIELDS(UiWindows, NowWindow, Teach)

    // Hides every window, the button and cell tips, the item tooltip and the cell highlights.
    void ToClose() { hx::Log::warning("BMEventC::ToClose: the window switcher is not built yet"); }
    // Opens the hero stats window (window 6) and fills it. Comes with the map's windows.
    void HeroStatsEvent();
    // The openers and the navigation the map's panels call; they come with the window switcher.
    void AmyBaseEvent(int CityNumber);
    void MarketAmyEvent(int CityNumber);
    void MarketItemEvent(int CityNumber);
    void TrainChoicEvent(int CityNumber);
    void UpdateAmyChoiceEvent(int CityNumber);
    void MassageEvent(int CityNumber);
    void TrainHero(int CityNumber);
    void MapEvent();
    void DeckShow();
    void ToSmall();
    void ToBack();
};

#pragma once

// The tower run's controller, reached through PataC::Ins while the scene "tower" is open. Only the members
// the game-state object calls are here so far; the tower builds the rest on this class.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <vector>

class HeroC;
class FoodDamageC;
class ItemTipsC;
class GetAniC;

class PataC : public hx::Component {
    HX_COMPONENT(PataC)

public:
    // The controller of the open tower, null outside "tower".
    static PataC* Ins();

    // Tower windows by number: 1 deck choice, 2 item market, 3 hero stats, 4 army market, 6 fusion, 9 buff.
    std::vector<hx::Handle<hx::Entity>> UiWindows;
    hx::Handle<::HeroC> HeroC;
    hx::Handle<::FoodDamageC> FoodDamageC;
    hx::Handle<::ItemTipsC> ItemTipsC; // the tower's item tooltip
    hx::Handle<::GetAniC> GetAniC;     // the tower's reward fly-ins
    int NowWindow = 0;                 // the open tower window (2: the item market)
    HX_FIELDS(UiWindows, HeroC, FoodDamageC, ItemTipsC, GetAniC, NowWindow)

    void awake() override;
    void onDestroy() override;

    // Opens the tower's hero stats window (window 3) and fills it. Comes with the tower screens.
    void OpenHeroStats();
    // Opens the tower's deck view and refreshes it. Comes with the tower screens.
    void OpenDeckShow();
    // Ends the tower's deck choice and goes on with the run. Comes with the tower screens.
    void PataEndChoice();

private:
    static hx::Handle<PataC> ins_;
};

#pragma once

// The map's window switcher, a component on the map controller's object. Every panel of the map is one
// of seventeen windows; the switcher shows at most one at a time (the mini map and the deck view open
// over the window behind them), remembers the window the restore button brings back (NowWindow) and
// the one the back buttons return to (LastWindow), minimises the current window to the restore button,
// and starts the tutorial pages that belong to some windows.
//
// A window whose panel is not in the scene (its entry is empty, or its object has no panel component)
// is skipped with a note: the caller goes on as if the window had been shown and closed again.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <array>
#include <vector>

class BMEventC : public hx::Component {
    HX_COMPONENT(BMEventC)

public:
    // The windows by index.
    enum Window {
        kCity = 0,
        kAmyBase = 1,
        kMarketAmy = 2,
        kMarketItem = 3,
        kTrainChoice = 4,
        kTrainAmy = 5,
        kHeroStats = 6,
        kEvent = 7,
        kMiniMap = 8,
        kMassage = 9,
        kTrainHero = 10,
        kDeckShow = 11,
        kMarketSell = 12,
        kUpdateAmy = 13,
        kChoiceDeck = 14,
        kFixAmyChoice = 15,
        kFixAmy = 16,
        kWindowCount = 17
    };

    std::vector<hx::Handle<hx::Entity>> UiWindows = std::vector<hx::Handle<hx::Entity>>(kWindowCount);
    int NowWindow = -1;                 // the window the restore button brings back
    int LastWindow = -1;                // the window the back buttons return to
    hx::Handle<hx::Entity> ToBigButton; // the restore button
    hx::Handle<hx::Entity> Teach;       // the tutorial overlay (its TeachC shows the pages)
    HX_FIELDS(UiWindows, NowWindow, LastWindow, ToBigButton, Teach)

    // ---- Openers ----
    void CityEvent(int CityNumber);
    void AmyBaseEvent(int CityNumber);
    void MarketAmyEvent(int CityNumber);
    void MarketItemEvent(int CityNumber);
    void TrainChoicEvent(int CityNumber);
    void UpdateAmyChoiceEvent(int CityNumber);
    void BackTrainChoice();
    void TrainAmyEvent(int CityNumber, int TrainType, const std::vector<int>& CardsNumber);
    void HeroStatsEvent();
    void EventShow(int EventNumber, int Eventact);
    void MapEvent();
    void MassageEvent(int CityNumber);
    void TrainHero(int CityNumber);
    void DeckShow();
    void MarketSellEvent(int CityNumber, int EventNumber);
    void UpdateAmyEvent(int CityNumber, const std::vector<int>& CardsNumber);
    void FixAmyEvent(const std::vector<int>& CardsNumber);
    // The starting-deck choice (shown directly by its users): true when its panel is there and started.
    bool ChoiceDeckEvent();

    // ---- Navigation ----
    // Hides every window behind the restore button (NowWindow is kept).
    void ToSmall();
    // Brings NowWindow back. Only while NowWindow names a window; otherwise the button just goes.
    void ToBig();
    // Hides every window, the tooltips and the cells' hover texts; no restore button.
    void ToClose();
    // Returns to LastWindow (only while it names a window).
    void ToBack();
    // One frame later, shows the tutorial page of a window when the tutorial waits on that window.
    hx::Task OpenTeach(int TeachType);

    // Hides the windows and the restore button (a step of the hero).
    void HideAll();
    // True while one of the windows is shown over the map.
    bool AnyWindowShown() const;
    // True when `window` names one of the seventeen windows.
    static bool IsWindow(int window) { return window >= 0 && window < kWindowCount; }
    // The window's object when it is in the scene (null otherwise; its absence is noted once).
    hx::Entity* WindowObject(int window);

private:
    void HideWindows();
    void HideTips();
    void CloseCellTexts();
    // Hides the others when asked, shows the window and returns its object (null when it is absent).
    hx::Entity* Show(int window, bool hideOthers);
    template <class Panel> Panel* Open(int window, bool hideOthers = true);
    void StartTeach(int TeachType);

    std::array<bool, kWindowCount> missingNoted_{};
};

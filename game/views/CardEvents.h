#pragma once

// The click router beside a card face: what a click on the face means in the panel that shows it.
// The panel gives each face a signed click kind (InsCardEvents); a picked face carries the negative of
// its kind, so a second click unpicks it. Kinds: 0 none; 1 army base move, 5 dismiss choice (army
// base); 2 training and 6 upgrade picks; 3 map army market buy; 4 battle reward; 7 starting-deck pick;
// 8 fusion pick; 9 tower deck pick; 10 tower army market buy; 11 tower card buff.
//
// The panels are bound when the face wakes, by scene: "BigMap" from the map's windows (1 army base,
// 4 training, 2 army market, 15 fusion), "tower" from the tower's (4 army market, 6 fusion, 9 buff);
// the deck choices and the battle's result panel are found when used (and a panel bound empty is
// looked for again at the click).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/CardDateBase.h"

class CardC;
class BMAmybaseC;
class BMTrainChoice;
class BMFixAmyChoice;
class BMMarketAmyC;
class PataCardBuffC;
class BMChoicDeckC;

class CardEvents : public hx::Component {
    HX_COMPONENT(CardEvents)

public:
    bool CanChioce = false; // the face can be picked now
    hx::Handle<::BMAmybaseC> BMAmybaseC;
    hx::Handle<::BMTrainChoice> BMTrainChoice;
    hx::Handle<::BMFixAmyChoice> BMFixAmyChoice;
    hx::Handle<::BMMarketAmyC> BMMarketAmyC;
    hx::Handle<::PataCardBuffC> PataCardBuffC;
    int MarketNumber = 0; // the face's slot in a market
    hx::Handle<::CardC> CardC;
    int NowEventsNumber = 0; // the click kind, signed
    HX_FIELDS(CanChioce, BMAmybaseC, BMTrainChoice, BMFixAmyChoice, BMMarketAmyC, PataCardBuffC, MarketNumber,
              CardC, NowEventsNumber)

    // Sets the click kind: a positive kind can be picked (highlight off), a negative one is picked
    // (highlight on), 0 takes no click (highlight off).
    void InsCardEvents(int EventNumber);
    // The click: dispatched on the kind, ending with click sound 3 when the kind is handled.
    void clickevent();
    // Binds the panels of the active scene.
    void BindPanels();

    // The army market buys (kinds 3 and 10); true when the click was taken (also when refused for
    // money: the click still sounds).
    bool BuyAmy();
    bool PataBuyAmy();

    void awake() override;
    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;
    void onPointerClick(const hx::PointerEvent& ev) override;

private:
    void SetHighlight(bool on);
    // The kinds, one each (true when handled: the click sound follows).
    bool ArmyBaseMove();
    bool TwoSlotPick(int kind);
    bool Reward();
    bool Dismiss();
    bool StartingDeck(int kind);
    bool FusionPick(int kind);
    bool TowerDeck(int kind);
    bool DeckPick(int kind, ::BMChoicDeckC* choice, bool tower);
    enum class Paid { NoMarket, Short, Yes };
    // Pays the price of this face's market slot.
    Paid PayForSlot();
    bool CardBuff(int kind);
    const ::CardDateBase::Card& Card() const;
};

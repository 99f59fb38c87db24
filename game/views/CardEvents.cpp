/*
 * Turns a click on a card face into the action of the panel that shows it. The owner sets a kind
 * with InsCardEvents; clickevent finds the panels if needed, sends the kind to one handler and
 * plays a sound when that handler reports the click as handled. The sign carries the state:
 * positive offers the action, negative marks a card already picked or taken, 0 does nothing.
 * Picking handlers flip the sign, so a second click undoes the first. The handlers change the
 * run's deck and money, the city records and the panels' slots directly, then have the panel
 * redraw where it needs to.
 */
#include "game/views/CardEvents.h"

#include "engine/core/Entity.h"
#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/battle/WinChooseC.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/map/BMAmybaseC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMapC.h"
#include "game/map_events/BMFixAmyChoice.h"
#include "game/map_events/BMMarketAmyC.h"
#include "game/map_events/BMTrainChoice.h"
#include "game/tower/PataC.h"
#include "game/tower/PataCardBuffC.h"
#include "game/views/CardC.h"
#include "game/views/GetAniC.h"
#include "game/views/ViewScene.h"

#include <algorithm>
#include <cstdlib>

using ViewBuild::ShowIf;

namespace {

// Map windows and tower windows the faces pick into.
constexpr int kMapArmyBase = 1, kMapArmyMarket = 2, kMapTraining = 4, kMapStartingDeck = 14, kMapFusion = 15;
// The same kind of window has a different number in each scene: the army market is 2 on the map
// and 4 in the tower, fusion 15 and 6.
constexpr int kTowerDeck = 1, kTowerArmyMarket = 4, kTowerFusion = 6, kTowerBuff = 9;
// The battle's tutorial page opened by taking a reward card during a guided page.
constexpr int kRewardTeachPage = 22;

// Puts `only` into the first free slot the other slot does not hold already; true when it did.
bool PickInto(std::array<int, 2>& slots, int only, int& filled) {
    // A 0 marks a free slot, and slot 0 is tried first. {5, 0} with 9 becomes {5, 9} and filled is
    // 1; {0, 7} with 7 is refused, because one card may not fill both slots. On refusal filled
    // keeps the caller's value.
    if (slots[0] == 0 && slots[1] != only) {
        slots[0] = only;
        filled = 0;
        return true;
    }
    if (slots[1] == 0 && slots[0] != only) {
        slots[1] = only;
        filled = 1;
        return true;
    }
    return false;
}

void Unpick(std::array<int, 2>& slots, int only) {
    // Slots don't move up: {5, 9} without 5 is {0, 9}, and the next pick lands in slot 0 again.
    for (int& s : slots) {
        if (s == only) {
            s = 0;
        }
    }
}

bool GuidedPageUp() {
    const Globle* g = Globle::Ins();
    return g && g->UnBlockTeach[1] == 1;
}

} // namespace

void CardEvents::awake() {
    // A face set by the builder is kept; otherwise the one on the same object is taken.
    if (!CardC) {
        CardC = getComponent<::CardC>();
    }
    BindPanels();
}

void CardEvents::BindPanels() {
    using namespace ViewScene;
    // In a scene other than these two the handles stay unset, and the handlers that need such a
    // panel return false.
    if (InScene(SceneNames::BigMap)) {
        BMAmybaseC = MapWindow<::BMAmybaseC>(kMapArmyBase);
        BMTrainChoice = MapWindow<::BMTrainChoice>(kMapTraining);
        BMMarketAmyC = MapWindow<::BMMarketAmyC>(kMapArmyMarket);
        BMFixAmyChoice = MapWindow<::BMFixAmyChoice>(kMapFusion);
    } else if (InScene(SceneNames::Tower)) {
        BMMarketAmyC = TowerWindow<::BMMarketAmyC>(kTowerArmyMarket);
        BMFixAmyChoice = TowerWindow<::BMFixAmyChoice>(kTowerFusion);
        PataCardBuffC = TowerWindow<::PataCardBuffC>(kTowerBuff);
    }
}

const CardDateBase::Card& CardEvents::Card() const {
    // The shared blank card lets callers read numbers through the reference even when there is no
    // face.
    static const CardDateBase::Card none;
    return CardC ? CardC->TheCard : none;
}

void CardEvents::SetHighlight(bool on) {
    if (CardC) {
        ShowIf(CardC->Choice, on);
    }
}

void CardEvents::InsCardEvents(int EventNumber) {
    NowEventsNumber = EventNumber;
    // A negative kind stays lit: CanChioce is false then, so the hover handlers leave the
    // highlight alone. For example, 2 lights up under the pointer, while -2 is lit until a click
    // turns it back to 2.
    CanChioce = EventNumber > 0;
    SetHighlight(EventNumber < 0);
}

void CardEvents::onPointerEnter(const hx::PointerEvent&) {
    if (!ViewScene::OnTouchDevice() && CanChioce) {
        SetHighlight(true);
    }
}

void CardEvents::onPointerExit(const hx::PointerEvent&) {
    if (!ViewScene::OnTouchDevice() && CanChioce) {
        SetHighlight(false);
    }
}

void CardEvents::onPointerClick(const hx::PointerEvent& ev) {
    if (ev.button == 0) {
        clickevent();
    }
}

void CardEvents::clickevent() {
    const int k = NowEventsNumber;
    if (k == 0) {
        return;
    }
    // The search is repeated only while none of the five panels is known; one found panel is
    // enough to stop it.
    if (!BMAmybaseC && !BMTrainChoice && !BMMarketAmyC && !BMFixAmyChoice && !PataCardBuffC) {
        BindPanels(); // the face was made before its panel
    }
    bool handled = false;
    // The kinds that test k > 0 are one-way: once negative, a click on them does nothing and makes
    // no sound. The others receive the sign and handle both directions.
    switch (std::abs(k)) {
    case 1:
        handled = k > 0 && ArmyBaseMove();
        break;
    case 2:
    case 6:
        handled = TwoSlotPick(k);
        break;
    case 3:
        handled = k > 0 && BuyAmy();
        break;
    case 4:
        handled = k > 0 && Reward();
        break;
    case 5:
        handled = k > 0 && Dismiss();
        break;
    case 7:
        handled = StartingDeck(k);
        break;
    case 8:
        handled = FusionPick(k);
        break;
    case 9:
        handled = TowerDeck(k);
        break;
    case 10:
        handled = k > 0 && PataBuyAmy();
        break;
    case 11:
        handled = CardBuff(k);
        break;
    default:
        break;
    }
    // True means the panel was there to take the click, not that something changed: a pick with
    // both slots full still sounds.
    if (handled) {
        ViewScene::Sound(3);
    }
}

bool CardEvents::ArmyBaseMove() {
    Globle* g = Globle::Ins();
    BMapC* map = BMapC::Ins();
    if (!BMAmybaseC || !g || !map) {
        return false;
    }
    // At least one card must stay in the deck, so a deck of one moves nothing.
    if (g->AllDeck.size() >= 2) {
        const int city = BMAmybaseC->NowCityNumber;
        const int at = map->GetCityPosNumberWithCityNumber(city);
        if (at >= 0) {
            // This is a copy; changes to it count only once ChangeCityDate has stored them.
            BMapC::CityDate record = map->CityDates[static_cast<std::size_t>(at)];
            // Only the city's own slots take a card (a list may hold more entries than it has slots).
            const auto slots = record.AmyBase.begin() +
                               std::clamp<std::ptrdiff_t>(record.AmyBaseNumber, 0,
                                                          static_cast<std::ptrdiff_t>(record.AmyBase.size()));
            // Number 0 marks an empty slot. With six entries and AmyBaseNumber 4 only the first
            // four are searched, and place == slots means the city is full.
            auto place = std::find_if(record.AmyBase.begin(), slots,
                                      [](const CardDateBase::Card& c) { return c.Number == 0; });
            const int pos = g->GetOneCardPos(Card().OnlyNumber);
            if (place != slots && pos >= 0) {
                const int before = BMAmybaseC->AmyEatFood();
                *place = g->AllDeck[static_cast<std::size_t>(pos)];
                // The card is copied into the city before it is erased, as erasing shifts the
                // cards behind it and pos would then name another one.
                g->AllDeck.erase(g->AllDeck.begin() + pos);
                // The upkeep is read from the city's stored record, so it is stored before the second
                // reading; the food change then goes into the stored record.
                map->ChangeCityDate(city, record);
                const int after = BMAmybaseC->AmyEatFood();
                // If upkeep rises from 10 to 13, FoodForYear changes by 10 - 13 = -3.
                record.FoodForYear += before - after;
                map->ChangeCityDate(city, record);
            }
        }
        // Redrawn even when no card moved.
        BMAmybaseC->InsAmyBase(city);
    }
    return true;
}

bool CardEvents::TwoSlotPick(int k) {
    if (!BMTrainChoice) {
        return false;
    }
    const int only = Card().OnlyNumber;
    if (k > 0) {
        int filled = -1;
        // When no slot takes the card, its kind stays positive and the face stays unmarked.
        if (PickInto(BMTrainChoice->ChoiceCardNumber, only, filled)) {
            InsCardEvents(-k);
        }
    } else {
        // k is negative here, so -k restores the same kind, 2 or 6, as an offer.
        InsCardEvents(-k);
        Unpick(BMTrainChoice->ChoiceCardNumber, only);
    }
    BMTrainChoice->MinionsRefresh();
    return true;
}

CardEvents::Paid CardEvents::PayForSlot() {
    Globle* g = Globle::Ins();
    // The range 0 to 7 protects the price and entry lookups by MarketNumber, here and in the two
    // buying handlers.
    if (!BMMarketAmyC || !g || MarketNumber < 0 || MarketNumber >= 8) {
        return Paid::NoMarket;
    }
    const int price = BMMarketAmyC->AmysCost[static_cast<std::size_t>(MarketNumber)];
    // A price equal to the money is accepted, leaving 0.
    if (g->Money < price) {
        return Paid::Short; // refused; the click still sounds
    }
    // The money is gone once Yes is returned, so the caller has to hand over the card.
    g->ChangeMoney(-price, true);
    return Paid::Yes;
}

bool CardEvents::BuyAmy() {
    const Paid paid = PayForSlot();
    if (paid != Paid::Yes) {
        // Short counts as handled and NoMarket does not, which decides whether the click sounds.
        return paid == Paid::Short;
    }
    Globle* g = Globle::Ins();
    const auto slot = static_cast<std::size_t>(MarketNumber);
    ::MarketAmyC* entry = BMMarketAmyC->MarketAmyCs[slot].get();
    // The market entry's number comes first; the face's own number serves when there is no entry.
    const int number = entry ? entry->CardNumber : Card().Number;
    g->GetCard(number);
    if (entry) {
        entry->entity()->setActive(false);
    }
    if (BMapC* map = BMapC::Ins()) {
        const int at = map->GetCityPosNumberWithCityNumber(BMMarketAmyC->CityNumber);
        if (at >= 0) {
            BMapC::CityDate record = map->CityDates[static_cast<std::size_t>(at)];
            // The bought offer is this face's own entry, also when an equal offer stands before it.
            std::vector<int>& offers = record.MarketAmy;
            // A sold offer becomes 0 and keeps its place, so the other offers still match their
            // slots. With {3, 5, 3} and slot 2 the result is {3, 5, 0}; the search for the first
            // equal number is used only when the slot itself doesn't match.
            if (slot < offers.size() && offers[slot] == number) {
                offers[slot] = 0;
            } else if (auto it = std::find(offers.begin(), offers.end(), number); it != offers.end()) {
                *it = 0;
            }
            map->ChangeCityDate(BMMarketAmyC->CityNumber, record);
        }
    }
    return true;
}

bool CardEvents::Reward() {
    Globle* g = Globle::Ins();
    if (!g) {
        return false;
    }
    // Turned negative before anything is given, so a second click can't take the reward again.
    InsCardEvents(-4);
    GameFightC* fight = GameFightC::Ins();
    // With ActNumber above 0 the run gets a card by its number and this face alone is hidden.
    // Otherwise it gets the shown card itself, with whatever that copy carries, and the whole card
    // choice is hidden.
    if (g->ActNumber > 0) {
        if (CardC) {
            CardC->entity()->setActive(false);
        }
        g->GetCard(Card().Number);
        if (GuidedPageUp() && fight && fight->Teach) {
            if (auto* teach = fight->Teach->getComponentInChildren<TeachC>(true)) {
                teach->InsTeachDate(kRewardTeachPage, 0);
            }
        }
    } else {
        if (fight && fight->WinChoose) {
            if (auto* panel = fight->WinChoose->getComponent<WinChooseC>()) {
                ShowIf(panel->CardChoose, false);
            }
        }
        g->GetCardBuff(Card());
    }
    return true;
}

bool CardEvents::Dismiss() {
    Globle* g = Globle::Ins();
    if (!BMAmybaseC || !g) {
        return false;
    }
    // The last card of the deck can't be dismissed; such a click still sounds.
    if (g->AllDeck.size() > 1) {
        BMAmybaseC->ChoiceDelteCard(Card().OnlyNumber);
        BMAmybaseC->InsDeleCard();
    }
    return true;
}

bool CardEvents::StartingDeck(int k) {
    return DeckPick(k, ViewScene::MapWindow<BMChoicDeckC>(kMapStartingDeck), false);
}

bool CardEvents::TowerDeck(int k) {
    return DeckPick(k, ViewScene::TowerWindow<BMChoicDeckC>(kTowerDeck), true);
}

// Shared by kinds 7 and 9, which differ in what identifies a card: the starting deck goes by its
// number, the tower deck takes the whole card.
bool CardEvents::DeckPick(int k, BMChoicDeckC* choice, bool tower) {
    if (!choice) {
        return false;
    }
    const int kind = std::abs(k);
    if (k > 0) {
        // A full choice ignores further picks and leaves the sign positive, while a picked card
        // can still be given back.
        if (!choice->IsFull()) {
            tower ? choice->ChoicePataCard(Card()) : choice->ChoiceCardEvent(Card().Number);
            InsCardEvents(-kind);
        }
    } else {
        tower ? choice->UnChoicePataCard(Card()) : choice->UnChoiceCardEvent(Card().Number);
        InsCardEvents(kind);
    }
    return true;
}

bool CardEvents::FusionPick(int k) {
    if (!BMFixAmyChoice) {
        return false;
    }
    const int only = Card().OnlyNumber;
    if (k > 0) {
        int filled = -1;
        if (PickInto(BMFixAmyChoice->ChoiceCardNumber, only, filled)) {
            // The card is stored at the index PickInto filled, so ChoiceCards and ChoiceCardNumber
            // describe the same slot.
            BMFixAmyChoice->ChoiceCards[static_cast<std::size_t>(filled)] = Card();
            InsCardEvents(-k);
            // Filling slot 0 also calls InsFixAmyChoice(0), before the refresh; filling slot 1, or
            // finding no room, only refreshes.
            if (filled == 0) {
                BMFixAmyChoice->InsFixAmyChoice(0);
                BMFixAmyChoice->MinionsRefresh();
                return true;
            }
        }
        BMFixAmyChoice->MinionsRefresh();
    } else {
        InsCardEvents(-k);
        // This frees the slot by its number alone; the entry in ChoiceCards is not cleared here.
        Unpick(BMFixAmyChoice->ChoiceCardNumber, only);
        BMFixAmyChoice->MinionsRefresh();
        BMFixAmyChoice->CardRefresh();
    }
    return true;
}

bool CardEvents::PataBuyAmy() {
    const Paid paid = PayForSlot();
    if (paid != Paid::Yes) {
        return paid == Paid::Short;
    }
    Globle* g = Globle::Ins();
    const auto slot = static_cast<std::size_t>(MarketNumber);
    // The shown card itself is passed, not just its number, and the returned value is what the
    // tower's GetAniC is given to present.
    const int only = g->GetCardBuff(Card());
    if (PataC* tower = PataC::Ins(); tower && tower->GetAniC) {
        tower->GetAniC->GetObject(0, {only});
    }
    if (::MarketAmyC* entry = BMMarketAmyC->MarketAmyCs[slot].get()) {
        entry->entity()->setActive(false);
    }
    return true;
}

bool CardEvents::CardBuff(int k) {
    if (!PataCardBuffC) {
        return false;
    }
    // Picking leaves this face's kind unchanged here, while undoing sets it back to 11 before the
    // panel is told.
    if (k > 0) {
        PataCardBuffC->IntoChoiceCard(Card().OnlyNumber);
    } else {
        InsCardEvents(11);
        PataCardBuffC->OutChoiceCard(Card().OnlyNumber);
    }
    return true;
}

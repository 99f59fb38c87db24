#pragma once

// Map window 1 in two modes. The army base of a city: the deck's cards are listed, a click stations one
// in a free garrison slot of the city (the card view does that) and a click on a garrison slot takes it
// back; each of the first three garrison slots eats 8 of the city's yearly food. The remove-a-card
// picker (a map event): a clicked deck card waits in slot 0, outside the deck, until Yes removes it for
// good; a second pick returns the first one to the end of the deck, and closing the picker any other way
// returns the waiting card too, so no card leaves the deck unless the player confirms.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CardDateBase.h"

#include <vector>

class CardPager;

class BMAmybaseC : public hx::Component {
    HX_COMPONENT(BMAmybaseC)

public:
    hx::Handle<hx::ui::Text> WinName;
    hx::Handle<hx::ui::Text> LastFood;              // the city's yearly food without the garrison's upkeep
    hx::Handle<hx::ui::Text> NowFood;               // with it
    std::vector<hx::Handle<hx::ui::Image>> Minions; // garrison slot pictures; each one's parent is its frame
    hx::Handle<hx::Entity> List;                    // the listed deck cards
    hx::Handle<hx::ui::Button> BackButton;
    hx::Handle<hx::ui::Button> YesButton;
    hx::Handle<hx::Entity> Di; // the main city's backdrop
    int NowCityNumber = 0;     // city of the open army base
    bool IsCity = true;        // false: the remove-a-card picker
    ::CardDateBase::Card WaitToDelteCard;
    hx::Handle<::CardPager> Pager;
    HX_FIELDS(WinName, LastFood, NowFood, Minions, List, BackButton, YesButton, Di, NowCityNumber, IsCity,
              WaitToDelteCard, Pager)

    static constexpr int kSlots = 4;
    static constexpr int kPerPage = 10;
    static constexpr int kUpkeep = 8;   // food a year per fed garrison card
    static constexpr int kFedSlots = 3; // slots past the third eat nothing

    // The army base of a city (-1 the main city).
    void InsAmyBase(int Citynumber);
    // Food the garrison of NowCityNumber eats: 8 per card among its first three slots.
    int AmyEatFood() const;
    // The picker: the waiting card in slot 0 and the deck listed for picking.
    void InsDeleCard();
    // Returns a waiting card to the deck, then takes deck card OnlyNumber out to wait.
    void ChoiceDelteCard(int OnlyNumber);
    // The Yes button: in the picker the waiting card is gone for good and the windows close.
    void DelteYes();
    // A garrison slot's click: the card goes back to the deck (in the picker: the waiting card does).
    void BackAmyBase(int number);

    // The garrison food rule, without a scene.
    static int EatFood(const std::vector<::CardDateBase::Card>& garrison);

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // The window, hidden, under `parent` (an interface object).
    static BMAmybaseC* Create(hx::Entity& parent);

private:
    void ListDeck(int clickKind);
    void ReturnWaitingCard();
    void ShowSlot(int i, bool frame, const ::CardDateBase::Card* card);
};

/*
 * Serves one window in two modes split by IsCity: a city's garrison, and a picker that removes a
 * deck card. InsAmyBase and InsDeleCard fill the window for their mode and set the flag on which
 * the click and enable handlers branch. A picked card lives in WaitToDelteCard and not in Globle's
 * AllDeck until it is confirmed or returned. Garrison changes are made on a copy of the city's
 * record and written back through ChangeCityDate.
 */
#include "game/map/BMAmybaseC.h"

#include "engine/core/Lifecycle.h"
#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/CardPager.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "game/views/CardPortrait.h"
#include "game/views/ViewBuild.h"

#include <algorithm>

namespace {

constexpr int kArmyBaseTitle = 9, kPickerTitle = 34;
constexpr int kStationKind = 1, kPickKind = 5;

// A negative i wraps to a huge size_t and so fails the bounds check too, giving an empty string.
std::string BMText(int i) {
    const Globle* g = Globle::Ins();
    if (!g || !g->EnemyDateBase) {
        return {};
    }
    const std::vector<std::string>& words = g->EnemyDateBase->BMTextDate;
    return static_cast<std::size_t>(i) < words.size() ? words[static_cast<std::size_t>(i)] : std::string();
}

// The blank put into an emptied slot: the table's row 0, or a default-constructed card when that
// row can't be reached.
CardDateBase::Card NoCard() {
    const Globle* g = Globle::Ins();
    const CardDateBase::Card* row = g ? g->CardRow(0) : nullptr;
    return row ? *row : CardDateBase::Card{};
}

BMEventC* Events() {
    BMapC* map = BMapC::Ins();
    return map ? map->getComponent<BMEventC>() : nullptr;
}

} // namespace

// Counts by position and not by how many cards there are: cards in slots 0, 2 and 3 cost 16,
// because slot 3 is past the fed ones.
int BMAmybaseC::EatFood(const std::vector<CardDateBase::Card>& garrison) {
    int fed = 0;
    for (std::size_t i = 0; i < garrison.size() && i < static_cast<std::size_t>(kFedSlots); ++i) {
        fed += garrison[i].Number != 0 ? 1 : 0;
    }
    return kUpkeep * fed;
}

int BMAmybaseC::AmyEatFood() const {
    const BMapC* map = BMapC::Ins();
    if (!map) {
        return 0;
    }
    const int at = map->GetCityPosNumberWithCityNumber(NowCityNumber);
    return at < 0 ? 0 : EatFood(map->CityDates[static_cast<std::size_t>(at)].AmyBase);
}

void BMAmybaseC::ListDeck(int clickKind) {
    if (List) {
        // Goes backwards by index, so that the children still to visit keep their indices even if
        // a destroyed one leaves the list at once.
        for (std::size_t i = List->childCount(); i-- > 0;) {
            hx::destroy(List->child(i));
        }
    }
    const Globle* g = Globle::Ins();
    if (g && List) {
        for (const CardDateBase::Card& card : g->AllDeck) {
            CardC* face = CardC::Create(List.get());
            face->InsCard(card);
            face->getComponent<CardEvents>()->InsCardEvents(clickKind);
        }
    }
    if (Pager) {
        Pager->Refresh();
    }
}

// The picture's parent is the slot's frame, so `frame` opens the slot and `card` fills it; an open
// slot without a card shows its frame alone.
void BMAmybaseC::ShowSlot(int i, bool frame, const CardDateBase::Card* card) {
    if (i < 0 || static_cast<std::size_t>(i) >= Minions.size() || !Minions[static_cast<std::size_t>(i)]) {
        return;
    }
    hx::ui::Image* picture = Minions[static_cast<std::size_t>(i)].get();
    if (hx::Entity* slot = picture->entity()->parent()) {
        slot->setActive(frame);
    }
    const bool shown = frame && card && card->Number != 0;
    picture->entity()->setActive(shown);
    if (shown) {
        picture->spriteName = CardPortrait::Of(*card);
    }
}

void BMAmybaseC::InsAmyBase(int Citynumber) {
    if (WinName) {
        WinName->text = BMText(kArmyBaseTitle);
    }
    // Must be set before AmyEatFood below, which looks the city up by this member.
    NowCityNumber = Citynumber;
    IsCity = true;
    ViewBuild::ShowIf(BackButton, true);
    ViewBuild::ShowIf(YesButton, false);
    ListDeck(kStationKind);
    ViewBuild::ShowIf(Di, Citynumber == -1);

    const BMapC* map = BMapC::Ins();
    const int at = map ? map->GetCityPosNumberWithCityNumber(Citynumber) : -1;
    const CityDate* city = at < 0 ? nullptr : &map->CityDates[static_cast<std::size_t>(at)];
    const int eats = AmyEatFood();
    const int year = city ? city->FoodForYear : 0;
    if (LastFood) {
        // FoodForYear already has the upkeep taken off, so it is added back here: a stored 100
        // with two fed cards shows 116 as LastFood and 100 as NowFood.
        LastFood->text = std::to_string(eats >= 1 ? year + eats : year);
    }
    if (NowFood) {
        NowFood->text = std::to_string(year);
    }
    for (int i = 0; i < static_cast<int>(Minions.size()); ++i) {
        const bool frame = city && i < city->AmyBaseNumber;
        const CardDateBase::Card* card = city && static_cast<std::size_t>(i) < city->AmyBase.size()
                                             ? &city->AmyBase[static_cast<std::size_t>(i)]
                                             : nullptr;
        ShowSlot(i, frame, card);
    }
    if (Globle* g = Globle::Ins()) {
        g->TopRefresh();
    }
}

void BMAmybaseC::InsDeleCard() {
    if (WinName) {
        WinName->text = BMText(kPickerTitle);
    }
    IsCity = false;
    ViewBuild::ShowIf(BackButton, false);
    ViewBuild::ShowIf(YesButton, true);
    ViewBuild::ShowIf(Di, false);
    for (int i = 0; i < static_cast<int>(Minions.size()); ++i) {
        ShowSlot(i, i == 0, i == 0 ? &WaitToDelteCard : nullptr);
    }
    ListDeck(kPickKind);
    if (YesButton) {
        YesButton->interactable = WaitToDelteCard.Number != 0;
    }
}

void BMAmybaseC::ReturnWaitingCard() {
    if (WaitToDelteCard.Number == 0) {
        return;
    }
    if (Globle* g = Globle::Ins()) {
        g->AllDeck.push_back(WaitToDelteCard);
    }
    WaitToDelteCard = NoCard();
}

void BMAmybaseC::ChoiceDelteCard(int OnlyNumber) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // The earlier pick goes back first, or the assignment below would overwrite it and lose it. It
    // goes back even when OnlyNumber is not found.
    ReturnWaitingCard();
    const int pos = g->GetOneCardPos(OnlyNumber);
    if (pos < 0) {
        return;
    }
    WaitToDelteCard = g->AllDeck[static_cast<std::size_t>(pos)];
    g->AllDeck.erase(g->AllDeck.begin() + pos);
}

void BMAmybaseC::DelteYes() {
    BMEventC* events = Events();
    if (IsCity) {
        if (events) {
            events->ToBack();
        }
        return;
    }
    // The card must be blanked before the window is hidden: onDisable returns a card that still
    // waits, which would undo the removal.
    WaitToDelteCard = NoCard();
    if (BMapC* map = BMapC::Ins()) {
        map->IsOnEvent = false;
    }
    if (events) {
        events->ToClose();
    }
    // The switcher hides the window; without one the picker still goes.
    entity()->setActive(false);
}

void BMAmybaseC::BackAmyBase(int number) {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    if (!IsCity) {
        // The slot number plays no part here, since the picker holds a single waiting card.
        if (WaitToDelteCard.Number != 0) {
            ReturnWaitingCard();
            InsDeleCard();
        }
        return;
    }
    BMapC* map = BMapC::Ins();
    const int at = map ? map->GetCityPosNumberWithCityNumber(NowCityNumber) : -1;
    if (at < 0) {
        return;
    }
    CityDate record = map->CityDates[static_cast<std::size_t>(at)];
    if (number < 0 || static_cast<std::size_t>(number) >= record.AmyBase.size() ||
        record.AmyBase[static_cast<std::size_t>(number)].Number == 0) {
        return;
    }
    // The city is credited the difference in upkeep: with the first three slots full, taking one
    // card gives 24 - 16 = 8 food back, while a card past them leaves both values equal.
    const int before = EatFood(record.AmyBase);
    g->AllDeck.push_back(record.AmyBase[static_cast<std::size_t>(number)]);
    record.AmyBase[static_cast<std::size_t>(number)] = NoCard();
    const int after = EatFood(record.AmyBase);
    record.FoodForYear += before - after;
    map->ChangeCityDate(NowCityNumber, record);
    InsAmyBase(NowCityNumber);
}

void BMAmybaseC::start() {
    // The table's card 0 in place of the empty record; never over a card picked before this first frame.
    if (WaitToDelteCard.Number == 0) {
        WaitToDelteCard = NoCard();
    }
}

void BMAmybaseC::onEnable() {
    // Brought back (restored after minimising) in the picker: the deck may have changed meanwhile.
    if (!IsCity && List) {
        InsDeleCard();
    }
}

void BMAmybaseC::onDisable() {
    // Closed other than by Yes (another window, minimised, the hero stepping on): the card goes back.
    if (!IsCity && WaitToDelteCard.Number != 0) {
        ReturnWaitingCard();
    }
}

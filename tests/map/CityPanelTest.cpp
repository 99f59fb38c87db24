// The city panel and the army base: what a building shows by its kind and owner, which service buttons a
// record offers on land and at sea, plundering before and from day 23, the boat, the garrison's food, and
// the remove-a-card picker that never loses a card unless Yes is pressed.

#include "MapPanelsFixture.h"
#include "engine/platform/Archives.h"
#include "game/map/BMAmybaseC.h"
#include "game/map/BMCityC.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

#include <algorithm>

namespace {

using Build = GridDateBase::GridBuildType;
using Country = CardDateBase::CountryType;

// The hero belongs to QiQiu throughout, so a record whose owner a test sets to QiQiu stands for
// the hero's own city and any other owner for a foreign one. The army base window stays closed
// here; tests that need it open it themselves.
class CityPanelTest : public MapPanelsFixture {
protected:
    BMCityC* city = nullptr;
    BMAmybaseC* base = nullptr;

    void SetUp() override {
        MapPanelsFixture::SetUp();
        city = Window<BMCityC>(0);
        base = Window<BMAmybaseC>(1);
        ASSERT_NE(city, nullptr);
        ASSERT_NE(base, nullptr);
        city->entity()->setActive(true);
        g->NowHero.CountryType = Country::QiQiu;
        g->IsSea = false;
    }

    // The first record of that building, rewritten by `change`; its city number.
    template <class F> int Record(Build b, F change) {
        // The change is made on a copy and written back through ChangeCityDate, which moves the
        // record to the end of CityDates. Returning straight after the write matters, because the
        // loop and `c` still refer to the old order. `change` must leave CityNumber alone, since
        // the write-back finds the record by it.
        for (const CityDate& c : map->CityDates) {
            if (c.GridBuildType == b) {
                CityDate copy = c;
                change(copy);
                const int number = copy.CityNumber;
                map->ChangeCityDate(number, copy);
                return number;
            }
        }
        ADD_FAILURE() << "no such building in the region";
        return 0;
    }
    // The position is looked up afresh on each call because a write-back reorders the list. Use
    // the reference before the next write, and pass a number that exists: a lookup that finds
    // nothing gives -1, which the cast would turn into a huge index.
    const CityDate& Stored(int number) const {
        return map->CityDates[static_cast<std::size_t>(map->GetCityPosNumberWithCityNumber(number))];
    }
    // Reads the button's own flag, not whether its parents are visible.
    bool Shown(int button) const { return city->Buttons[static_cast<std::size_t>(button)]->activeSelf(); }
    // Lists OnlyNumber, which tells apart two copies of the same card, in deck order, so the
    // picker tests can see both which card left and where it came back.
    std::vector<int> DeckNumbers() const {
        std::vector<int> out;
        for (const auto& c : g->AllDeck) {
            out.push_back(c.OnlyNumber);
        }
        return out;
    }
};

struct LookCase {
    const char* name;
    Build building;
    Country owner;
    bool ownerShown, amyBase, foodMoney;
};
class CityLook : public CityPanelTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CityLook, PartsShownByBuildingAndOwner) {
    const LookCase& c = GetParam();
    // Only the owner is overwritten; name, money and the rest stay as the region made them, which
    // is why the expected texts are read from the stored record.
    const int number = Record(c.building, [&](CityDate& r) { r.OverCountryType = c.owner; });
    city->InsCity(number);
    EXPECT_EQ(city->Mine->entity()->activeSelf(), c.ownerShown);
    EXPECT_EQ(city->AmyBasePart->activeSelf(), c.amyBase);
    EXPECT_EQ(city->FoodMoneyPart->activeSelf(), c.foodMoney);
    EXPECT_EQ(city->Name->text, Stored(number).Name);
    EXPECT_EQ(city->Money->text, std::to_string(Stored(number).MoneyForYear));
    if (c.ownerShown) {
        // The country's name is looked up only when the label should show, as the result of find
        // is dereferenced at once and needs an entry for that owner.
        EXPECT_EQ(city->Mine->text, *g->CardDateBase->CountryNameDic.find(c.owner));
    }
}

// OwnCity and ForeignCity differ in the owner alone, so the pair pins the garrison part to the
// hero's cities, while a town shows none of the three parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityLook,
    ::testing::Values(LookCase{"ForeignCity", Build::City, Country::GaoTa, true, false, true},
                      LookCase{"OwnCity", Build::City, Country::QiQiu, true, true, true},
                      LookCase{"Town", Build::Town, Country::Empty, false, false, false},
                      LookCase{"MainCity", Build::MainCity, Country::QiQiu, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CityPanelTest, TheBoatButtonDependsOnLandOrSea_AndEachServiceHasItsButton) {
    const int number = Record(Build::Town, [](CityDate& r) {
        // Service 0 has two buttons, 0 on land and 1 at sea, so each later service n sits on
        // button n + 1. Services 0, 2, 4 and 9 are on here, which gives buttons 0, 3, 5 and 10 on
        // land. The food in stock does not open button 8, because service 7 is off.
        r.functions = {1, 0, 1, 0, 1, 0, 0, 0, 0, 1};
        r.NowFood = 5;
        r.IsUsed = false;
    });
    city->InsCity(number);
    const std::vector<bool> land = {true, false, false, true, false, true, false, false, false, false, true};
    EXPECT_EQ(
        BMCityC::ShownButtons(
            map->CityDates[static_cast<std::size_t>(map->GetCityPosNumberWithCityNumber(number))], false),
        land);
    // The item market (window 3) and the city messages (window 9) are not in this map yet: their
    // buttons stay hidden rather than closing the panel on nothing.
    const std::vector<bool> onScreen = {true,  false, false, false, false, false,
                                        false, false, false, false, true};
    // The bound is inclusive because there is one button more than there are services, the boat
    // taking two.
    for (int i = 0; i <= BMCityC::kServices; ++i) {
        EXPECT_EQ(Shown(i), onScreen[static_cast<std::size_t>(i)]) << "button " << i << " on land";
    }
    // Button 5 itself is hidden at this point, yet its marker's own flag is still set: the unread
    // state follows IsUsed and not the button's visibility.
    EXPECT_TRUE(city->Buttons[5]->findChild("Day")->activeSelf()) << "an unread message";
    g->IsSea = true;
    city->InsCity(number);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
}

struct LootCase {
    const char* name;
    int day;
    bool marked;
};
class CityLoot : public CityPanelTest, public ::testing::WithParamInterface<LootCase> {};

// IsUsed is what the monthly refresh looks at: a marked city gets no stock at the next refresh, an
// unmarked one does. The two cases sit on either side of the limit, day 22 leaving the flag clear
// and day 23 setting it.
TEST_P(CityLoot, PlunderTakesTheStock_MarksTheCityFromDayTwentyThree_AndHidesItsButton) {
    const int number = Record(Build::City, [](CityDate& r) {
        r.OverCountryType = Country::QiQiu;
        r.functions = {0, 1, 0, 0, 0, 0, 0, 1, 0, 0};
        r.NowFood = 30;
        r.NowMoney = 400;
        r.IsUsed = false;
    });
    g->Day = GetParam().day;
    g->Mouth = 1;
    g->Food = g->TempFood = 10;
    g->Money = g->TempMoney = 100;
    city->InsCity(number);
    EXPECT_TRUE(Shown(8));
    const int before = g->Food;
    city->Loot();
    EXPECT_EQ(Stored(number).NowFood, 0);
    EXPECT_EQ(Stored(number).NowMoney, 0);
    EXPECT_EQ(Stored(number).IsUsed, GetParam().marked);
    EXPECT_EQ(g->Money, 500);
    // Money is exact, 100 + 400 = 500, but food has a lower bound, 10 + 30 - 3 = 37, because days
    // pass during the plunder and the deck eats meanwhile.
    EXPECT_GE(g->Food, before + 30 - 3) << "the food taken, less what three days eat";
    EXPECT_FALSE(Shown(8)) << "nothing left to take";
}

INSTANTIATE_TEST_SUITE_P(Days, CityLoot,
                         ::testing::Values(LootCase{"DayTwentyTwo", 22, false},
                                           LootCase{"DayTwentyThree", 23, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Day 3 lies far enough from the month's end for the two days at sea to give a plain 5. InsCity is
// not called again after BoatStart or BoatEnd, so both must refresh the buttons themselves.
TEST_F(CityPanelTest, BoardingAndLeavingTheBoat) {
    const int number = Record(Build::PoolW, [](CityDate& r) { r.functions[0] = 1; });
    city->InsCity(number);
    g->Day = 3;
    g->Mouth = 2;
    city->BoatStart();
    EXPECT_TRUE(g->IsSea);
    EXPECT_EQ(g->Day, 5) << "two days at sea";
    EXPECT_TRUE(Shown(1));
    city->BoatEnd();
    EXPECT_FALSE(g->IsSea);
    EXPECT_EQ(g->Day, 5) << "landing takes no day";
    EXPECT_TRUE(Shown(0));
}

// Six cards numbered 1 to 6 face a city of the hero's with four empty slots and 60 food. Row(0)
// serves as the empty card, recognised by Number 0. The record is written before InsAmyBase, which
// fills the panel from it.
class ArmyBaseTest : public CityPanelTest {
protected:
    int number = 0;
    void SetUp() override {
        CityPanelTest::SetUp();
        DeckOf(6, 1);
        number = Record(Build::City, [&](CityDate& r) {
            r.OverCountryType = Country::QiQiu;
            r.AmyBaseNumber = 4;
            r.AmyBase = std::vector<CardDateBase::Card>(4, Row(0));
            r.FoodForYear = 60;
        });
        base->entity()->setActive(true);
        base->InsAmyBase(number);
    }
    // Fetched from the list on each call, since a click rebuilds the list and a reference kept
    // from before could point at a face that is gone.
    CardEvents& Listed(int i) {
        return *base->List->child(static_cast<std::size_t>(i))->getComponent<CardEvents>();
    }
};

TEST_F(ArmyBaseTest, StationingFeedsFromTheCitysFood_TheFourthSlotEatsNothing_AndBackGivesItBack) {
    EXPECT_EQ(base->LastFood->text, "60");
    EXPECT_EQ(base->NowFood->text, "60");
    for (int i = 0; i < 4; ++i) {
        Listed(0).clickevent(); // the list is rebuilt after each click
        t.step();
    }
    EXPECT_EQ(g->AllDeck.size(), 2u);
    // Each of the first three slots costs 8 food, so 60 - 24 = 36 is stored. LastFood shows the
    // amount before feeding, 36 + 24 = 60, and NowFood what remains.
    EXPECT_EQ(Stored(number).FoodForYear, 60 - 3 * 8) << "three fed slots";
    EXPECT_EQ(base->AmyEatFood(), 24);
    EXPECT_EQ(base->LastFood->text, "60");
    EXPECT_EQ(base->NowFood->text, "36");
    for (int i = 0; i < 4; ++i) {
        const hx::ui::Image& slot = *base->Minions[static_cast<std::size_t>(i)];
        EXPECT_TRUE(slot.entity()->activeSelf()) << "slot " << i;
        // The stationed card's portrait, a picture the pack holds (an unknown name draws a white square).
        const std::size_t colon = slot.spriteName.find(':');
        // A sprite name has the form archive:picture. The check must stop the test, because
        // without a colon both substr calls would return the whole name.
        ASSERT_NE(colon, std::string::npos) << "slot " << i << ": '" << slot.spriteName << "'";
        EXPECT_TRUE(hx::Archives::read(slot.spriteName.substr(0, colon), slot.spriteName.substr(colon + 1)))
            << slot.spriteName;
    }

    base->BackAmyBase(3);
    EXPECT_EQ(Stored(number).FoodForYear, 36) << "the fourth slot ate nothing";
    // Returning a fed slot gives its 8 food back, 36 + 8 = 44, and the deck grows from two cards
    // to four over both returns. Repeating the call on the emptied slot must add neither a card
    // nor food.
    base->BackAmyBase(0);
    EXPECT_EQ(Stored(number).FoodForYear, 44);
    EXPECT_EQ(g->AllDeck.size(), 4u);
    EXPECT_FALSE(base->Minions[0]->entity()->activeSelf());
    base->BackAmyBase(0); // empty now: nothing
    EXPECT_EQ(g->AllDeck.size(), 4u);
}

TEST_F(ArmyBaseTest, SlotsBeyondTheCitysNumberAreHidden) {
    CityDate r = Stored(number);
    r.AmyBaseNumber = 2;
    map->ChangeCityDate(number, r);
    base->InsAmyBase(number);
    // Two levels are switched separately: the slot's frame, the parent, shows whether the city has
    // that slot, while the picture inside it shows whether a card is stationed there.
    EXPECT_TRUE(base->Minions[1]->entity()->parent()->activeSelf());
    EXPECT_FALSE(base->Minions[2]->entity()->parent()->activeSelf());
}

TEST_F(ArmyBaseTest, ACityTakesNoMoreCardsThanItHasSlots_EvenWithALongerList) {
    CityDate r = Stored(number);
    r.AmyBaseNumber = 2; // four entries, as the main city's list has
    map->ChangeCityDate(number, r);
    base->InsAmyBase(number);
    // AmyBaseNumber is the limit, not the length of the AmyBase list. Of three clicks only two
    // station a card, leaving 6 - 2 = 4 in the deck and 60 - 16 = 44 food, with the third entry
    // still empty.
    for (int i = 0; i < 3; ++i) {
        Listed(0).clickevent();
        t.step();
    }
    EXPECT_EQ(g->AllDeck.size(), 4u) << "the third card stays in the deck";
    EXPECT_EQ(Stored(number).AmyBase[2].Number, 0);
    EXPECT_EQ(Stored(number).FoodForYear, 60 - 2 * 8);
}

class PickerTest : public ArmyBaseTest {
protected:
    void SetUp() override {
        ArmyBaseTest::SetUp();
        // InsDeleCard turns the army base window into the picker, so its slots, list and Yes
        // button serve both uses. Calling it again redraws the picker and keeps the card already
        // waiting.
        base->InsDeleCard();
    }
};

// A picked card leaves the deck at once and is held in WaitToDelteCard. Picking 4 while 2 waits
// takes 4 out and appends 2, so the order becomes 1, 3, 5, 6, 2 and no card is lost or doubled.
TEST_F(PickerTest, ASecondPickReturnsTheFirstToTheEndOfTheDeck) {
    EXPECT_FALSE(base->YesButton->interactable);
    base->ChoiceDelteCard(2);
    base->InsDeleCard();
    EXPECT_TRUE(base->YesButton->interactable);
    EXPECT_EQ(DeckNumbers(), (std::vector<int>{1, 3, 4, 5, 6}));
    base->ChoiceDelteCard(4);
    EXPECT_EQ(DeckNumbers(), (std::vector<int>{1, 3, 5, 6, 2}));
    EXPECT_EQ(base->WaitToDelteCard.OnlyNumber, 4);
}

TEST_F(PickerTest, YesRemovesTheWaitingCardForGood) {
    base->ChoiceDelteCard(2);
    base->InsDeleCard();
    // The card left the deck when it was picked, so Yes makes the loss final by clearing the
    // waiting card; otherwise closing the window would put it back.
    base->YesButton->click();
    EXPECT_EQ(DeckNumbers(), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(base->WaitToDelteCard.Number, 0);
    EXPECT_FALSE(map->IsOnEvent);
}

TEST_F(PickerTest, ClosingOtherThanByYesPutsTheWaitingCardBack) {
    base->ChoiceDelteCard(2);
    // Deactivating the window is itself what returns the card, so every way of closing it is
    // covered. The waiting card must be cleared in the same step, or reopening and closing again
    // would add card 2 twice.
    base->entity()->setActive(false); // another window, minimised, or the hero stepped on
    EXPECT_EQ(DeckNumbers(), (std::vector<int>{1, 3, 4, 5, 6, 2}));
    EXPECT_EQ(base->WaitToDelteCard.Number, 0);
    base->entity()->setActive(true);
    t.step();
    EXPECT_EQ(DeckNumbers(), (std::vector<int>{1, 3, 4, 5, 6, 2})) << "reopened: nothing waits";
    EXPECT_FALSE(base->YesButton->interactable);
}

TEST_F(PickerTest, AClickOnTheWaitingSlotReturnsTheCard) {
    base->ChoiceDelteCard(5);
    // In the picker, slot 0 holds the waiting card, and the call that empties a garrison slot
    // returns it to the end of the deck instead.
    base->BackAmyBase(0);
    EXPECT_EQ(DeckNumbers(), (std::vector<int>{1, 2, 3, 4, 6, 5}));
    EXPECT_FALSE(base->Minions[0]->entity()->activeSelf());
}

} // namespace

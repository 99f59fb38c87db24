// The card click router: every click kind in the scene that gives it (one table of context x kind ->
// effect on Globle and the views), picks and unpicks, the sounds, and the highlight that follows the
// pointer only while a face can be picked.

#include "game/views/CardEvents.h"

#include "ViewsFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifecycle.h"
#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/battle/WinChooseC.h"
#include "game/frontend/TeachC.h"
#include "game/map/BMAmybaseC.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map_events/BMFixAmyChoice.h"
#include "game/map_events/BMMarketAmyC.h"
#include "game/map_events/BMTrainChoice.h"
#include "game/tower/PataC.h"
#include "game/tower/PataCardBuffC.h"
#include "game/views/CardC.h"
#include "game/views/GetAniC.h"

#include <algorithm>
#include <string>

namespace {

using Card = CardDateBase::Card;

// Builds a window list of 16 entries, so the numbers may run from 0 to 15. Only the listed entries
// get a child entity; the tests index the result by the same window numbers the game code uses.
std::vector<hx::Handle<hx::Entity>> Windows(hx::Entity& owner, const std::vector<int>& numbers) {
    std::vector<hx::Handle<hx::Entity>> out(16);
    for (int n : numbers) {
        out[static_cast<std::size_t>(n)] = owner.createChild("Window" + std::to_string(n));
    }
    return out;
}

// Fills all eight slots of the market with a child entity of their own, since a purchase hides the
// entity of the slot it bought from.
void ArmyMarket(hx::Entity& window) {
    auto* market = window.addComponent<BMMarketAmyC>();
    for (std::size_t i = 0; i < 8; ++i) {
        market->MarketAmyCs[i] = window.createChild("Slot" + std::to_string(i))->addComponent<MarketAmyC>();
    }
}

// Registers small stand-alone versions of the map, tower and fight scenes, holding the windows and
// components these tests look up. SetUp opens none of them: a test calls Open with the scene it
// wants, which also sets g, and then makes faces with Face or CardC::Create.
class CardEventsTest : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        t.registerScene(SceneNames::BigMap, 2, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity* e = hx::Entity::create("BMapC");
            e->addComponent<BMapC>();
            auto* events = e->addComponent<BMEventC>();
            // The map and the tower number the same windows differently: the army market is 2 here
            // and 4 in the tower, the fusion window 15 here and 6 there. A click kind therefore
            // has to be tested in its own scene.
            events->UiWindows = Windows(*e, {1, 2, 4, 14, 15});
            events->UiWindows[1]->addComponent<BMAmybaseC>();
            ArmyMarket(*events->UiWindows[2]);
            events->UiWindows[4]->addComponent<BMTrainChoice>();
            events->UiWindows[14]->addComponent<BMChoicDeckC>();
            events->UiWindows[15]->addComponent<BMFixAmyChoice>();
        });
        t.registerScene(SceneNames::Tower, 4, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity* e = hx::Entity::create("PataC");
            auto* tower = e->addComponent<PataC>();
            tower->UiWindows = Windows(*e, {1, 4, 6, 9});
            tower->UiWindows[1]->addComponent<BMChoicDeckC>();
            ArmyMarket(*tower->UiWindows[4]);
            tower->UiWindows[6]->addComponent<BMFixAmyChoice>();
            tower->UiWindows[9]->addComponent<PataCardBuffC>();
            tower->GetAniC = GetAniC::Create(e);
        });
        t.registerScene(SceneNames::SampleScene, 3, [](hx::Scene&) {
            Globle::createForScene();
            auto* fight = hx::Entity::create("GameFightC")->addComponent<GameFightC>();
            // A reward click in the tower hides CardChoose, so the win window needs that child.
            fight->WinChoose = hx::Entity::create("WinChoose");
            auto* win = fight->WinChoose->addComponent<WinChooseC>();
            win->CardChoose = fight->WinChoose->createChild("CardChoose");
            fight->Teach = hx::Entity::create("Teach");
            fight->Teach->addComponent<TeachC>();
        });
    }

    // Must come before Face, which uses g. The empty deck, the restarted copy numbers and the 1000
    // money are the starting point for the sums in the tests, such as 1000 - 300 = 700 after a
    // purchase in the tower.
    void Open(const char* scene) {
        t.openScene(scene);
        PlaceCamera();
        g = Globle::Ins();
        g->AllDeck.clear();
        g->LastOnlyNumber = 0;
        g->Money = 1000;
    }

    // A face of a deck card with a click kind.
    CardEvents* Face(int number, int kind) {
        // GetCard adds a new copy to the deck and returns its OnlyNumber, which then finds the
        // copy's position. So each call makes the deck one card larger, which matters to tests
        // that check its size.
        const int only = g->GetCard(number);
        CardC* face = CardC::Create();
        face->InsCard(g->AllDeck[static_cast<std::size_t>(g->GetOneCardPos(only))]);
        auto* events = face->getComponent<CardEvents>();
        events->InsCardEvents(kind);
        return events;
    }

    // Counts the plays of a clip over the whole log, matching part of its name. Earlier plays are
    // included, so the tests take a count before the clicks and compare the difference.
    int Clicks(const char* clip) {
        const auto& log = hx::AudioSystem::current()->playLog();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const hx::AudioPlayEntry& e) {
            return e.clip.find(clip) != std::string::npos;
        }));
    }
    bool Highlit(CardEvents* e) { return e->CardC->Choice->activeSelf(); }
};

// One face goes through the three states: a positive kind can be picked and is dark, its negative
// is lit and cannot be picked, and 0 is neither. Reusing the face also shows that InsCardEvents
// clears the highlight left by -3.
TEST_F(CardEventsTest, KindSetsPickabilityAndHighlight) {
    Open(SceneNames::Start);
    CardEvents* e = Face(334, 0);
    for (auto [kind, can, lit] :
         {std::tuple{3, true, false}, std::tuple{-3, false, true}, std::tuple{0, false, false}}) {
        e->InsCardEvents(kind);
        EXPECT_EQ(e->CanChioce, can) << kind;
        EXPECT_EQ(Highlit(e), lit) << kind;
    }
}

TEST_F(CardEventsTest, KindZeroAndUnknownKindsDoNothingAndStaySilent) {
    Open(SceneNames::BigMap);
    const int before = Clicks("click3");
    // The negatives here belong to kinds 1, 3, 5 and 10, which do not toggle. Kinds 2, 6, 8 and 11
    // are different: a click on their negative turns it back to the positive kind.
    for (int kind : {0, 12, -1, -3, -5, -10}) {
        CardEvents* e = Face(334, kind);
        e->clickevent();
        EXPECT_EQ(e->NowEventsNumber, kind);
    }
    EXPECT_EQ(Clicks("click3"), before);
}

// Kinds 2 and 6 share the two slots of window 4. A pick writes the card's OnlyNumber into a free
// slot and flips the kind's sign, and a click on the picked card frees its slot again.
TEST_F(CardEventsTest, TrainingAndUpgradePicksTwoSlots) {
    Open(SceneNames::BigMap);
    for (int kind : {2, 6}) {
        auto* train = BMapC::Ins()->getComponent<BMEventC>()->UiWindows[4]->getComponent<BMTrainChoice>();
        // The first pass ends with the second card still in slot 1, so the slots are emptied
        // before the next kind.
        train->ChoiceCardNumber = {0, 0};
        CardEvents* a = Face(334, kind);
        CardEvents* b = Face(335, kind);
        CardEvents* c = Face(336, kind);
        const int only = a->CardC->TheCard.OnlyNumber;
        const int before = Clicks("click3");
        a->clickevent();
        EXPECT_EQ(train->ChoiceCardNumber, (std::array<int, 2>{only, 0}));
        EXPECT_EQ(a->NowEventsNumber, -kind);
        EXPECT_TRUE(Highlit(a));
        b->clickevent();
        EXPECT_EQ(train->ChoiceCardNumber[1], b->CardC->TheCard.OnlyNumber);
        // Both slots full: a third card changes nothing, but still sounds.
        c->clickevent();
        EXPECT_EQ(c->NowEventsNumber, kind);
        // Three clicks, three sounds: the refused third card counts too.
        EXPECT_EQ(Clicks("click3"), before + 3);
        // A second click unpicks.
        a->clickevent();
        EXPECT_EQ(a->NowEventsNumber, kind);
        EXPECT_FALSE(Highlit(a));
        EXPECT_EQ(train->ChoiceCardNumber[0], 0);
    }
}

// Fusion keeps the whole cards besides their numbers, so both arrays are checked. After the unpick
// the number is what marks the slot as free: ChoiceCardNumber[1] goes back to 0.
TEST_F(CardEventsTest, FusionPickStoresTheCards) {
    Open(SceneNames::BigMap);
    auto* fix = BMapC::Ins()->getComponent<BMEventC>()->UiWindows[15]->getComponent<BMFixAmyChoice>();
    CardEvents* a = Face(16, 8);
    CardEvents* b = Face(18, 8);
    a->clickevent();
    b->clickevent();
    EXPECT_EQ(fix->ChoiceCards[0], a->CardC->TheCard);
    EXPECT_EQ(fix->ChoiceCards[1], b->CardC->TheCard);
    EXPECT_EQ(fix->ChoiceCardNumber,
              (std::array<int, 2>{a->CardC->TheCard.OnlyNumber, b->CardC->TheCard.OnlyNumber}));
    EXPECT_EQ(b->NowEventsNumber, -8);
    b->clickevent();
    EXPECT_EQ(b->NowEventsNumber, 8);
    EXPECT_EQ(fix->ChoiceCardNumber[1], 0);
}

// Both clicks meet a deck of one card and are refused, though they still sound. The move is
// clicked while 334 is alone; then 335 joins and the erase removes 334. Had the move taken 334,
// the erase would have removed 335 and the final size would be 0 instead of 1.
TEST_F(CardEventsTest, ArmyBaseMoveAndDismissNeedTwoDeckCards) {
    Open(SceneNames::BigMap);
    CardEvents* move = Face(334, 1);
    const int before = Clicks("click3");
    move->clickevent();
    CardEvents* dismiss = Face(335, 5);
    g->AllDeck.erase(g->AllDeck.begin()); // one card left
    dismiss->clickevent();
    EXPECT_EQ(g->AllDeck.size(), 1u);
    EXPECT_EQ(Clicks("click3"), before + 2);
}

// MarketNumber ties the face to slot 3, and with it to the price in AmysCost[3]. At 399 money
// against a price of 400 nothing changes but the click sounds; at 400 the purchase goes through
// and leaves 0.
TEST_F(CardEventsTest, MapArmyMarketRefusesWhenMoneyIsShort) {
    Open(SceneNames::BigMap);
    auto* market = BMapC::Ins()->getComponent<BMEventC>()->UiWindows[2]->getComponent<BMMarketAmyC>();
    CardC* face = CardC::Create();
    // This face shows a card that is not in the deck, unlike one made by Face, so the deck stays
    // empty until the purchase.
    face->InsCard(copy(16));
    auto* e = face->getComponent<CardEvents>();
    e->MarketNumber = 3;
    e->InsCardEvents(3);
    market->AmysCost[3] = 400;
    market->MarketAmyCs[3]->CardNumber = 16;
    g->Money = 399;
    const int clicks = Clicks("click3");
    e->clickevent();
    EXPECT_EQ(g->Money, 399);
    EXPECT_TRUE(g->AllDeck.empty());
    EXPECT_EQ(Clicks("click3"), clicks + 1);
    g->Money = 400; // exactly the price
    e->clickevent();
    EXPECT_EQ(g->Money, 0);
    ASSERT_EQ(g->AllDeck.size(), 1u);
    EXPECT_EQ(g->AllDeck[0].Number, 16);
    EXPECT_FALSE(market->MarketAmyCs[3]->entity()->activeSelf());
}

// An ActNumber other than 0 selects the campaign's handling, where the taken face itself is
// hidden. Its kind becomes -4, and that is what stops a second click from adding the card again.
TEST_F(CardEventsTest, RewardCardInACampaignIsTakenOnce) {
    Open(SceneNames::SampleScene);
    g->ActNumber = 1;
    CardC* face = CardC::Create();
    face->InsCard(copy(18));
    auto* e = face->getComponent<CardEvents>();
    e->InsCardEvents(4);
    const int clicks = Clicks("click3");
    e->clickevent();
    EXPECT_EQ(g->AllDeck.size(), 1u);
    EXPECT_FALSE(face->entity()->activeSelf());
    EXPECT_EQ(e->NowEventsNumber, -4);
    e->clickevent(); // a taken reward ignores further clicks, silently
    EXPECT_EQ(g->AllDeck.size(), 1u);
    EXPECT_EQ(Clicks("click3"), clicks + 1);
}

// With ActNumber 0 the same kind 4 follows the tower's rule and hides the whole choice instead of
// one face.
TEST_F(CardEventsTest, RewardCardInTheTowerTakesTheCopyAndHidesTheChoice) {
    Open(SceneNames::SampleScene);
    g->ActNumber = 0;
    Card buffed = copy(18);
    // The raised Attack tells the shown copy from a fresh card of the same number, which would
    // lack the 3 points.
    buffed.Attack += 3;
    CardC* face = CardC::Create();
    face->InsCard(buffed);
    auto* e = face->getComponent<CardEvents>();
    e->InsCardEvents(4);
    e->clickevent();
    ASSERT_EQ(g->AllDeck.size(), 1u);
    EXPECT_EQ(g->AllDeck[0].Attack, buffed.Attack);
    EXPECT_FALSE(GameFightC::Ins()->WinChoose->getComponent<WinChooseC>()->CardChoose->activeSelf());
}

// Kind 10 is the tower's counterpart of the map's kind 3. The Magic raised by 2 proves that the
// deck receives the copy on the face, and 1000 - 300 leaves 700 money.
TEST_F(CardEventsTest, TowerArmyMarketBuysTheShownCopyWithAFlyIn) {
    Open(SceneNames::Tower);
    g->ActNumber = 0;
    auto* market = PataC::Ins()->UiWindows[4]->getComponent<BMMarketAmyC>();
    Card buffed = copy(289);
    buffed.Magic += 2;
    CardC* face = CardC::Create();
    face->InsCard(buffed);
    auto* e = face->getComponent<CardEvents>();
    e->MarketNumber = 0;
    e->InsCardEvents(10);
    market->AmysCost[0] = 300;
    e->clickevent();
    EXPECT_EQ(g->Money, 700);
    ASSERT_EQ(g->AllDeck.size(), 1u);
    EXPECT_EQ(g->AllDeck[0].Magic, buffed.Magic);
    EXPECT_FALSE(market->MarketAmyCs[0]->entity()->activeSelf());
    // The fly-in shows the new copy.
    hx::Entity* cardDi = PataC::Ins()->GetAniC->CardDi.get();
    // No frame has been stepped since the click, so the click itself must have created the fly-in.
    ASSERT_EQ(cardDi->childCount(), 1u);
    EXPECT_EQ(cardDi->child(0)->findChild("Cards 1")->getComponent<CardC>()->TheCard, g->AllDeck[0]);
    // Steps slightly past the fly-in's duration, so that its removal has happened by the check.
    t.stepSeconds(GetAniC::kCardSeconds + 0.1);
    EXPECT_EQ(cardDi->childCount(), 0u);
}

// A click on kind 11 leaves it at 11, where kinds 2, 6 and 8 would turn negative. A face set to
// -11 by other means goes back to 11 on a click and loses its highlight.
TEST_F(CardEventsTest, TowerCardBuffKeepsItsKind) {
    Open(SceneNames::Tower);
    CardEvents* e = Face(16, 11);
    e->clickevent();
    EXPECT_EQ(e->NowEventsNumber, 11);
    e->InsCardEvents(-11);
    e->clickevent();
    EXPECT_EQ(e->NowEventsNumber, 11);
    EXPECT_FALSE(Highlit(e));
}

TEST_F(CardEventsTest, HighlightFollowsThePointerOnlyWhilePickableAndNeverOnTouch) {
    Open(SceneNames::BigMap);
    CardEvents* e = Face(334, 2);
    t.step();
    // The middle of the default 1280x720 frame, where the face must lie under the fixture's
    // camera; (5, 5) is a corner away from it.
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_TRUE(Highlit(e));
    t.moveMouse(5, 5);
    t.step(2);
    EXPECT_FALSE(Highlit(e));
    e->InsCardEvents(0);
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_FALSE(Highlit(e));
    // The pointer leaves before the kind becomes pickable again, so the move below is a real entry
    // onto the face. Without that, the missing highlight would not prove that the touch setting
    // suppressed it.
    t.moveMouse(5, 5);
    t.step(2);
    g->IsAndroid = true;
    e->InsCardEvents(2);
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_FALSE(Highlit(e));
}

// Goes through injected mouse input instead of calling clickevent(), so it also covers the way
// from the pointer to the router. The kind -2 shows that the pick took place.
TEST_F(CardEventsTest, AClickOnTheFaceRunsTheRouter) {
    Open(SceneNames::BigMap);
    CardEvents* e = Face(334, 2);
    t.step();
    t.click(640, 360);
    t.step(2);
    EXPECT_EQ(e->NowEventsNumber, -2);
}

} // namespace

namespace {

// Adds cities to the map for the clicks that change a city's own record. City() returns the one
// added last, so AddCity must have run first: back() on an empty list is undefined.
class CardEventsCityTest : public CardEventsTest {
protected:
    BMapC::CityDate& City() { return BMapC::Ins()->CityDates.back(); }
    void AddCity(int number) {
        BMapC::CityDate city;
        city.CityNumber = number;
        city.GridNumber = number;
        city.FoodForYear = 50;
        city.AmyBaseNumber = 3;
        // Three empty base slots; a Number of 0 marks a slot as free.
        city.AmyBase.assign(3, CardDateBase::Card{});
        // Card 16 is offered twice, at entries 0 and 2, and 0 stands for an entry with nothing to
        // sell.
        city.MarketAmy = {16, 18, 16, 0};
        BMapC::Ins()->CityDates.push_back(city);
    }
};

// Buys from slot 2, so {16, 18, 16, 0} must become {16, 18, 0, 0}. A search by card number would
// hit the first 16 and clear entry 0 instead.
TEST_F(CardEventsCityTest, BuyingTheSecondOfTwoEqualOffersMarksItsOwnEntrySold) {
    Open(SceneNames::BigMap);
    AddCity(40);
    auto* market = BMapC::Ins()->getComponent<BMEventC>()->UiWindows[2]->getComponent<BMMarketAmyC>();
    // The window's city number has to match the added city, as the sale is recorded in that city's
    // entry.
    market->CityNumber = 40;
    market->AmysCost[2] = 100;
    market->MarketAmyCs[2]->CardNumber = 16;
    CardC* face = CardC::Create();
    face->InsCard(copy(16));
    auto* e = face->getComponent<CardEvents>();
    e->MarketNumber = 2;
    e->InsCardEvents(3);
    e->clickevent();
    EXPECT_EQ(City().MarketAmy, (std::vector<int>{16, 18, 0, 0}));
    EXPECT_EQ(g->Money, 900);
}

TEST_F(CardEventsCityTest, ArmyBaseMoveTakesTheCopyOutOfTheDeck) {
    Open(SceneNames::BigMap);
    AddCity(41);
    BMapC::Ins()->getComponent<BMEventC>()->UiWindows[1]->getComponent<BMAmybaseC>()->NowCityNumber = 41;
    CardEvents* move = Face(334, 1);
    // This second card is never clicked; it lifts the deck to two, the least a move needs.
    Face(335, 0);
    const int only = move->CardC->TheCard.OnlyNumber;
    move->clickevent();
    ASSERT_EQ(g->AllDeck.size(), 1u);
    EXPECT_EQ(g->AllDeck[0].Number, 335);
    // The moved card lands in the first free slot under its old OnlyNumber, so it is the same copy
    // and not a new one; the next slot stays empty.
    EXPECT_EQ(City().AmyBase[0].OnlyNumber, only);
    EXPECT_EQ(City().AmyBase[1].Number, 0);
}

} // namespace

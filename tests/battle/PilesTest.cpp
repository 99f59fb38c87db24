// The fight's piles and the hand: the set-up, draws, the reshuffle, the hand limit, cards coming back
// and revived, the counters, the trails and the hand's fan, enlargement and drag arrow.

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/DeckShow.h"
#include "game/battle/TestLine.h"
#include "game/battle/TrailC.h"
#include "game/battle/UIC.h"
#include "game/views/CardC.h"
#include "game/views/CardFace.h"

#include <algorithm>

namespace battletest {
namespace {

using Card = CardDateBase::Card;
using Nation = CardDateBase::NationType;

// The card number is fixed at 4, so the copy number is what tells these cards apart. By default
// the card is a living Human at full health.
Card MakeCard(int only, int health = 8, int now = 8, Nation nation = Nation::Human) {
    Card c;
    c.Number = 4;
    c.OnlyNumber = only;
    c.Health = health;
    c.NowHealth = now;
    c.nationType = nation;
    return c;
}

// Copy numbers run on from first. Tests give each pile its own range, such as 100, 200 and 300, so
// that a card can be traced to the pile it came from.
std::vector<Card> Cards(int first, int count) {
    std::vector<Card> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(MakeCard(first + i));
    }
    return out;
}

// Keeps the pile's order, so comparing the result checks both which cards are there and their
// sequence. Health is not part of it and needs its own check.
std::vector<int> Onlies(const std::vector<Card>& pile) {
    std::vector<int> out;
    for (const Card& c : pile) {
        out.push_back(c.OnlyNumber);
    }
    return out;
}

// Finds trails by walking the entities with the default tag and counting those that carry a
// TrailC; a trail given another tag would be missed.
int Trails() {
    int n = 0;
    for (hx::Entity* e : hx::Entity::findAllWithTag("Untagged")) {
        n += e->getComponent<TrailC>() ? 1 : 0;
    }
    return n;
}

// Starts each test with the fight already open and the opening hand dealt. Tests that need exact
// piles overwrite them first.
class PileFight : public FightFixture {
protected:
    void SetUp() override { Open(); }
};

// Uses the plain fixture, because PileFight would open the fight in SetUp and the frames before
// the first card could no longer be observed.
TEST_F(FightFixture, TheSetUpDealsSixCardsATenthOfASecondApart) {
    SampleScene::TestRun run;
    // The scene is registered and opened by hand so that the test can step through its first
    // frames one at a time.
    t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                    [run](hx::Scene&) { SampleScene::Build(run); });
    t.openScene(SampleScene::kName);
    t.step(); // the scene starts: piles made, the opening draw waits a frame
    EXPECT_TRUE(Piles().HandDeck.empty());
    EXPECT_EQ(Piles().DrawDeck.size(), run.deck.size());
    t.step();
    EXPECT_EQ(Piles().HandDeck.size(), 1u);
    // The sixth card 0.5 s after the first (a wait ends in the first frame at or past its time).
    int frames = 0;
    ASSERT_TRUE(t.runUntil(
        [&] {
            ++frames;
            return Piles().HandDeck.size() == 6;
        },
        120));
    // Six cards have five gaps of 0.1 s between them, hence 0.5 s from the first card to the
    // sixth.
    EXPECT_GE(frames * hxtest::TestEngine::kFrame, 0.5 - 1e-6);
    // Each wait can overrun by up to a frame and the overruns add up, so the upper bound allows
    // six frames.
    EXPECT_LE(frames * hxtest::TestEngine::kFrame, 0.5 + 6 * hxtest::TestEngine::kFrame);
    // Another second proves that the deal stops at six.
    t.stepSeconds(1.0);
    EXPECT_EQ(Piles().HandDeck.size(), 6u);
    EXPECT_EQ(Piles().DrawDeck.size(), run.deck.size() - 6);
    EXPECT_TRUE(EveryCardOnce());
}

// Both 0 and a negative health count as dead, and the dead pile keeps the deck's order.
TEST_F(PileFight, DeadCardsStartInTheDeadPileAndItem51DealsEight) {
    Run().AllDeck[0].NowHealth = 0;
    Run().AllDeck[3].NowHealth = -2;
    Run().EquipItems[2] = 51;
    // Opening the fight has already made the piles, so they are built again here; the health and
    // item changes have to come before this call to count.
    Piles().InsDeck();
    t.stepSeconds(1.0);
    EXPECT_EQ(Onlies(Piles().DeathDeck),
              (std::vector<int>{Run().AllDeck[0].OnlyNumber, Run().AllDeck[3].OnlyNumber}));
    EXPECT_EQ(Piles().HandDeck.size(), 8u);
    // Two dead cards and eight dealt ones leave the draw pile ten short of the full deck.
    EXPECT_EQ(Piles().DrawDeck.size(), Run().AllDeck.size() - 10);
    for (const Card& c : Piles().HandDeck) {
        EXPECT_GT(c.NowHealth, 0);
    }
}

// Pile sizes before the draw, then the sizes expected after it.
struct DrawCase {
    std::string name;
    int draw, fold, hand;
    int drawAfter, foldAfter, handAfter;
};

class DrawTable : public PileFight, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTable, OneDraw) {
    const DrawCase& c = GetParam();
    Piles().DrawDeck = Cards(100, c.draw);
    Piles().FoldDeck = Cards(200, c.fold);
    Piles().HandDeck = Cards(300, c.hand);
    Piles().DrawACard();
    EXPECT_EQ(static_cast<int>(Piles().DrawDeck.size()), c.drawAfter);
    EXPECT_EQ(static_cast<int>(Piles().FoldDeck.size()), c.foldAfter);
    EXPECT_EQ(static_cast<int>(Piles().HandDeck.size()), c.handAfter);
}

// The order of steps shows in two rows. With 0 to draw, 3 discarded and 2 in hand, the reshuffle
// makes 3 and the draw leaves 2, 0 and 3. With 9 in hand the discard pile still turns over, so the
// reshuffle comes before the hand check. Drawing stops at eight cards, although the hand itself
// can hold more.
INSTANTIATE_TEST_SUITE_P(PileFight, DrawTable,
                         ::testing::Values(DrawCase{"DrawsOne", 3, 0, 0, 2, 0, 1},
                                           DrawCase{"EmptyDrawPileTakesTheDiscardPileFirst", 0, 3, 2, 2, 0,
                                                    3},
                                           DrawCase{"NothingLeftDrawsNothing", 0, 0, 2, 0, 0, 2},
                                           DrawCase{"SevenInHandStillDraws", 2, 0, 7, 1, 0, 8},
                                           DrawCase{"EightInHandDrawNothing", 2, 0, 8, 2, 0, 8},
                                           DrawCase{"AFullHandStillReshuffles", 0, 2, 9, 2, 0, 9}),
                         hxtest::CaseName{});

TEST_F(PileFight, TheReshuffleTurnsTheDiscardPileOverWithATrailPerCard) {
    Piles().DrawDeck.clear();
    Piles().FoldDeck = Cards(1, 3);
    Piles().HandDeck.clear();
    // Trails from the opening deal may still be in flight, so only the increase is compared.
    const int before = Trails();
    Piles().WashCard();
    // The card discarded last comes out first: 1, 2, 3 turns into 3, 2, 1.
    EXPECT_EQ(Onlies(Piles().DrawDeck), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(Piles().FoldDeck.empty());
    EXPECT_EQ(Trails() - before, 3);
    // A draw pile that is not empty takes nothing.
    Piles().FoldDeck = Cards(10, 2);
    Piles().WashCard();
    EXPECT_EQ(Piles().DrawDeck.size(), 3u);
    EXPECT_EQ(Piles().FoldDeck.size(), 2u);
}

TEST_F(PileFight, TrailsFlyHomeAndTheCountersFollowTheCards) {
    Piles().DrawDeck = Cards(1, 4);
    Piles().FoldDeck = Cards(20, 2);
    Piles().DeathDeck = Cards(30, 1);
    Piles().HandDeck.clear();
    Piles().DrawACard();
    EXPECT_EQ(Trails(), 1);
    // The counter texts are read after a short wait, not in the frame of the draw; 4 cards less
    // the drawn one gives "3".
    t.stepSeconds(0.25);
    EXPECT_EQ(Piles().Draw->text, "3");
    EXPECT_EQ(Piles().Fold->text, "2");
    EXPECT_EQ(Piles().Death->text, "1");
    ASSERT_TRUE(t.runUntil([] { return Trails() == 0; }, 300)) << "a trail never arrived";
}

// AddCard has its own limit of ten, above the eight at which DrawACard stops. The tenth card is
// kept, and the eleventh goes to the discard pile instead of being lost.
TEST_F(PileFight, AFullHandSendsTheCardToTheDiscardPile) {
    Piles().HandDeck = Cards(1, 9);
    Piles().FoldDeck.clear();
    Hand().AddCard(MakeCard(50));
    EXPECT_EQ(Piles().HandDeck.size(), 10u);
    Hand().AddCard(MakeCard(51));
    EXPECT_EQ(Piles().HandDeck.size(), 10u);
    EXPECT_EQ(Onlies(Piles().FoldDeck), (std::vector<int>{51}));
}

TEST_F(PileFight, ACardLeavesTheHandByItsCopyNumberAlone) {
    Piles().HandDeck = Cards(1, 3);
    Card healed = Piles().HandDeck[1];
    // The copy now differs from the card in hand in health and attack, and all three cards share
    // card number 4, so only the copy number can find the right one.
    healed.NowHealth = 1;
    healed.Attack = 9;
    Hand().RemoveCard(healed);
    EXPECT_EQ(Onlies(Piles().HandDeck), (std::vector<int>{1, 3}));
    Hand().RemoveCard(MakeCard(77)); // not in the hand: only re-lays it
    EXPECT_EQ(Piles().HandDeck.size(), 2u);
}

TEST_F(PileFight, TheHealOfThePilesSparesTheDeadInATowerRun) {
    for (int act : {1, 0}) {
        // The act number is the switch: at 0 the dead card stays at 0, while at 1 it is raised as
        // well. The piles are refilled in each pass because the heal changes them.
        Run().ActNumber = act;
        Piles().FoldDeck = {MakeCard(1, 8, 3), MakeCard(2, 8, 8)};
        Piles().DeathDeck = {MakeCard(3, 6, 0)};
        Piles().DrawDeck = {MakeCard(4, 8, 7), MakeCard(5, 8, 8)};
        Piles().RaphaelBless();
        // Healed cards go to the end of their own pile.
        EXPECT_EQ(Onlies(Piles().FoldDeck), (std::vector<int>{2, 1}));
        EXPECT_EQ(Piles().FoldDeck[1].NowHealth, 8);
        EXPECT_EQ(Onlies(Piles().DrawDeck), (std::vector<int>{5, 4}));
        EXPECT_EQ(Piles().DrawDeck[1].NowHealth, 8);
        // The revived card ends at 5 of its 6 health, so the dead do not simply get a full heal.
        EXPECT_EQ(Piles().DeathDeck[0].NowHealth, act == 0 ? 0 : 5) << "act " << act;
    }
}

TEST_F(PileFight, BackToTheDrawPileKeepsTheHigherHealth) {
    Piles().DrawDeck.clear();
    Piles().FoldDeck = {MakeCard(1, 8, 7), MakeCard(2, 8, 2, Nation::Undead)};
    Piles().DeathDeck = {MakeCard(3, 8, 0), MakeCard(4, 8, 0, Nation::Undead)};
    // The call with false moves the two Human cards and leaves the Undead where they are.
    // Discarded cards come before dead ones. Card 1 keeps its 7, being above the given 5, and card
    // 3 rises from 0 to 5.
    Piles().Virgin100Skill(5, false);
    EXPECT_EQ(Onlies(Piles().DrawDeck), (std::vector<int>{1, 3}));
    EXPECT_EQ(Piles().DrawDeck[0].NowHealth, 7);
    EXPECT_EQ(Piles().DrawDeck[1].NowHealth, 5);
    // With true the Undead follow, added behind the cards already in the draw pile.
    Piles().Virgin100Skill(5, true);
    EXPECT_EQ(Onlies(Piles().DrawDeck), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_TRUE(Piles().FoldDeck.empty());
    EXPECT_TRUE(Piles().DeathDeck.empty());
}

TEST_F(PileFight, RevivedCardsFillTheHandUpToSevenAndTheRestGoToTheDrawPile) {
    Piles().HandDeck = Cards(100, 5);
    Piles().DrawDeck.clear();
    Piles().DeathDeck = {MakeCard(1, 8, 0, Nation::Undead), MakeCard(2, 8, 0, Nation::Undead),
                         MakeCard(3, 8, 0, Nation::Human), MakeCard(4, 6, 0, Nation::Undead),
                         MakeCard(5, 9, 0, Nation::Undead)};
    // The walk runs backwards and passes over the Human card 3. Five cards in hand leave room for
    // two up to seven, so 5 and 4 fit and 2 and 1 overflow.
    Piles().Raphael105Skill(true);
    // From the end of the dead pile: 5 and 4 to the hand, 2 and 1 to the draw pile.
    EXPECT_EQ(Onlies(Piles().HandDeck), (std::vector<int>{100, 101, 102, 103, 104, 5, 4}));
    EXPECT_EQ(Onlies(Piles().DrawDeck), (std::vector<int>{2, 1}));
    EXPECT_EQ(Onlies(Piles().DeathDeck), (std::vector<int>{3}));
    // Revived cards return at their own full health; the differing maximums 9, 6 and 8 would
    // expose a fixed amount.
    EXPECT_EQ(Piles().HandDeck[5].NowHealth, 9);
    EXPECT_EQ(Piles().HandDeck[6].NowHealth, 6);
    EXPECT_EQ(Piles().DrawDeck[0].NowHealth, 8);
}

TEST(HandFan, RestPositions) {
    EXPECT_FLOAT_EQ(HandDeckC::FanX(0, 1), -0.6f);
    EXPECT_NEAR(HandDeckC::FanX(1, 10) - HandDeckC::FanX(0, 10), 1.3f, 1e-5f);
    // With ten cards 1.3 apart, the last at 5.7 puts the first at 5.7 - 9 x 1.3 = -6.0.
    EXPECT_NEAR(HandDeckC::FanX(9, 10), 5.7f, 1e-5f);
}

TEST_F(PileFight, TheHandShowsOneFaceACardAndEnlargesTheOneUnderThePointer) {
    ASSERT_EQ(Piles().HandDeck.size(), 6u);
    t.stepSeconds(1.5); // the last card's re-lay and slide
    int shown = 0;
    // Cards holds face slots, which can outnumber the hand; unused ones are inactive and skipped.
    // An active slot must show the hand card of the same index.
    for (std::size_t i = 0; i < Hand().Cards.size(); ++i) {
        CardC* face = Hand().Cards[i].get();
        ASSERT_NE(face, nullptr);
        if (face->entity()->activeSelf()) {
            ++shown;
            EXPECT_EQ(face->TheCard.OnlyNumber, Piles().HandDeck[i].OnlyNumber);
            EXPECT_NEAR(face->transform().position().x, HandDeckC::FanX(static_cast<int>(i), 6), 0.05f);
            EXPECT_NEAR(face->transform().position().y, HandDeckC::kRestY, 1e-4f);
        }
    }
    EXPECT_EQ(shown, 6);

    // The pointer rests on the third card's visible band: it rises and the others make room.
    CardC* third = Hand().Cards[2].get();
    // Aims 0.9 above the face's centre, since the lower part of a resting card is not sure to be
    // in view.
    const hx::Vec3 at = third->transform().position() + hx::Vec3{0, 0.9f, 0};
    const hx::Vec2 px = Pixel(at);
    t.moveMouse(px.x, px.y);
    t.step(3);
    EXPECT_TRUE(Hand().IsShowCard);
    EXPECT_EQ(Hand().ShowCard.get(), third);
    EXPECT_EQ(Hand().FandNowShow, 2);
    EXPECT_NEAR(third->transform().position().y, HandDeckC::kShowY, 1e-4f);
    // The enlarged face stands wholly in view, and the pointer on the lowest row of the screen is still
    // on it (a face raised off the pointer would drop and rise again every frame).
    const float halfHeight = 0.5f * CardFace::kHeight / 100.0f * BattleScreen::kHandScale;
    const hx::Vec2 top = Pixel(third->transform().position() + hx::Vec3{0, halfHeight, 0});
    const hx::Vec2 bottom = Pixel(third->transform().position() - hx::Vec3{0, halfHeight, 0});
    EXPECT_LE(top.y, 720.0f);
    EXPECT_NEAR(bottom.y, 0.0f, 1.0f);
    // Half a pixel above the bottom edge is still inside the lowest row of the screen.
    t.moveMouse(px.x, 0.5f);
    t.step(3);
    EXPECT_EQ(Hand().ShowCard.get(), third);
    EXPECT_TRUE(Hand().IsShowCard);
    t.moveMouse(px.x, px.y);
    t.stepSeconds(1.0);
    // The right-hand neighbour must have moved more than a whole unit from its rest place, which
    // takes time, hence the second of waiting.
    EXPECT_GT(Hand().Cards[3]->transform().position().x, HandDeckC::FanX(3, 6) + 1.0f);

    // Held, the card is dragged with the arrow; released, everything ends in that frame.
    t.input().pressMouse(hx::MouseButton::Left);
    // The press gets a frame of its own before the pointer moves, so that the movement is seen as
    // a drag of the held card.
    t.step();
    t.moveMouse(px.x, px.y + 200);
    t.step();
    EXPECT_TRUE(Hand().line->entity()->activeSelf());
    EXPECT_TRUE(Hand().IsShowChange);
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_FALSE(Hand().line->entity()->activeSelf());
    EXPECT_FALSE(Hand().IsShowCard);
    EXPECT_FALSE(Hand().IsShowChange);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

// nowShowType tells which list is open: 0 for none, 1 for the draw pile, 2 for the discard pile.
TEST_F(PileFight, ClickingAPileOpensItsListAndAgainClosesIt) {
    DeckShow& fold = *Piles().FoldDeckShow;
    UIC& ui = *Fight().UIC;
    const hx::Vec2 at = Pixel(fold.transform().position());
    t.moveMouse(at.x, at.y);
    t.step();
    EXPECT_TRUE(fold.di->activeSelf()); // hovered
    t.click(at.x, at.y);
    t.step(2);
    EXPECT_TRUE(fold.IsOnUI);
    EXPECT_EQ(ui.nowShowType, 2);
    // Another pile does nothing while a list is open; this one closes it.
    const hx::Vec2 draw = Pixel(Piles().DrawDeckShow->transform().position());
    t.click(draw.x, draw.y);
    t.step(2);
    EXPECT_FALSE(Piles().DrawDeckShow->IsOnUI);
    EXPECT_EQ(ui.nowShowType, 2);
    t.click(at.x, at.y);
    t.step(2);
    EXPECT_FALSE(fold.IsOnUI);
    EXPECT_EQ(ui.nowShowType, 0);
    // Moves the pointer off the pile to end the hover; the highlight follows the pointer and not
    // the list, which is already closed.
    t.moveMouse(4, 4);
    t.step();
    EXPECT_FALSE(fold.di->activeSelf());
}

TEST_F(PileFight, ThePileListShowsEachFaceWholeInsideItsViewAndApartFromTheNext) {
    UIC& ui = *Fight().UIC;
    // The first two faces are compared below, so the pile needs at least two cards.
    ASSERT_GE(Piles().DrawDeck.size(), 2u);
    const hx::Vec2 at = Pixel(Piles().DrawDeckShow->transform().position());
    t.click(at.x, at.y);
    t.step(3);
    ASSERT_EQ(ui.nowShowType, 1);
    // The list holds one child for each card in the pile.
    ASSERT_EQ(ui.List->childCount(), Piles().DrawDeck.size());
    const auto box = [](hx::Entity* e) { return e->getComponent<hx::ui::RectTransform>()->worldCorners(); };
    const auto view = box(ui.List->parent()); // bottom left, bottom right, top right, top left
    const auto first = box(ui.List->child(0));
    const auto second = box(ui.List->child(1));
    EXPECT_LE(first[2].y, view[2].y + 0.5f) << "the first row's top is cut by the list's edge";
    EXPECT_GE(first[0].x, view[0].x - 0.5f);
    EXPECT_LE(first[1].x, second[0].x + 0.5f) << "the first face runs under the second";
    // Half a pixel of slack absorbs rounding in the layout. The equal tops checked next show that
    // both faces stand in one row.
    EXPECT_NEAR(first[2].y, second[2].y, 0.5f);
    // Each face is checked at its left and right edges only; heights are left open, so a long list
    // may run on below the view.
    for (std::size_t i = 0; i < ui.List->childCount(); ++i) {
        const auto face = box(ui.List->child(i));
        EXPECT_GE(face[0].x, view[0].x - 0.5f) << "face " << i << " is cut at the left";
        EXPECT_LE(face[1].x, view[1].x + 0.5f) << "face " << i << " is cut at the right";
    }
}

} // namespace
} // namespace battletest

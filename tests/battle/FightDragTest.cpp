// The rearrangement of minions with the drag arrow in the set-up phase: the outcome rule, and each
// outcome played with the mouse in the battle scene.

#include "CaseName.h"
#include "FightFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/TestLine.h"
#include "game/frontend/TeachGoC.h"

namespace battletest {
namespace {

using Outcome = GameFightC::DragOutcome;

// One row of the rule for letting go of the mouse button: four facts about that moment and the
// outcome they must give. The rows test the pure rule without a scene; the FightDrag tests further
// down then play the outcomes with real pointer input. There a card counts as new while it is
// listed in ThisTurnMinion.
struct ReleaseCase {
    std::string name;
    bool draggedIsNew, overSlot, sameSlot, targetIsNew;
    Outcome expected;
};

class ReleaseRule : public ::testing::TestWithParam<ReleaseCase> {};

// The four flags are all bool, so two swapped arguments would still compile; their order here has
// to match the order of the fields in the rows.
TEST_P(ReleaseRule, Outcome) {
    const ReleaseCase& c = GetParam();
    EXPECT_EQ(GameFightC::ReleaseOutcome(c.draggedIsNew, c.overSlot, c.sameSlot, c.targetIsNew), c.expected);
}

// The first two rows differ in sameSlot alone, which shows that the own slot wins over a new
// target: Cancel instead of Exchange. Off every slot, draggedIsNew alone separates BackToHand from
// RemoveDragged.
INSTANTIATE_TEST_SUITE_P(
    FightDrag, ReleaseRule,
    ::testing::Values(
        ReleaseCase{"NewOnItsOwnSlotCancels", true, true, true, true, Outcome::Cancel},
        ReleaseCase{"NewOnAnotherNewExchanges", true, true, false, true, Outcome::Exchange},
        ReleaseCase{"NewOnAnOlderOrEmptySlotReplacesIt", true, true, false, false, Outcome::ReplaceTarget},
        ReleaseCase{"NewOnNothingGoesBackToTheHand", true, false, false, false, Outcome::BackToHand},
        ReleaseCase{"OlderOnNothingLeavesTheField", false, false, false, false, Outcome::RemoveDragged},
        ReleaseCase{"OlderOnASlotStays", false, true, false, true, Outcome::Nothing}),
    hxtest::CaseName{});

class FightDrag : public FightFixture {
protected:
    void SetUp() override { Open(); }

    // Puts the hand's first card into `slot` as a card placed this turn.
    CardDateBase::Card Place(int slot) {
        // Taken by value, because the card leaves HandDeck on the next line and is still needed
        // for the slot and the caller. The hand must not be empty, since front() has nothing to
        // return then.
        CardDateBase::Card card = Piles().HandDeck.front();
        Hand().RemoveCard(card);
        Fight().Minions[static_cast<std::size_t>(slot)]->InsMinion(card);
        // Without this entry the minion would count as an older one, and dragging it would show no
        // arrow.
        Fight().ThisTurnMinionAdd(card);
        return card;
    }

    MinionC& Slot(int i) { return *Fight().Minions[static_cast<std::size_t>(i)]; }

    // Plays a whole drag with a step after every input, so that the scene sees the hover, press,
    // move and release in separate frames. It expects the arrow halfway, so it does not suit an
    // older minion.
    void Drag(hx::Vec3 from, hx::Vec3 to) {
        const hx::Vec2 a = Pixel(from), b = Pixel(to);
        t.moveMouse(a.x, a.y);
        t.step();
        t.input().pressMouse(hx::MouseButton::Left);
        t.step();
        t.moveMouse((a.x + b.x) / 2, (a.y + b.y) / 2);
        t.step();
        // EXPECT rather than ASSERT lets the drag run on to its release, so a missing arrow does
        // not leave the button held down.
        EXPECT_TRUE(Hand().line->entity()->activeSelf()) << "no drag arrow";
        t.moveMouse(b.x, b.y);
        t.step();
        t.input().releaseMouse(hx::MouseButton::Left);
        t.step();
    }

    // Open field: no slot, no hand card, no board under it.
    static constexpr hx::Vec3 kNowhere{-4.5f, 4.6f, 0};
};

// Plays the ReplaceTarget outcome on an empty slot. OnlyNumber follows the individual card, while
// Number 0 marks a slot with no minion.
TEST_F(FightDrag, ACardPlacedThisTurnMovesToAnEmptySlot) {
    ASSERT_EQ(State(), StateType::FightStart);
    const auto card = Place(0);
    Drag(BattleScreen::kMinionSlots[0], BattleScreen::kMinionSlots[1]);
    EXPECT_EQ(Slot(1).TheCard.OnlyNumber, card.OnlyNumber);
    EXPECT_EQ(Slot(0).TheCard.Number, 0);
    EXPECT_FALSE(Fight().DragCardC);
    EXPECT_FALSE(Hand().line->entity()->activeSelf());
    EXPECT_TRUE(EveryCardOnce());
}

// Both cards go through Place, so dragged and target are both new, the case for Exchange.
TEST_F(FightDrag, TwoCardsPlacedThisTurnExchangeSlots) {
    const auto a = Place(0);
    const auto b = Place(3);
    Drag(BattleScreen::kMinionSlots[0], BattleScreen::kMinionSlots[3]);
    EXPECT_EQ(Slot(3).TheCard.OnlyNumber, a.OnlyNumber);
    EXPECT_EQ(Slot(0).TheCard.OnlyNumber, b.OnlyNumber);
    EXPECT_TRUE(EveryCardOnce());
}

TEST_F(FightDrag, ReleasedOverNothingTheCardGoesBackToTheHand) {
    const auto card = Place(2);
    // Counted after Place has taken the card out, so hand + 1 below is the size the hand had at
    // the start.
    const std::size_t hand = Piles().HandDeck.size();
    Drag(BattleScreen::kMinionSlots[2], kNowhere);
    EXPECT_EQ(Slot(2).TheCard.Number, 0);
    // ASSERT stops the test here on a wrong size, before back() reads the hand. The card came from
    // the front but returns at the end.
    ASSERT_EQ(Piles().HandDeck.size(), hand + 1);
    EXPECT_EQ(Piles().HandDeck.back().OnlyNumber, card.OnlyNumber);
    EXPECT_TRUE(EveryCardOnce());
}

TEST_F(FightDrag, ReleasedOnItsOwnSlotNothingMoves) {
    const auto card = Place(1);
    // The small offset makes the pointer really travel, yet the release still falls on slot 1, so
    // this is the Cancel outcome.
    Drag(BattleScreen::kMinionSlots[1], BattleScreen::kMinionSlots[1] + hx::Vec3{0.3f, 0.3f, 0});
    EXPECT_EQ(Slot(1).TheCard.OnlyNumber, card.OnlyNumber);
    EXPECT_FALSE(Hand().line->entity()->activeSelf());
}

TEST_F(FightDrag, AnOlderMinionShowsNoArrowAndTheSecondaryButtonEndsADrag) {
    const auto card = Place(0);
    Fight().ThisTurnMinion.clear(); // as if placed before this turn
    const hx::Vec2 a = Pixel(BattleScreen::kMinionSlots[0]);
    t.moveMouse(a.x, a.y);
    t.step();
    t.input().pressMouse(hx::MouseButton::Left);
    t.step(2);
    EXPECT_FALSE(Hand().line->entity()->activeSelf());
    // The drag has begun even though no arrow shows: DragCardC already points at the slot.
    EXPECT_EQ(Fight().DragCardC.get(), &Slot(0));
    // The left button is still down here, so it is the right button that clears DragCardC, not a
    // release.
    t.input().pressMouse(hx::MouseButton::Right);
    t.step();
    EXPECT_FALSE(Fight().DragCardC);
    t.input().releaseMouse(hx::MouseButton::Right);
    // With the drag already ended, letting go of the left button must leave the minion where it
    // is.
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_EQ(Slot(0).TheCard.OnlyNumber, card.OnlyNumber);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

TEST_F(FightDrag, APageOfTheSlotsLetsThePointerThroughOnlyToTheLiftedSlot) {
    // An interface element under the pointer: the field takes no pointer action.
    hx::Entity* cover = hx::Entity::create("Cover");
    cover->addComponent<hx::ui::RectTransform>();
    cover->addComponent<hx::ui::Canvas>()->sortOrder = 90;
    hx::Entity* image = cover->createChild("Image");
    // Stretched with no margins, the image fills the canvas, so it lies under the pointer wherever
    // the slot is.
    image->addComponent<hx::ui::RectTransform>()->stretch(0, 0, 0, 0);
    image->addComponent<hx::ui::Image>();
    const hx::Vec2 at = Pixel(BattleScreen::kMinionSlots[2]);
    t.moveMouse(at.x, at.y);
    t.step(2);
    EXPECT_FALSE(Fight().IsCanClick());

    Run().UnBlockTeach = {0, 1, 12, 0}; // the page that lifts slot 2
    auto* marker = Slot(2).getComponent<TeachGoC>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(Fight().IsCanClick()) << "the slot is not lifted yet";
    // The marker and the page are both switched on before the next check, so that check covers the
    // two together.
    marker->IsOnTeach = true;
    Fight().Teach->setActive(true);
    EXPECT_TRUE(Fight().IsCanClick());
    EXPECT_TRUE(Fight().Teach->activeSelf()) << "the page stays readable while its card is placed";
    // Only the last number differs from the page above, while marker and page stay on; the block
    // therefore has to come from that number.
    Run().UnBlockTeach = {0, 1, 12, 1}; // another page of the same type
    EXPECT_FALSE(Fight().IsCanClick());
}

} // namespace
} // namespace battletest

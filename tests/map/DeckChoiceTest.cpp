// The starting-deck choice and the deck view: how many picks a campaign allows, the two pages of offers
// (rare offers by the first page's rare picks), the choice writing the run deck, the seeded offers, the
// tower's rows, and the deck view listing the deck in order.

#include "MapPanelsFixture.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMDeckShowC.h"
#include "game/map/BigTipsC.h"
#include "game/map/CardPager.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

#include <algorithm>

namespace {

// The deck starts empty, so whatever it holds later came from the choice. Country and seed are
// fixed because both decide the offers; tests that need another country change it before calling
// Open.
class DeckChoiceTest : public MapPanelsFixture {
protected:
    BMChoicDeckC* choice = nullptr;

    void SetUp() override {
        MapPanelsFixture::SetUp();
        choice = Window<BMChoicDeckC>(14);
        ASSERT_NE(choice, nullptr);
        g->AllDeck.clear();
        g->NowHero.CountryType = CardDateBase::CountryType::QiQiu;
        g->RandomSeed = 4242;
    }

    // The window is activated before it is filled. Calling this again on an open window deals the
    // offers anew, which the seed and tutorial tests use as a reopening.
    void Open() {
        choice->entity()->setActive(true);
        choice->InsChoiceDeck();
    }
    CardEvents& Offer(int i) {
        return *choice->Cards[static_cast<std::size_t>(i)]->getComponent<CardEvents>();
    }
    // Reads the card the face shows at this moment. Turning to page two replaces the faces' cards,
    // so a pick's number must be noted before Yes is pressed.
    int OfferNumber(int i) { return choice->Cards[static_cast<std::size_t>(i)]->TheCard.Number; }
    std::vector<int> Offers() {
        std::vector<int> out;
        for (int i = 0; i < BMChoicDeckC::kOffers; ++i) {
            out.push_back(OfferNumber(i));
        }
        return out;
    }
    // Counts offers whose Rare is exactly 1, the rare grade on these pages.
    int RareOffers() {
        int n = 0;
        for (int i = 0; i < BMChoicDeckC::kOffers; ++i) {
            n += choice->Cards[static_cast<std::size_t>(i)]->TheCard.Rare == 1 ? 1 : 0;
        }
        return n;
    }
    // Compares Number, the card's row, because an offer is known by its row and repeats are
    // allowed.
    std::vector<int> DeckNumbers() const {
        std::vector<int> out;
        for (const auto& c : g->AllDeck) {
            out.push_back(c.Number);
        }
        return out;
    }
    std::string YesText() {
        return choice->YesButton->entity()->findChild("Text")->getComponent<hx::ui::Text>()->text;
    }
};

struct MaxCase {
    const char* name;
    int difficulty;
    bool tutorialDone;
    int max;
};
class DeckChoiceMax : public DeckChoiceTest, public ::testing::WithParamInterface<MaxCase> {};

TEST_P(DeckChoiceMax, PicksAllowedByDifficultyAndTutorial) {
    g->NowDifficulty = GetParam().difficulty;
    // Only entry 0 tells whether the tutorial is done. While it is 0 the limit stays at four, even
    // at difficulty 3, which otherwise allows two.
    g->UnBlockTeach = {GetParam().tutorialDone ? 1 : 0, 0, 0, 0};
    Open();
    EXPECT_EQ(choice->MaxNumber, GetParam().max);
    EXPECT_EQ(choice->NumberText->text, "0 / " + std::to_string(GetParam().max));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeckChoiceMax,
                         ::testing::Values(MaxCase{"Normal", 0, true, 4},
                                           MaxCase{"DifficultyTwo", 2, true, 4},
                                           MaxCase{"DifficultyThree", 3, true, 2},
                                           MaxCase{"TutorialAtDifficultyThree", 3, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeckChoiceTest, FirstPageOffersTwoRareCardsOfTheHerosCountry) {
    Open();
    EXPECT_EQ(RareOffers(), 2);
    for (int i = 0; i < BMChoicDeckC::kOffers; ++i) {
        const auto& card = choice->Cards[static_cast<std::size_t>(i)]->TheCard;
        EXPECT_EQ(card.countryType, CardDateBase::CountryType::QiQiu) << "offer " << i;
        EXPECT_LE(card.Rare, 1) << "offer " << i;
    }
    // The Yes button's caption depends on the picks: text 5 while some are still missing, text 6
    // once the choice is full.
    EXPECT_EQ(YesText(), g->EnemyDateBase->SprTextDate.at(5));
}

TEST_F(DeckChoiceTest, TheSameSeedGivesTheSameOffersWhenReopened) {
    Open();
    const std::vector<int> first = Offers();
    // The seed is not set again between the two openings, so dealing must not use it up; otherwise
    // closing and reopening would be a way to reroll the offers.
    Open();
    EXPECT_EQ(Offers(), first);
}

TEST_F(DeckChoiceTest, FourPicksOnPageOneAndYesWriteTheRunDeck) {
    Open();
    std::vector<int> picked;
    for (int i = 0; i < 4; ++i) {
        Offer(i).clickevent();
        picked.push_back(OfferNumber(i));
    }
    // A fifth click has to be ignored without replacing an earlier pick, or the deck written by
    // Yes would differ from `picked`.
    Offer(5).clickevent(); // full: refused
    EXPECT_TRUE(choice->IsFull());
    EXPECT_EQ(choice->NumberText->text, "4 / 4");
    EXPECT_EQ(YesText(), g->EnemyDateBase->SprTextDate.at(6));
    EXPECT_TRUE(g->AllDeck.empty()) << "nothing joins the deck before Yes";
    choice->YesButton->click();
    EXPECT_EQ(DeckNumbers(), picked);
    // With all four picks made on page one, Yes ends the choice directly and no second page is
    // dealt.
    EXPECT_FALSE(choice->entity()->activeSelf());
}

TEST_F(DeckChoiceTest, UnpickingAnOfferTakesItOutOfThePicks) {
    Open();
    Offer(2).clickevent();
    Offer(3).clickevent();
    Offer(2).clickevent(); // second click: unpicked
    ASSERT_EQ(choice->Decks.size(), 1u);
    EXPECT_EQ(choice->Decks[0].Number, OfferNumber(3));
}

// Two rare offers are shared between the pages, so page two shows 2 minus the rare ones picked on
// page one; common picks do not reduce it.
struct EarlyCase {
    const char* name;
    int rarePicks;
    int commonPicks;
    int rareOnPageTwo;
};
class DeckChoiceEarly : public DeckChoiceTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(DeckChoiceEarly, ConfirmingEarlyGivesThePicksAndAPageTwoWithTheRareOffersLeft) {
    Open();
    std::vector<int> picked;
    int rare = GetParam().rarePicks, common = GetParam().commonPicks;
    for (int i = 0; i < BMChoicDeckC::kOffers; ++i) {
        const bool isRare = choice->Cards[static_cast<std::size_t>(i)]->TheCard.Rare == 1;
        // A reference to the counter that fits this offer, so decrementing it uses up a rare or a
        // common pick as the case requires.
        int& left = isRare ? rare : common;
        if (left > 0) {
            --left;
            Offer(i).clickevent();
            picked.push_back(OfferNumber(i));
        }
    }
    // Stops the test if page one held too few offers of a kind, as the later counts assume that
    // every planned pick was made.
    ASSERT_EQ(rare + common, 0);
    choice->YesButton->click();
    EXPECT_EQ(choice->PageNumber, 2);
    EXPECT_EQ(DeckNumbers(), picked) << "page one's picks joined the deck at once";
    EXPECT_EQ(choice->Decks.size(), picked.size()) << "they still count as picks";
    EXPECT_EQ(RareOffers(), GetParam().rareOnPageTwo);
    EXPECT_FALSE(choice->YesButton->interactable) << "page two confirms only when full";
    EXPECT_TRUE(choice->CanelButton->entity()->activeSelf());

    // Page one's picks count toward the four: one pick leaves three, and two rare plus one common
    // leave one.
    const int rest = 4 - static_cast<int>(picked.size());
    for (int i = 0; i < rest; ++i) {
        Offer(i).clickevent();
        picked.push_back(OfferNumber(i));
    }
    EXPECT_TRUE(choice->YesButton->interactable);
    choice->YesButton->click();
    // The deck must equal both pages' picks in order. As page one's cards joined earlier, the
    // final Yes may add only page two's, or the first ones would appear twice.
    EXPECT_EQ(DeckNumbers(), picked);
    EXPECT_FALSE(choice->entity()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, DeckChoiceEarly,
                         ::testing::Values(EarlyCase{"OneRarePicked", 1, 0, 1},
                                           EarlyCase{"TwoRarePicked", 2, 1, 0},
                                           EarlyCase{"OnlyCommonPicked", 0, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeckChoiceTest, CancelOnPageTwoDropsOnlyThatPagesPicks) {
    Open();
    Offer(0).clickevent();
    choice->YesButton->click();
    Offer(1).clickevent();
    Offer(2).clickevent();
    choice->CanelButton->click();
    // One pick from page one is already in the deck and survives, while the two from page two are
    // dropped, so the counter goes from 3 back to 1.
    EXPECT_EQ(choice->Decks.size(), 1u);
    EXPECT_EQ(g->AllDeck.size(), 1u);
    EXPECT_EQ(choice->NumberText->text, "1 / 4");
}

TEST_F(DeckChoiceTest, ACountryWithoutCardsToOfferCanStillStartTheCampaign) {
    // WanLin has no card rows of its own yet.
    g->NowHero.CountryType = CardDateBase::CountryType::WanLin;
    // Forgets which tips were already seen, so that tip 28 would be free to appear and its absence
    // below means something.
    g->UnBlockTips.clear();
    Open();
    for (const auto& face : choice->Cards) {
        EXPECT_FALSE(face->entity()->activeSelf());
    }
    // No empty window waits for a click: the choice ends at once and the map goes on.
    EXPECT_FALSE(choice->entity()->activeSelf());
    EXPECT_TRUE(g->AllDeck.empty());
    EXPECT_NE(top->BigTipsC->NowNumber, 28) << "no tip about a choice that is not there";
}

TEST_F(DeckChoiceTest, TutorialOffersAreFixed) {
    g->UnBlockTeach = {0, 0, 0, 0};
    Open();
    // Repeats are part of the fixed list, 92 coming up three times, so the comparison covers
    // position as well as content. Other tutorial entries select the second list.
    EXPECT_EQ(Offers(), (std::vector<int>{99, 98, 92, 92, 94, 90, 92, 91}));
    g->UnBlockTeach = {0, 1, 3, 0};
    Open();
    EXPECT_EQ(Offers(), (std::vector<int>{98, 96, 94, 92, 93, 93, 91, 94}));
}

// Option six affects only the row of offers and option five only the number of picks, as each is
// passed to a different function.
struct TowerCase {
    const char* name;
    int rank;
    int option5;
    int option6;
    int max;
    BMChoicDeckC::PataRow row;
};
// Both functions are static and take all they need as arguments, so no window or map is built.
class TowerChoice : public ::testing::TestWithParam<TowerCase> {};

TEST_P(TowerChoice, RowAndPicksByRankAndMetaOptions) {
    const auto& c = GetParam();
    const BMChoicDeckC::PataRow row = BMChoicDeckC::PataRowFor(c.rank, c.option6);
    EXPECT_EQ(row.MinPoints, c.row.MinPoints);
    EXPECT_EQ(row.MaxPoints, c.row.MaxPoints);
    EXPECT_EQ(row.Rare3, c.row.Rare3);
    EXPECT_EQ(row.Rare2, c.row.Rare2);
    EXPECT_EQ(row.Rare1, c.row.Rare1);
    EXPECT_EQ(BMChoicDeckC::PataMax(c.rank, c.option5), c.max);
}

// At rank 1, raising option six from 0 to 3 changes the row but leaves two picks. Rank 30 lies
// past the table and must take its last row instead of reading beyond it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TowerChoice,
    ::testing::Values(TowerCase{"RankOneNoOptions", 1, 0, 0, 2, {0, 0, 0, 0, 1}},
                      TowerCase{"RankOneOptionSixAtThree", 1, 0, 3, 2, {2, 2, 0, 0, 2}},
                      TowerCase{"RankFourOptionFiveAtOne", 4, 1, 0, 4, {1, 2, 0, 1, 2}},
                      TowerCase{"RankNineOptionSixAtOne", 9, 2, 1, 6, {10, 13, 2, 3, 3}},
                      TowerCase{"BeyondTheTableTakesTheLastRow", 30, 0, 0, 4, {16, 20, 3, 4, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class DeckShowTest : public MapPanelsFixture {};

TEST_F(DeckShowTest, ListsEveryDeckCardInDeckOrder_AndAnEmptyDeckShowsNothing) {
    auto* view = Window<BMDeckShowC>(11);
    ASSERT_NE(view, nullptr);
    // Card 3 is in the deck twice and must show up twice, in its own places; the view neither
    // sorts nor merges copies.
    g->AllDeck = {Row(3), Row(1), Row(3), Row(7)};
    view->entity()->setActive(true);
    view->CardRefresh();
    std::vector<int> shown;
    for (std::size_t i = 0; i < view->List->childCount(); ++i) {
        const CardC* face = view->List->child(i)->getComponent<CardC>();
        ASSERT_NE(face, nullptr);
        shown.push_back(face->TheCard.Number);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 1, 3, 7}));

    g->AllDeck.clear();
    view->CardRefresh();
    t.step();
    EXPECT_EQ(view->List->childCount(), 0u);
    view->ColseDeckShow();
    EXPECT_FALSE(view->entity()->activeSelf());
}

TEST_F(DeckShowTest, ALongDeckIsShownAPageAtATime) {
    auto* view = Window<BMDeckShowC>(11);
    DeckOf(23, 1);
    view->entity()->setActive(true);
    view->CardRefresh();
    auto shownCount = [&] {
        int n = 0;
        // Faces on other pages may still be children of the list, so only the active ones are
        // counted.
        for (std::size_t i = 0; i < view->List->childCount(); ++i) {
            n += view->List->child(i)->activeSelf() ? 1 : 0;
        }
        return n;
    };
    const int perPage = view->Pager->PerPage;
    ASSERT_GT(perPage, 0);
    EXPECT_EQ(shownCount(), perPage);
    // Rounds up, so a partly filled page counts: with four to a page, (23 + 3) / 4 gives 6 pages
    // and the last holds 23 - 20 = 3 cards. PerPage is checked first because it is the divisor.
    const int pages = (23 + perPage - 1) / perPage;
    EXPECT_EQ(view->Pager->PageText->text, "1 / " + std::to_string(pages));
    for (int i = 1; i < pages; ++i) {
        view->Pager->Next->click();
    }
    EXPECT_EQ(shownCount(), 23 - (pages - 1) * perPage);
    EXPECT_FALSE(view->Pager->Next->interactable);
}

// A face's smallest text must keep about ten pixels: at 1280x720 the faces grow and a page holds fewer.
struct PageCase {
    const char* name;
    // Screen pixels for one layout unit; the layout is 1920 units wide, so a width of 1280 gives 2
    // / 3.
    float pixelsPerUnit;
    float faceScale;
    int columns, rows;
};
class DeckPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(DeckPage, FacesStayReadableAndAPageHoldsWhatFits) {
    const BMDeckShowC::PageLayout l = BMDeckShowC::LayoutFor(GetParam().pixelsPerUnit, {1680, 770});
    EXPECT_NEAR(l.faceScale, GetParam().faceScale, 1e-3f);
    EXPECT_EQ(l.columns, GetParam().columns);
    EXPECT_EQ(l.rows, GetParam().rows);
    // At 1280x720 the scale 1.5 times 2 / 3 is 1, so text is drawn as large as at 1920x1080, and
    // the page shrinks from 6 by 2 to 4 by 1. At 2560x1440 the scale stays 1, since the text is
    // already large enough.
    EXPECT_GE(BMDeckShowC::kFaceSmallestText * l.faceScale * GetParam().pixelsPerUnit, 10 - 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, DeckPage,
                         ::testing::Values(PageCase{"At1920x1080", 1.0f, 1.0f, 6, 2},
                                           PageCase{"At1280x720", 2 / 3.0f, 1.5f, 4, 1},
                                           PageCase{"At2560x1440", 4 / 3.0f, 1.0f, 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The faces of the open view at 1280x720 are drawn at the scale its page layout asks for.
TEST_F(DeckShowTest, At1280x720TheFacesAreDrawnLarger) {
    auto* view = Window<BMDeckShowC>(11);
    DeckOf(6, 1);
    view->entity()->setActive(true);
    view->CardRefresh();
    ASSERT_GT(view->List->childCount(), 0u);
    EXPECT_NEAR(view->List->child(0)->transform().localScale().x, 1.5f, 1e-3f);
    // Four columns by one row, the same page that LayoutFor gives for this screen, so the view
    // really uses that layout and two of the six cards wait on the next page.
    EXPECT_EQ(view->Pager->PerPage, 4);
}

} // namespace

// The quest-scroll view on the hero block: its heading, one line per scroll of a job still ahead with
// "(progress/need)" or the done prefix before the ritual, the ritual of the campaign kind, and the tips
// it offers.

#include "MapPanelsFixture.h"
#include "game/map/BigTipsC.h"
#include "game/map/ScrollShowC.h"

namespace {

// Most tests call the static List, which works out heading and lines from the run without a view.
// SetUp therefore clears the pack and the scroll records and resets level and campaign flags, so
// each test states only what it changes.
class ScrollShowTest : public MapPanelsFixture {
protected:
    void SetUp() override {
        MapPanelsFixture::SetUp();
        g->PackItems.clear();
        g->ScrollNumber.clear();
        g->NowHero.Level = 1;
        g->NowHero.IsIns = false;
        g->IsActTwo = false;
    }
    std::string Ritual(int job, bool actThree = false) const {
        const auto& row = g->HeroDateBase->HeroDate.at(static_cast<std::size_t>(job));
        return actThree ? row.ActIIIActionTalk : row.ActionTalk;
    }
    std::string Entry(int i) const { return g->HeroDateBase->ScrollShowDate.at(static_cast<std::size_t>(i)); }
};

TEST_F(ScrollShowTest, NoScrollGivesTheRedHeadingAndNoLine) {
    // Items 1 and 2 are not scrolls, so a pack that holds items can still list nothing.
    g->PackItems = {1, 2};
    const ScrollShowC::Listing l = ScrollShowC::List(*g);
    EXPECT_FALSE(l.Any);
    EXPECT_EQ(l.Heading, Entry(1));
    EXPECT_TRUE(l.Lines.empty());
}

TEST_F(ScrollShowTest, AScrollInProgressReadsProgressOverNeedBeforeTheRitual) {
    g->PackItems = {2, 60};
    // A record reads item, job, need, progress: {60, 15, 5, 2} gives "(2/5)" and the ritual of job
    // 15.
    g->ScrollNumber = {{60, 15, 5, 2}};
    const ScrollShowC::Listing l = ScrollShowC::List(*g);
    EXPECT_EQ(l.Heading, Entry(0));
    EXPECT_EQ(l.Lines, (std::vector<std::string>{"(2/5)" + Ritual(15)}));
    EXPECT_FALSE(l.AnyDone);
}

TEST_F(ScrollShowTest, ADoneScrollReadsTheDonePrefix) {
    g->PackItems = {60};
    // Progress has reached the need, 5 of 5, so the prefix takes the place of the count.
    g->ScrollNumber = {{60, 15, 5, 5}};
    const ScrollShowC::Listing l = ScrollShowC::List(*g);
    EXPECT_EQ(l.Lines, (std::vector<std::string>{Entry(2) + Ritual(15)}));
    EXPECT_TRUE(l.AnyDone);
}

TEST_F(ScrollShowTest, AScrollForALevelPassedIsLeftOut_UnlessTheHeroIsInAFirstJob) {
    g->PackItems = {60, 69}; // jobs of level 2 and 3
    g->NowHero.Level = 2;
    // At level 2 the level 2 job is no longer ahead, which leaves only item 69. No records are
    // set, so a scroll gets its line even without one.
    EXPECT_EQ(ScrollShowC::List(*g).Lines.size(), 1u);
    g->NowHero.IsIns = true;
    EXPECT_EQ(ScrollShowC::List(*g).Lines.size(), 2u);
}

TEST_F(ScrollShowTest, TheThreeActCampaignReadsTheOtherRitualOfARowThatHasOne) {
    g->PackItems = {71};
    g->ScrollNumber = {{71, 42, 3, 0}};
    // False selects the ActIIIActionTalk text and true the ordinary ActionTalk.
    g->IsActTwo = false;
    EXPECT_EQ(ScrollShowC::List(*g).Lines.at(0), "(0/3)" + Ritual(42, true));
    g->IsActTwo = true;
    EXPECT_EQ(ScrollShowC::List(*g).Lines.at(0), "(0/3)" + Ritual(42));
}

TEST_F(ScrollShowTest, TheViewDrawsItsLinesAndOffersTheDoneTip) {
    ScrollShowC* view = ScrollShowC::Create(*hx::Entity::findWithTag(TopC::kTag), 0, 0, 400);
    g->PackItems = {60, 61};
    // One scroll is done and one stands at 1 of 5, which meets both tip conditions at once: a
    // finished quest and two lines.
    g->ScrollNumber = {{60, 15, 5, 5}, {61, 16, 5, 1}};
    g->UnBlockTips.clear();
    view->InsScrollShow();
    t.step();
    ASSERT_EQ(view->Di->childCount(), 2u);
    EXPECT_EQ(view->Name->text, Entry(0));
    EXPECT_EQ(view->Name->color, hx::Color::white());
    EXPECT_EQ(top->BigTipsC->NowNumber, 12) << "a done quest offers tip 12 first";
    EXPECT_EQ(top->BigTipsC->Waiting, (std::vector<int>{49})) << "two lines offer tip 49 after it";

    g->PackItems.clear();
    // Drawing again with an empty pack must remove the two old lines and turn the heading red. The
    // step comes before the count, so the removal has a frame to take effect.
    view->InsScrollShow();
    t.step();
    EXPECT_EQ(view->Di->childCount(), 0u);
    EXPECT_EQ(view->Name->color, (hx::Color{1, 0, 0, 1}));
}

} // namespace

// The one-time tips panel: the countdown and its record at three seconds left, the close button's record,
// a tip seen never shown again, a tip asked while another one shows waiting its turn, and two tips that
// share a picture each recorded by their own number.

#include "MapPanelsFixture.h"
#include "game/map/BigTipsC.h"

#include <algorithm>

namespace {

class BigTipsTest : public MapPanelsFixture {
protected:
    BigTipsC* tips = nullptr;

    void SetUp() override {
        MapPanelsFixture::SetUp();
        tips = top->BigTipsC.get();
        ASSERT_NE(tips, nullptr);
        ChooseProfile();
        g->UnBlockTips.clear();
    }

    bool Seen(int n) const { return std::ranges::count(g->UnBlockTips, n) == 1; }
    std::string Word() const { return g->HeroDateBase->BigTipsText.at(0); }
    bool Shown() const { return tips->entity()->activeInHierarchy(); }
};

TEST_F(BigTipsTest, CountsDownFromSix_RecordsAtThree_AndHidesAtZero) {
    g->OpenBigTips(7);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(tips->Talk->text, g->HeroDateBase->BigTipsDate.at(7));
    EXPECT_EQ(tips->Times->text, Word() + "6");
    t.stepSeconds(2.05);
    EXPECT_EQ(tips->Times->text, Word() + "4");
    EXPECT_FALSE(Seen(7)) << "not yet three seconds";
    t.stepSeconds(1.0);
    EXPECT_EQ(tips->Times->text, Word() + "3");
    EXPECT_TRUE(Seen(7));
    const FileDateNew saved = ProfileOnDisk();
    EXPECT_EQ(std::ranges::count(saved.TipsList, 7), 1) << "the profile on disk holds the tip";
    t.stepSeconds(3.1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(std::ranges::count(g->UnBlockTips, 7), 1) << "recorded once";

    g->OpenBigTips(7);
    EXPECT_FALSE(Shown()) << "a tip seen is never shown again";
}

TEST_F(BigTipsTest, ClosingAfterOneSecondRecordsTheTipAtOnce) {
    g->OpenBigTips(12);
    t.stepSeconds(1.05);
    tips->Close();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Seen(12));
    EXPECT_EQ(std::ranges::count(ProfileOnDisk().TipsList, 12), 1);
}

TEST_F(BigTipsTest, ASecondTipWaitsForTheFirstAndIsRecordedAfterIt) {
    g->OpenBigTips(7);
    t.stepSeconds(1.05);
    g->OpenBigTips(12);
    g->OpenBigTips(12); // asked twice: still shown once
    EXPECT_EQ(tips->NowNumber, 7) << "the first tip keeps the panel";
    EXPECT_EQ(tips->Talk->text, g->HeroDateBase->BigTipsDate.at(7));
    tips->Close();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(tips->NowNumber, 12);
    EXPECT_EQ(tips->Talk->text, g->HeroDateBase->BigTipsDate.at(12));
    EXPECT_EQ(tips->Times->text, Word() + "6") << "the waiting tip gets a countdown of its own";
    EXPECT_TRUE(Seen(7));
    EXPECT_FALSE(Seen(12));
    t.stepSeconds(6.2);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Seen(12));
    EXPECT_EQ(ProfileOnDisk().TipsList, (std::vector<int>{7, 12}));
}

TEST_F(BigTipsTest, TwoTipsWithOnePictureAreEachRecordedByTheirOwnNumber) {
    auto& pictures = g->HeroDateBase->BigTipsSpr;
    ASSERT_GT(pictures.size(), 12u);
    pictures[12] = pictures[7];
    g->OpenBigTips(12);
    tips->Close();
    EXPECT_EQ(g->UnBlockTips, (std::vector<int>{12}));
}

TEST_F(BigTipsTest, ATipOutsideTheTableShowsNothing) {
    g->OpenBigTips(100000);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(g->UnBlockTips.empty());
}

} // namespace

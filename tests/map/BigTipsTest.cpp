// The one-time tips panel: the countdown and its record at three seconds left, the close button's record,
// a tip seen never shown again, a tip asked while another one shows waiting its turn, two tips that
// share a picture each recorded by their own number, and the content of every tip the game asks for.

#include "MapPanelsFixture.h"
#include "engine/platform/Archives.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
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

// Every tip some part of the game asks for (map, city services, battle, tower): a written text that fits
// the panel's box at the smallest size its best fit takes, at 1280x720 and 1920x1080, and a packed picture.
TEST_F(BigTipsTest, EveryOfferedTipHasItsTextAndPictureAndTheTextFitsThePanel) {
    std::vector<int> offered;
    for (int n = 0; n <= 57; ++n) {
        offered.push_back(n);
    }
    // Nothing in the game asks for these numbers.
    for (int unused : {13, 29, 38, 40, 41, 43, 44, 46, 51}) {
        std::erase(offered, unused);
    }
    const heroDateBase& table = *g->HeroDateBase;
    const auto box = tips->Talk->getComponent<hx::ui::RectTransform>()->rect();
    for (int n : offered) {
        const auto at = static_cast<std::size_t>(n);
        ASSERT_LT(at, table.BigTipsDate.size()) << "tip " << n;
        const std::string& text = table.BigTipsDate[at];
        EXPECT_NE(text, "未定") << "tip " << n;
        EXPECT_FALSE(text.empty()) << "tip " << n;
        const auto spans = hx::ui::RichText::parse(text);
        for (float scale : {2 / 3.0f, 1.0f}) {
            const auto l = hx::ui::TextLayout::build(spans, tips->Talk->bestFitMinSize, box.w,
                                                     tips->Talk->lineSpacing, scale);
            EXPECT_LE(l.height, box.h + 0.5f) << "tip " << n << " at scale " << scale << ": " << text;
        }
        ASSERT_LT(at, table.BigTipsSpr.size()) << "tip " << n;
        const std::string picture = table.BigTipsSpr[at].text();
        const std::size_t colon = picture.find(':');
        ASSERT_NE(colon, std::string::npos) << "tip " << n << ": '" << picture << "'";
        EXPECT_TRUE(hx::Archives::read(picture.substr(0, colon), picture.substr(colon + 1)))
            << "tip " << n << ": " << picture;
    }
}

// Places as pixel rects of a 1280 x 720 screen: home top right, then top left, bottom right.
struct PlaceCase {
    const char* name;
    std::vector<hx::ui::UiRect> keep; // buttons and cards to leave uncovered
    std::size_t current, chosen;
};
class TipPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TipPlace, StandsClearOfTheButtonsWhereItCan) {
    const std::vector<hx::ui::UiRect> places = {
        {760, 420, 500, 170}, {20, 420, 500, 170}, {760, 20, 500, 170}};
    EXPECT_EQ(BigTipsC::Choose(places, GetParam().keep, GetParam().current), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TipPlace,
    ::testing::Values(PlaceCase{"NothingToKeepStaysHome", {}, 0, 0},
                      PlaceCase{"ACloseButtonUnderHomeMovesItLeft", {{1100, 500, 120, 40}}, 0, 1},
                      PlaceCase{
                          "ButtonsAlongTheTopMoveItDown", {{1100, 500, 120, 40}, {100, 450, 80, 40}}, 0, 2},
                      PlaceCase{"AClearPlaceIsKeptWhenHomeClearsAgain", {}, 2, 2},
                      PlaceCase{"EverywhereCoveredTakesTheLeast",
                                {{760, 420, 500, 170}, {20, 420, 500, 170}, {1200, 100, 20, 20}},
                                0,
                                2}),
    [](const auto& info) { return std::string(info.param.name); });

hx::ui::UiRect PixelRect(const hx::Entity& e) {
    const auto c = e.getComponent<hx::ui::RectTransform>()->worldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

template <int W, int H> class TipOverWindowsAt : public MapPanelsAt<W, H> {
protected:
    BMEventC* Events() { return this->map->template getComponent<BMEventC>(); }

    // The tips panel, once laid out, covers no button of `window` and stands whole on the screen.
    void ExpectNoButtonCovered(hx::Entity& window) {
        this->t.stepSeconds(1); // the window's grow-in ends
        BigTipsC& tips = *this->top->BigTipsC;
        ASSERT_TRUE(tips.entity()->activeInHierarchy());
        ASSERT_TRUE(window.activeInHierarchy());
        const hx::ui::UiRect panel = PixelRect(*tips.entity());
        int buttons = 0;
        for (const hx::ui::Button* b : window.getComponentsInChildren<hx::ui::Button>()) {
            ++buttons;
            const hx::ui::UiRect r = PixelRect(*b->entity());
            const hx::ui::UiRect i = panel.intersect(r);
            EXPECT_LE(i.w * i.h, 0.0f) << b->entity()->name() << " at " << r.x << "," << r.y;
        }
        EXPECT_GT(buttons, 0);
        EXPECT_GE(panel.x, 0);
        EXPECT_GE(panel.y, 0);
        EXPECT_LE(panel.xMax(), static_cast<float>(W) + 0.5f);
        EXPECT_LE(panel.yMax(), static_cast<float>(H) + 0.5f);
    }
    void MiniMapTipLeavesItsButtons() {
        this->g->UnBlockTips.clear();
        Events()->MapEvent();
        this->g->OpenBigTips(30);
        ExpectNoButtonCovered(*Events()->UiWindows[8]);
    }
    void DeckChoiceTipLeavesTheCityPanelsButtons() {
        this->g->UnBlockTips.clear();
        this->g->OpenBigTips(28);
        Events()->CityEvent(-1); // the main city's panel opens as the deck choice closes
        ExpectNoButtonCovered(*Events()->UiWindows[0]);
    }
};

class TipOverWindows720 : public TipOverWindowsAt<1280, 720> {};
class TipOverWindows1080 : public TipOverWindowsAt<1920, 1080> {};

TEST_F(TipOverWindows720, TheMiniMapTipLeavesItsButtonsFree) {
    MiniMapTipLeavesItsButtons();
}
TEST_F(TipOverWindows1080, TheMiniMapTipLeavesItsButtonsFree) {
    MiniMapTipLeavesItsButtons();
}
TEST_F(TipOverWindows720, ATipOverTheCityPanelLeavesItsButtonsFree) {
    DeckChoiceTipLeavesTheCityPanelsButtons();
}
TEST_F(TipOverWindows1080, ATipOverTheCityPanelLeavesItsButtonsFree) {
    DeckChoiceTipLeavesTheCityPanelsButtons();
}

} // namespace

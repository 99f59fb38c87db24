// The top bar: what it shows for a campaign and a tower run, the money and food roll ending on the true
// values, the food tint and its tip, the hover texts, and the Cancel key pressing the settings button
// only while no listed window is open.

#include "MapPanelsFixture.h"
#include "game/map/BigTipsC.h"
#include "game/map/MapGridTipsC.h"
#include "game/map/TopTips.h"

#include <string>

namespace {

// Drives the top bar through the run state in g and reads back what it draws. A typical test sets
// fields on g, calls TopRefresh(), then compares a widget's text, colour or active flag under top;
// the roll and the Cancel key also need scene steps. Money and Food are the true values and
// TempMoney and TempFood their displayed counterparts: a pair set equal shows at once, while
// changing only the true value starts a roll. Label() yields an empty string for a null badge or a
// missing "Text" child, so a broken badge fails the comparison instead of crashing.
std::string Label(const hx::Handle<hx::Entity>& badge) {
    hx::Entity* e = badge ? badge->findChild("Text") : nullptr;
    return e ? e->getComponent<hx::ui::Text>()->text : std::string();
}

// The tolerance absorbs float rounding but stays under one 8-bit colour step (1/255, about
// 0.0039), so tints one step apart still differ. Alpha counts too.
bool Near(const hx::Color& a, const hx::Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

class TopBarTest : public MapPanelsFixture {};

TEST_F(TopBarTest, CampaignShowsJobMoneyFoodDateDeckAndDifficulty) {
    DeckOf(5, 1);
    g->NowHero.HeroJob = "见习骑士";
    g->Money = g->TempMoney = 345;
    g->Food = g->TempFood = 67;
    g->Year = 2;
    g->Mouth = 3;
    g->Day = 14;
    g->UnBlockDifficulty = 2;
    g->NowDifficulty = 1;
    g->TopRefresh();
    const std::vector<std::string>& w = g->HeroDateBase->TimeStr;
    // Stops the test before w[2] is read from a list that is too short.
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(top->HeroJob->text, "见习骑士");
    EXPECT_EQ(top->Money->text, "345");
    EXPECT_EQ(top->Food->text, "67");
    EXPECT_EQ(top->Day->text, "2" + w[0] + "3" + w[1] + "14" + w[2]);
    EXPECT_EQ(top->Amy->text, "5");
    EXPECT_TRUE(top->FoodGo->activeSelf());
    EXPECT_TRUE(top->difficulty->activeSelf());
    EXPECT_EQ(Label(top->difficulty), g->CardDateBase->DifficultyName[1]);

    // Refreshes the same bar again, so the badge has to be switched off, not merely left unset.
    g->UnBlockDifficulty = 0;
    g->TopRefresh();
    EXPECT_FALSE(top->difficulty->activeSelf()) << "no difficulty unlocked: no badge";
}

TEST_F(TopBarTest, TowerRunShowsRankAndStepWithoutFood) {
    // Act 0 selects the tower form of the bar; the date fields then carry other meanings. Day 3
    // and Mouth 9 read as "3 / 9", and Year 4 becomes the number on the badge.
    g->ActNumber = 0;
    g->Year = 4; // the rank
    g->Day = 3;
    g->Mouth = 9;
    g->TopRefresh();
    const std::vector<std::string>& w = g->EnemyDateBase->PataTextDate;
    ASSERT_GE(w.size(), 8u);
    EXPECT_FALSE(top->FoodGo->activeSelf());
    EXPECT_EQ(top->Day->text, w[7] + "3 / 9");
    EXPECT_EQ(Label(top->difficulty), w[6] + "4");
    EXPECT_TRUE(top->difficulty->activeSelf());
}

// Food cost c comes from the deck's size: every three cards past seven add one.
struct TintCase {
    const char* name;
    // Deck size, which sets the extra cost: 13 cards give (13 - 7) / 3 = 2, 19 give 4 and 28 give
    // 7.
    int deck;
    hx::Color tint;
    bool tip;
};
class FoodTint : public MapPanelsFixture, public ::testing::WithParamInterface<TintCase> {};

TEST_P(FoodTint, FoodTextIsTintedByTheExtraCostAndTheCostOffersTipSeven) {
    DeckOf(GetParam().deck, 1);
    g->TopRefresh();
    EXPECT_TRUE(Near(top->Food->color, GetParam().tint)) << top->Food->color.g << " " << top->Food->color.b;
    // Compares two booleans, so a case without the tip accepts whatever number the box holds
    // except 7.
    EXPECT_EQ(top->BigTipsC->NowNumber == 7, GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(Costs, FoodTint,
                         ::testing::Values(TintCase{"NoExtraCostIsWhite", 7, {1, 1, 1, 1}, false},
                                           TintCase{"CostTwo", 13, {1, 175 / 255.0f, 95 / 255.0f, 1}, true},
                                           TintCase{"CostFourHasNoBlue", 19, {1, 95 / 255.0f, 0, 1}, true},
                                           TintCase{"CostSevenIsPureRed", 28, {1, 0, 0, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopBarTest, MoneyAndFoodRollThroughSteps_AndEndOnTheTrueValues) {
    // Both pairs start equal, which settles the bar on 100 and 50 before the roll begins.
    g->Money = g->TempMoney = 100;
    g->Food = g->TempFood = 50;
    g->TopRefresh();
    // The Temp values are left behind on purpose: the gap between them and the new values is what
    // rolls. Money climbs while food falls, so both directions are covered.
    g->Money = 1100;
    g->Food = 10;
    g->TopRefresh();
    std::vector<std::string> shown;
    ASSERT_TRUE(t.runUntil([&] {
        // Records a text only when it differs from the last one. A direct jump would leave at most
        // two entries, "100" and "1100", hence the check for more than two.
        if (shown.empty() || shown.back() != top->Money->text) {
            shown.push_back(top->Money->text);
        }
        return top->Money->text == "1100" && top->Food->text == "10";
    }));
    EXPECT_GT(shown.size(), 2u) << "the money should pass through values between 100 and 1100";
    // Runs on after the targets are reached, to catch a roll that overshoots or starts again.
    t.stepSeconds(1);
    EXPECT_EQ(top->Money->text, "1100");
    EXPECT_EQ(top->Food->text, "10");
}

// The last run ended with other numbers in the bar; the new one opens the map showing its own, with the
// job and date drawn on the scene's first frame (no layout placeholders, no roll from the old values).
TEST_F(TopBarTest, ANewCampaignsBarShowsItsOwnNumbersAsSoonAsItIsMade) {
    g->Money = g->TempMoney = 1568;
    g->Food = g->TempFood = 78;
    g->InsGlobleDate(heroDateBase::JobType::fighter, CardDateBase::CountryType::QiQiu, 0);
    // Starting a campaign must bring the displayed values level with the true ones; otherwise the
    // new bar would roll from 1568 and 78.
    EXPECT_EQ(g->TempMoney, g->Money);
    EXPECT_EQ(g->TempFood, g->Food);
    // The scene's first frame is drawn before any start(): the bar is filled as it is made.
    TopC* fresh = TopC::Create();
    // No step runs between Create() and these reads, so the texts must already be filled in by
    // Create() itself.
    EXPECT_EQ(fresh->Money->text, std::to_string(g->Money));
    EXPECT_EQ(fresh->Food->text, std::to_string(g->Food));
    EXPECT_EQ(fresh->HeroJob->text, g->NowHero.HeroJob);
    EXPECT_FALSE(fresh->HeroJob->text.empty());
    const std::vector<std::string>& w = g->HeroDateBase->TimeStr;
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(fresh->Day->text, "1" + w[0] + "1" + w[1] + "1" + w[2]);
}

TEST_F(TopBarTest, DifficultyTipHasOneDottedLinePerLevel) {
    g->NowDifficulty = 3;
    // The first argument picks the tip: 4 is the difficulty text, 0 the food cost. No bar refresh
    // is needed, as the text is built straight from g.
    const std::string talk = TopTips::Talk(4, *g);
    const std::vector<std::string>& lines = g->CardDateBase->DifficultyTalk;
    ASSERT_GE(lines.size(), 4u);
    // Level 3 lists entries 1 to 3, each closed by a newline. Entry 0 is left out, which is why
    // level 0 gives an empty text.
    EXPECT_EQ(talk, "·" + lines[1] + "\n·" + lines[2] + "\n·" + lines[3] + "\n");
    g->NowDifficulty = 0;
    EXPECT_EQ(TopTips::Talk(4, *g), "");
}

TEST_F(TopBarTest, FoodTipNamesWhatOneStepCosts) {
    DeckOf(13, 1);
    // Thirteen cards cost 5 per step: the 3 that a deck of seven pays, plus (13 - 7) / 3 = 2
    // extra.
    EXPECT_EQ(TopTips::Talk(0, *g), "每走一格消耗5点粮食");
}

TEST_F(TopBarTest, HoveringAnElementOnTheMapShowsItsTipInTheTopBarBox) {
    auto* tips = top->FoodGo->getComponent<TopTips>();
    ASSERT_NE(tips, nullptr);
    DeckOf(7, 1);
    tips->OpenTips();
    // Checked after OpenTips() and before the box is dereferenced, so a missing box fails here
    // rather than crashing.
    ASSERT_TRUE(map->TopFoodTipsC);
    EXPECT_TRUE(map->TopFoodTipsC->entity()->activeSelf());
    EXPECT_EQ(map->TopFoodTipsC->Name->text, "每走一格消耗3点粮食");
    tips->onPointerExit({});
    EXPECT_FALSE(map->TopFoodTipsC->entity()->activeSelf());
}

struct CancelCase {
    const char* name;
    bool windowOpen;
    bool guidedPage;
    bool pressed;
};
class CancelKey : public MapPanelsFixture, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelKey, PressesSettingsOnlyWithNoListedWindowOpenAndNoGuidedPage) {
    int presses = 0;
    // Counts clicks on the button itself, so the key is tested through the same event a mouse
    // click would raise.
    top->Setting->onClick.addListener([&] { ++presses; });
    hx::Entity* stats = map->getComponent<BMEventC>()->UiWindows[6].get();
    ASSERT_NE(stats, nullptr);
    // Replaces the whole list with this one window, so its active flag alone decides whether a
    // listed window is open.
    top->NowWindows = {stats};
    stats->setActive(GetParam().windowOpen);
    g->UnBlockTeach[1] = GetParam().guidedPage ? 1 : 0;
    // Lets the scene run with the new window and tutorial state before the key arrives; the steps
    // after the tap give the press time to be handled.
    t.step(2);
    t.tapKey(hx::Key::Escape);
    t.step(2);
    EXPECT_EQ(presses, GetParam().pressed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelKey,
                         ::testing::Values(CancelCase{"NothingOpen", false, false, true},
                                           CancelCase{"ListedWindowOpen", true, false, false},
                                           CancelCase{"GuidedTutorialPage", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

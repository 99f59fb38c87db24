// The hero stats panel: the stat sums and the red health of a hurt hero, the minions' bonuses, the
// equipment and bag views, the skill pages with their gaps, and the skill texts' markup values.

#include "MapPanelsFixture.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/map/BMStatsC.h"
#include "game/map/MapHud.h"
#include "game/views/ItemC.h"
#include "game/views/ViewBuild.h"

namespace {

// Fills the campaign's hero, minion and item data by hand, lets the stats window redraw, and reads
// the results back from its texts, skill entries and item views. Each test starts from an active
// window and blank stat records, so an expected sum contains just the numbers that test sets. The
// last test instead opens the window through the map's own event and sends a real click, because
// there the stacking of two canvases decides the result.
class HeroStatsPanelTest : public MapPanelsFixture {
protected:
    BMStatsC* stats = nullptr;

    void SetUp() override {
        MapPanelsFixture::SetUp();
        stats = Window<BMStatsC>(6);
        ASSERT_NE(stats, nullptr);
        stats->entity()->setActive(true);
        // Value-initialising these records drops anything the base set-up put there, which would
        // otherwise enter the sums.
        g->NowHero = {};
        g->NowEquip = {};
        g->HeroState = {};
        g->MinionEquip = {};
        g->MinionState = {};
    }
};

TEST_F(HeroStatsPanelTest, HeroStatsSumRecordEquipmentAndStatusesLessTheLosses) {
    g->NowHero.MaXHealth = 30;
    g->NowHero.HealthPlus = 2;
    // Health is 30 + 2 + 4 - 5 = 31, and the loss of 5 is what turns the text red. Attack is 6 - 1
    // = 5, with no red expected by this test.
    g->NowHero.DamageHealth = 5;
    g->NowEquip.Health = 4;
    g->NowHero.Shield = 1;
    g->HeroState.Shield = 2;
    g->NowHero.MaXAttack = 6;
    g->NowHero.DamageAttack = 1;
    g->NowHero.MaXMagic = 7;
    g->NowEquip.Magic = 3;
    // The distinct units and tens expose a mixed-up column: the results 11, 22, 33 and 44 belong
    // to health, attack, magic and shield in that order.
    g->MinionEquip = {1, 2, 3, 4};
    g->MinionState = {10, 20, 30, 40};
    g->NowHero.HeroJob = "大法师";
    g->NowHero.LastJob = "学徒";
    stats->InsStats();
    EXPECT_EQ(stats->HeroHealth->text, "31");
    EXPECT_EQ(stats->HeroHealth->color, ViewBuild::kRed);
    EXPECT_EQ(stats->HeroShield->text, "3");
    EXPECT_EQ(stats->HeroAttack->text, "5");
    EXPECT_EQ(stats->HeroMagic->text, "10");
    EXPECT_EQ(stats->MinionHealth->text, "11");
    EXPECT_EQ(stats->MinionShield->text, "44");
    EXPECT_EQ(stats->MinionAttack->text, "22");
    EXPECT_EQ(stats->MinionMagic->text, "33");
    EXPECT_EQ(stats->NowJob->text, "大法师");
    EXPECT_EQ(stats->LaskJobs->text, "学徒");

    // The second fill reuses the same text object, so InsStats has to set white again, not just
    // red when hurt.
    g->NowHero.DamageHealth = 0;
    stats->InsStats();
    EXPECT_EQ(stats->HeroHealth->color, hx::Color::white()) << "a healed hero's health is no longer red";
}

TEST_F(HeroStatsPanelTest, ActivePageShowsOnlyTheSkillsTheHeroHas) {
    // A 0 marks an empty place. Skill 7 must stay in the fourth entry rather than move up behind
    // skill 12.
    g->NowHero.Actives = {12, 0, 0, 7};
    stats->ShowActive();
    EXPECT_TRUE(stats->ActiveDi->activeSelf());
    EXPECT_FALSE(stats->PassiveDi->activeSelf());
    const std::vector<bool> shown = {
        stats->ActiveSkills[0]->activeSelf(), stats->ActiveSkills[1]->activeSelf(),
        stats->ActiveSkills[2]->activeSelf(), stats->ActiveSkills[3]->activeSelf()};
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));
    const std::string name = stats->ActiveSkills[3]->findChild("Name")->getComponent<hx::ui::Text>()->text;
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(stats->ActiveSkills[3]->findChild("Eff")->getComponent<hx::ui::Text>()->text,
              BMStatsC::GetSkillTalk(7));
}

TEST_F(HeroStatsPanelTest, PassivePageKeepsTheListsPlacesWithGaps) {
    // Covers both kinds of gap: a 0 inside the list hides entry 0, and the list's end hides entry
    // 2.
    g->NowHero.Passives = {0, 18};
    stats->ShowPassive();
    EXPECT_TRUE(stats->PassiveDi->activeSelf());
    EXPECT_FALSE(stats->ActiveDi->activeSelf());
    EXPECT_FALSE(stats->PassiveSkills[0]->activeSelf());
    EXPECT_TRUE(stats->PassiveSkills[1]->activeSelf());
    EXPECT_FALSE(stats->PassiveSkills[2]->activeSelf());
    EXPECT_EQ(stats->PassiveSkills[1]->findChild("Eff")->getComponent<hx::ui::Text>()->text,
              BMStatsC::GetPassiveTalk(18));
    // InsStats refills the whole panel, so it must not switch back to the active page.
    stats->InsStats();
    EXPECT_TRUE(stats->PassiveDi->activeSelf()) << "a refill keeps the page shown";
}

TEST_F(HeroStatsPanelTest, EquipmentAndBagViewsShowTheRunsItems_EmptyBeyondTheBag) {
    // Items in the first and ninth places check both ends of the equipment row.
    g->EquipItems = {1, 0, 0, 0, 0, 0, 0, 0, 2};
    // Item 3 appears twice because a bag may hold duplicates. The three entries leave views 3 to
    // 17, which must show number 0 instead of an earlier item.
    g->PackItems = {3, 3, 1};
    stats->ItemRefresh();
    EXPECT_EQ(stats->EquipItems[0]->ThisItem.Number, 1);
    EXPECT_EQ(stats->EquipItems[8]->ThisItem.Number, 2);
    EXPECT_EQ(stats->PackItems[1]->ThisItem.Number, 3);
    EXPECT_EQ(stats->PackItems[2]->ThisItem.Number, 1);
    for (std::size_t i = 3; i < 18; ++i) {
        EXPECT_EQ(stats->PackItems[i]->ThisItem.Number, 0) << "bag place " << i;
    }
}

TEST_F(HeroStatsPanelTest, EscHidesThePanel) {
    stats->Esc();
    EXPECT_FALSE(stats->entity()->activeSelf());
}

// With a window minimised, the map's "展开窗口" button stands under the stats' close button: a click there
// closes the stats and brings back nothing.
TEST_F(HeroStatsPanelTest, ItsCloseButtonTakesTheClickOverTheMapsWindowButton) {
    hx::Settings::setInt("WinBig", 1); // a new player's 较大: the window grows over the button
    BMEventC& events = *map->getComponent<BMEventC>();
    MapHud::PlaceWindowButtons(events);
    // As in the map scene, the window buttons' canvas is there before the panels' one.
    hx::Entity* panels = stats->entity()->parent();
    // Switching the canvas off for a step and on again makes it the later one to be activated,
    // after the buttons' canvas.
    panels->setActive(false);
    t.step();
    panels->setActive(true);
    // Closed first, so that HeroStatsEvent below is what opens it.
    stats->entity()->setActive(false);
    events.ToBigButton->setActive(true);
    // Counts clicks that reach the map's button; it must still be 0 at the end.
    int reopened = 0;
    events.ToBigButton->getComponent<hx::ui::Button>()->onClick.addListener([&] { ++reopened; });
    events.HeroStatsEvent();
    // The corners are measured only after the animation, as the close button moves while the
    // window grows.
    t.stepSeconds(1); // the window's grow-in ends
    ASSERT_TRUE(stats->entity()->activeInHierarchy());
    hx::Entity* close = stats->entity()->findChild("Esc");
    ASSERT_NE(close, nullptr);
    const auto c = close->getComponent<hx::ui::RectTransform>()->worldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the button's centre.
    const hx::Vec2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    const auto b = events.ToBigButton->getComponent<hx::ui::RectTransform>()->worldCorners();
    // Guards the test's premise: if the click point were not over the map's button too, the count
    // would stay 0 whichever canvas was on top.
    ASSERT_TRUE(at.x > b[0].x && at.x < b[2].x && at.y > b[0].y && at.y < b[2].y)
        << "the two buttons no longer overlap here";
    t.click(at.x, at.y);
    t.step(2);
    EXPECT_FALSE(stats->entity()->activeSelf());
    EXPECT_EQ(reopened, 0);
}

} // namespace

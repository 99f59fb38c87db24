// The whole-deck button of the battle screen: its tip on hover, the deck view of the run's whole deck
// on a click, its close button; hidden while the tutorial runs.

#include "FightFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/AllDeckButtonC.h"
#include "game/frontend/SettingC.h"
#include "game/hero/TipsC.h"
#include "game/map/BMDeckShowC.h"

#include <cstdlib>
#include <string>

namespace battletest {
namespace {

class AllDeckButton : public FightFixture {
protected:
    AllDeckButtonC* Button() { return t.findComponent<AllDeckButtonC>(); }

    void Capture(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
        }
    }

    // A click in the middle of an interface object as drawn.
    void Press(hx::Entity* e) {
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->activeInHierarchy()) << e->name();
        const auto c = e->getComponent<hx::ui::RectTransform>()->worldCorners();
        t.click((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
        t.step();
    }
};

TEST_F(AllDeckButton, ShowsItsTipOpensTheWholeDeckAndCloses) {
    Open();
    ASSERT_NE(Button(), nullptr);
    ASSERT_TRUE(Button()->entity()->activeInHierarchy());
    hx::Entity* view = Fight().AllDeckShow.get();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->activeSelf());

    const hx::Vec2 at = Pixel(Button()->transform().position());
    t.moveMouse(at.x, at.y);
    t.step(2);
    EXPECT_TRUE(Button()->di->activeSelf());
    EXPECT_NE(Fight().TipsC->text->text.find("查看卡组"), std::string::npos);
    Capture("battle-all-deck-tip.png");

    Click(Button()->transform().position());
    ASSERT_TRUE(view->activeSelf());
    auto* deck = view->getComponent<BMDeckShowC>();
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->List->childCount(), Run().AllDeck.size());
    EXPECT_NE(deck->Title->text.find(std::to_string(Run().AllDeck.size())), std::string::npos);
    EXPECT_FALSE(Button()->di->activeSelf());
    t.step(2);
    Capture("battle-all-deck.png");

    Press(view->findChild("Close"));
    EXPECT_FALSE(view->activeSelf());
}

// One Escape closes the open deck view only; the next one, with nothing open, opens the settings.
TEST_F(AllDeckButton, EscapeClosesTheDeckViewBeforeTheSettingsOpen) {
    Open();
    hx::Entity* view = Fight().AllDeckShow.get();
    ASSERT_NE(view, nullptr);
    SettingC* settings = SettingC::InScene();
    ASSERT_NE(settings, nullptr);
    Click(Button()->transform().position());
    ASSERT_TRUE(view->activeSelf());

    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(settings->entity()->activeInHierarchy())
        << "the press that closed the view opened the settings";
    t.step();
    EXPECT_FALSE(settings->entity()->activeInHierarchy());

    t.tapKey(hx::Key::Escape);
    t.step();
    EXPECT_TRUE(settings->entity()->activeInHierarchy());
}

TEST_F(AllDeckButton, StaysHiddenAndShutWhileTheTutorialRuns) {
    SampleScene::TestRun run;
    run.tutorialDone = false;
    Open(run);
    ASSERT_NE(Button(), nullptr);
    EXPECT_FALSE(Button()->entity()->activeSelf());
    Fight().OpenAllDeack();
    EXPECT_FALSE(Fight().AllDeckShow->activeSelf());
}

} // namespace
} // namespace battletest

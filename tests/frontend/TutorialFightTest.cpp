// The tutorial's fight as a new player meets it, with the real content and nothing weakened: the guided
// pages played as they ask, then the sensible machine player fights on alone. Won, the pages after the
// fight lead through the recruit offer, back to the map with the end city taken and to the start menu with
// the tutorial finished; lost, the lose menu says that the tutorial starts again, and the start menu
// offers it again. Each seed case names a seed of the fight (the board's refills and the bot's choices); a
// loss means the tutorial's fight got harder than its six cards and its pages can carry (its enemies are
// EventDateBase's TeachEnemy).

#include "CaseName.h"
#include "TutorialDriver.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/battle/WinChooseC.h"
#include "game/battle/WinChooseView.h"
#include "game/data/EventsDateBase.h"
#include "tests/battle/FightBot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace frontendtest {
namespace {

constexpr int kEndCity = 64;

class TutorialFightBase : public TutorialDriver {
protected:
    // From the start menu to the end of the fight's guided pages, the fight's refills seeded by `seed`.
    void UpToTheFight(std::uint32_t seed) {
        StartTheTutorial();
        ASSERT_FALSE(HasFatalFailure());
        WalkTheMap();
        ASSERT_FALSE(HasFatalFailure());
        hx::Random::initState(static_cast<int>(seed));
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(9, 1); }, 600));
        opening_ = Field();
        GuidedFight();
    }

    // The enemies on the field, slot by slot (0 for an empty slot).
    std::vector<int> Field() const {
        std::vector<int> out;
        for (const auto& enemy : Fight().Enemys) {
            out.push_back(enemy ? enemy->TheCard.Number : 0);
        }
        return out;
    }

    // The tutorial's own wave from the tables, as it stands on the field's four slots.
    std::vector<int> TeachWave() const {
        std::vector<int> wave;
        if (const auto* groups = G().entity()->getComponentInChildren<EventsDateBase>(true)) {
            for (const CustomArrays& group : groups->TeachEnemy) {
                wave.insert(wave.end(), group.Array.begin(), group.Array.end());
            }
        }
        return wave;
    }

    battletest::FightBot::Result PlayOn(std::uint32_t seed) {
        battletest::FightBot bot(t, seed);
        return bot.Play();
    }

    std::vector<int> opening_;
};

struct TutorialSeed {
    std::string name;
    std::uint32_t seed = 0;
};

class TutorialFight : public TutorialFightBase, public ::testing::WithParamInterface<TutorialSeed> {};

TEST_P(TutorialFight, TheBotWinsAfterTheGuidedPages) {
    const std::uint32_t seed = GetParam().seed;
    UpToTheFight(seed);
    ASSERT_FALSE(HasFatalFailure());
    // The end city's siege brought the tutorial's own wave: all of it on the field, nobody waiting.
    std::vector<int> wave = TeachWave();
    ASSERT_FALSE(wave.empty());
    ASSERT_LE(wave.size(), 4u);
    wave.resize(4, 0);
    EXPECT_EQ(opening_, wave);
    EXPECT_TRUE(G().EnemyNumbersList.empty());

    const battletest::FightBot::Result r = PlayOn(seed);
    ASSERT_TRUE(r.ended) << r.log;
    EXPECT_TRUE(r.won) << "lost in round " << r.rounds << "\n" << r.log;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialFight,
                         ::testing::Values(TutorialSeed{"Seed1", 1}, TutorialSeed{"Seed6", 6},
                                           TutorialSeed{"Seed10", 10}),
                         hxtest::CaseName{});

using TutorialTail = TutorialFightBase;

TEST_F(TutorialTail, AWonFightLeadsThroughItsPagesToTheStartMenu) {
    UpToTheFight(1);
    ASSERT_FALSE(HasFatalFailure());
    const battletest::FightBot::Result r = PlayOn(1);
    ASSERT_TRUE(r.won) << r.log;

    ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(20, 2); }, 600));
    Shot("tutorial-tail-won");
    ReadUntil(Guided(21, 0));
    WinChooseC* panel = Fight().WinChoose->getComponent<WinChooseC>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Shown(panel->CardChoose.get())) << "the tutorial's fight offers recruits";
    std::vector<int> offered;
    for (const auto& offer : panel->cardCs) {
        if (offer && offer->entity()->activeInHierarchy()) {
            offered.push_back(offer->TheCard.Number);
            EXPECT_NE(offer->TheCard.Name, "未定") << "card " << offer->TheCard.Number << " has no row";
        }
    }
    EXPECT_EQ(offered, (std::vector<int>{4, 4, 39, 41}));
    Shot("tutorial-tail-recruit");
    const std::size_t deck = G().AllDeck.size();
    Press(panel->cardCs[3]->entity());
    EXPECT_EQ(G().AllDeck.size(), deck + 1);
    EXPECT_EQ(G().AllDeck.back().Number, 41);
    // The recruit's face is gone from its frame, and the frame says where it went.
    const hx::Entity* taken = panel->cardDi[3] ? panel->cardDi[3]->findChild("Taken") : nullptr;
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(Shown(panel->cardCs[3]->entity()));
    EXPECT_TRUE(Shown(taken));
    EXPECT_EQ(taken->getComponent<hx::ui::Text>()->text, WinChooseView::kRecruited);
    ASSERT_EQ(Teach(), Guided(22, 0));

    Press(*panel->WinMenu, "Button"); // 继续
    ASSERT_TRUE(
        t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap && MapPages(); }, 1200));
    ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(22, 1); }, 300));
    EXPECT_EQ(BMapC::Ins()->OwnerOf(kEndCity), G().NowHero.CountryType) << "the won siege takes the end city";
    Shot("tutorial-tail-map");
    ReadUntil(Guided(23, 0));
    Press(*MapPages()->TeachDi, "GoNextAct");
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }, 600));
    t.step(2);
    EXPECT_EQ(Teach(), (TeachPage{1, 0, 0, 0}));
    EXPECT_TRUE(Shown(Menu()->StartGameButton.get())) << "a finished tutorial offers the campaign";
    EXPECT_FALSE(Shown(Menu()->TeachButton.get()));
    EXPECT_FALSE(Exists(SaveNew::CampaignFile)) << "the tutorial's run is not kept";
}

TEST_F(TutorialTail, ALostFightSaysTheTutorialStartsAgainAndTheMenuOffersIt) {
    UpToTheFight(1);
    ASSERT_FALSE(HasFatalFailure());
    // The enemies' blows as the battle deals them to the hero, then the end test it runs after them.
    Fight().HeroC->ChangeStats(1, -Fight().HeroC->NowHealth, false);
    Fight().JudgeFightEnd();
    WinChooseC* panel = Fight().WinChoose->getComponent<WinChooseC>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(t.runUntil([&] { return Shown(panel->LoseMenu.get()); }, 1200));
    const hx::Entity* words = panel->LoseMenu->findChild("Text");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->getComponent<hx::ui::Text>()->text, WinChooseView::kLostTutorial);
    Shot("tutorial-tail-lost");

    Press(*panel->LoseMenu, "Button"); // 返回主菜单
    ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }, 600));
    t.step(2);
    EXPECT_EQ(Teach()[0], 0) << "the tutorial is not finished";
    EXPECT_TRUE(Shown(Menu()->TeachButton.get())) << "the start menu offers the tutorial again";
    EXPECT_FALSE(Exists(SaveNew::CampaignFile)) << "nothing of the lost tutorial is kept to continue";
}

} // namespace
} // namespace frontendtest

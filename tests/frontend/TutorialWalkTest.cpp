// The whole tutorial as a new player meets it: from the start menu's 新手教程 through the tutorial map, its
// fight and back, to the start menu with the tutorial finished. Driven by keys and clicks on the headless
// clock; every page shown on the way is checked against the state the game records for it.

#include "StartMenuFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/battle/ChessC.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/HandDeckC.h"
#include "game/battle/WinChooseC.h"
#include "game/enemies/EnemyC.h"
#include "game/frontend/TeachC.h"
#include "game/frontend/TeachGoC.h"
#include "game/hero/HeroC.h"
#include "game/hero/SkillC.h"
#include "game/map/BMCityC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/views/CardC.h"
#include "tests/battle/BoardPlay.h"
#include "tests/battle/FightBot.h"

#include <array>
#include <cstdlib>

namespace {

using Page = std::array<int, 4>;

class TutorialWalk : public frontendtest::StartMenuFixture {
protected:
    Page Teach() const { return G().UnBlockTeach; }
    static Page Guided(int type, int number) { return {0, 1, type, number}; }

    TeachC* MapPages() const {
        BMapC* map = BMapC::Ins();
        BMEventC* events = map ? map->getComponent<BMEventC>() : nullptr;
        return events && events->Teach ? events->Teach->getComponent<TeachC>() : nullptr;
    }

    // The text of the page box shown now, empty when none shows.
    static std::string PageText(const TeachC& pages) {
        if (!pages.entity()->activeInHierarchy() || !pages.TeachDi || pages.TeachDi->childCount() == 0) {
            return {};
        }
        hx::Entity* text = pages.TeachDi->child(pages.TeachDi->childCount() - 1)->findChild("Text");
        auto* label = text ? text->getComponent<hx::ui::Text>() : nullptr;
        return label && text->activeInHierarchy() ? label->text : std::string();
    }

    // A key press read by the overlay, then a frame.
    void Key() {
        t.tapKey(hx::Key::Space);
        t.step();
    }

    // The overlay of the scene shown now.
    TeachC* Pages() const {
        if (TeachC* map = MapPages()) {
            return map;
        }
        GameFightC* fight = GameFightC::Ins();
        return fight && fight->Teach ? fight->Teach->getComponent<TeachC>() : nullptr;
    }

    // Every guided page a player meets draws its text.
    void ExpectDrawn() {
        const Page p = Teach();
        if (p[1] != 1 || (p[2] == 20 && p[3] == 1 && !Pages()->entity()->activeSelf())) {
            return;
        }
        TeachC* pages = Pages();
        ASSERT_NE(pages, nullptr);
        EXPECT_NE(PageText(*pages), "") << "page (" << p[2] << ", " << p[3] << ") shows no text";
    }

    // Waits for page `page` and checks that it is drawn.
    void Await(const Page& page, int frames = 600) {
        ASSERT_TRUE(t.runUntil([&] { return Teach() == page; }, frames))
            << "page (" << page[2] << ", " << page[3] << ") never came; the game shows (" << Teach()[2]
            << ", " << Teach()[3] << ")";
        ExpectDrawn();
    }

    // Reading pages step on by keys until the page `until` is up; each one met is drawn.
    void ReadUntil(const Page& until, int most = 12) {
        for (int i = 0; i < most && Teach() != until; ++i) {
            ExpectDrawn();
            Key();
        }
        ASSERT_EQ(Teach(), until);
        ExpectDrawn();
    }

    // A picture of the screen for the eye, when HEXMARCH_SCREENSHOT_DIR names a folder.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            t.backend().captureFrame(std::string(dir) + "/" + name + ".png");
        }
    }

    void ClickWorld(hx::Vec3 world) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
        t.moveMouse(s.x, s.y);
        t.step();
        t.click(s.x, s.y);
        t.step();
    }

    ::MapGridC* Cell(int number) const {
        for (const auto& grid : BMapC::Ins()->Grids) {
            if (grid && grid->Number == number) {
                return grid.get();
            }
        }
        return nullptr;
    }

    void StartTheTutorial() {
        OpenStart();
        CreateProfile(0, "学徒");
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachStart");
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap && MapPages(); }));
        Await(Guided(0, 0));
    }

    void WalkTheMap() {
        TeachC* pages = MapPages();
        ASSERT_NE(pages, nullptr);
        EXPECT_NE(PageText(*pages), "");
        ReadUntil(Guided(1, 0));
        BMEventC* events = BMapC::Ins()->getComponent<BMEventC>();
        Press(events->ToBigButton.get());
        Await(Guided(1, 1), 1);
        Shot("tutorial-city");
        ReadUntil(Guided(5, 0));
        BMCityC* city = events->UiWindows[0]->getComponentInChildren<BMCityC>(true);
        ASSERT_NE(city, nullptr);
        // The page lifted the panel's button into the overlay, above everything else.
        Press(*pages->TeachDi, "Close");
        Await(Guided(6, 0), 5);
        Shot("tutorial-hero-portrait");
        Press(BMapC::Ins()->HeroC->Tu.get());
        Await(Guided(6, 1), 1);
        Shot("tutorial-cover");
        ReadUntil(Guided(6, 2));
        Press(*events->UiWindows[6], "Esc");
        Await(Guided(8, 0), 1);
        EXPECT_FALSE(Shown(events->UiWindows[6].get())) << "the stats window stays open";
        Shot("tutorial-walk");
        ::MapGridC* open = Cell(58);
        ASSERT_NE(open, nullptr);
        ClickWorld(open->transform().position());
        Await(Guided(8, 1), 300);
        ReadUntil(Guided(9, 0));
        ::MapGridC* end = Cell(64);
        ASSERT_NE(end, nullptr);
        ClickWorld(end->transform().position());
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::SampleScene; }, 1200));
    }
    // The tutorial fight, page by page, up to the point where the player fights on alone.
    void GuidedFight() {
        Await(Guided(9, 1), 600);
        // The opening hand: the whole tutorial deck.
        ASSERT_TRUE(t.runUntil([&] { return Fight().DeckC->HandDeck.size() == G().AllDeck.size(); }, 600))
            << Fight().DeckC->HandDeck.size() << " of " << G().AllDeck.size() << " cards dealt";
        Shot("tutorial-fight-start");
        ReadUntil(Guided(10, 0));
        Shot("tutorial-first-card");
        PlaceCard(289, 0);
        Await(Guided(10, 1), 60);
        ReadUntil(Guided(11, 0));
        PlaceCard(291, 1);
        Await(Guided(11, 1), 60);
        ReadUntil(Guided(12, 0));
        PlaceCard(280, 2);
        Await(Guided(13, 0), 60);
        Shot("tutorial-last-card");
        PlaceCard(196, 3);
        Await(Guided(14, 0), 60);
        Shot("tutorial-board");
        SwapPieces({5, 1}, {6, 1});
        Await(Guided(14, 1), 3000);
        ReadUntil(Guided(15, 0));
        Shot("tutorial-board-2");
        SwapPieces({1, 0}, {1, 1});
        Await(Guided(16, 0), 3000);
        SwapPieces({0, 7}, {1, 7});
        Await(Guided(16, 1), 3000);
        ReadUntil(Guided(17, 0));
        Shot("tutorial-minion-skill");
        EXPECT_TRUE(Fight().Minions[0]->MinionSkill->SkillPerper) << "the page's skill is ready to use";
        ClickWorld(Fight().Minions[0]->transform().position());
        Await(Guided(18, 0), 600);
        ClickWorld(Fight().Minions[1]->transform().position());
        Await(Guided(19, 0), 600);
        PlaceCard(18, 2);
        Await(Guided(20, 0), 600);
        Shot("tutorial-hero-skill");
        SkillC* skill = Fight().HeroC->SkillCs[0].get();
        ASSERT_NE(skill, nullptr);
        ClickWorld(skill->transform().position());
        for (const auto& enemy : Fight().Enemys) {
            if (Teach() != Guided(20, 0)) {
                break;
            }
            if (enemy && enemy->TheCard.Number != 0) {
                ClickWorld(enemy->transform().position());
            }
        }
        Await(Guided(20, 1), 600);
        Key();
        EXPECT_EQ(Teach()[1], 0) << "the rest of the fight is the player's";
        EXPECT_FALSE(Fight().Teach->activeSelf());
    }

    GameFightC& Fight() const { return *GameFightC::Ins(); }

    // Drags card `number` from the hand onto minion slot `slot`.
    void PlaceCard(int number, int slot) {
        const auto& hand = Fight().DeckC->HandDeck;
        int index = -1;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            if (hand[i].Number == number) {
                index = static_cast<int>(i);
            }
        }
        ASSERT_GE(index, 0) << "card " << number << " is not in the hand";
        ASSERT_TRUE(t.runUntil(
            [&] {
                return Fight().HandDeckC->Cards[static_cast<std::size_t>(index)]->entity()->activeSelf() &&
                       GameManager::Instance()->AllfillRefreshSwich;
            },
            600));
        t.stepSeconds(1.0);
        const CardC* face = Fight().HandDeckC->Cards[static_cast<std::size_t>(index)].get();
        ASSERT_TRUE(face && face->entity()->activeSelf());
        const hx::Vec2 from = Pixel(face->transform().position() + hx::Vec3{0, 0.9f, 0});
        const hx::Vec2 to = Pixel(Fight().Minions[static_cast<std::size_t>(slot)]->transform().position());
        t.drag(from.x, from.y, to.x, to.y);
        ASSERT_EQ(Fight().Minions[static_cast<std::size_t>(slot)]->TheCard.Number, number);
    }

    // Drags board piece [column, row] a onto its neighbour b, once the board takes the pointer.
    void SwapPieces(std::array<int, 2> a, std::array<int, 2> b) {
        ASSERT_TRUE(t.runUntil(
            [&] { return Fight().ChessCanTrans && GameManager::Instance()->AllfillRefreshSwich; }, 3000));
        const auto& board = GameManager::Instance()->ChessDates;
        const ChessC* pa = board[static_cast<std::size_t>(a[0])][static_cast<std::size_t>(a[1])].get();
        const ChessC* pb = board[static_cast<std::size_t>(b[0])][static_cast<std::size_t>(b[1])].get();
        ASSERT_TRUE(pa && pb);
        const auto* marker = pa->getComponent<TeachGoC>();
        EXPECT_TRUE(marker && marker->IsOnTeach) << "the page lifted the piece it asks for";
        battletest::DragPiece(t, pa, pb);
    }

    hx::Vec2 Pixel(hx::Vec3 world) const {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }

    // The player's own fight after the guided pages, the result panel's pages and the way back.
    void WinAndReturn() {
        // The fight itself belongs to the battle's tests, and the bot wins no fight yet: the waiting enemies
        // stay away, every enemy on the field is left with one health point and the hero hits hard.
        G().EnemyNumbersList.clear();
        std::uint32_t seed = 20261227;
        for (int round = 0; round < 60 && !Fight().IsFightOver; ++round) {
            for (const auto& enemy : Fight().Enemys) {
                if (enemy && enemy->TheCard.Number != 0) {
                    enemy->NowHealth = 1;
                    enemy->NowShield = 0;
                }
            }
            Fight().HeroC->NowAttack = 50;
            battletest::FightBot bot(t, seed++, 200);
            bot.Play();
        }
        ASSERT_TRUE(Fight().IsFightOver);
        ASSERT_GT(Fight().HeroC->NowHealth, 0) << "the tutorial's fight was lost";
        Await(Guided(20, 2), 600);
        Shot("tutorial-won");
        ReadUntil(Guided(21, 0));
        WinChooseC* panel = Fight().WinChoose->getComponent<WinChooseC>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(Shown(panel->CardChoose.get())) << "the tutorial's fight offers recruits";
        Shot("tutorial-recruit");
        Press(panel->cardCs[0]->entity());
        Await(Guided(22, 0), 1);
        Press(*panel->WinMenu, "Button"); // 继续
        ASSERT_TRUE(
            t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap && MapPages(); }, 1200));
        Await(Guided(22, 1), 300);
        Shot("tutorial-back-on-the-map");
        ReadUntil(Guided(23, 0));
        Shot("tutorial-next-act");
        Press(*MapPages()->TeachDi, "GoNextAct");
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::Start && Menu(); }, 600));
        t.step(2);
    }
};

TEST_F(TutorialWalk, FromTheStartMenuToItsEnd) {
    StartTheTutorial();
    if (HasFatalFailure()) {
        return;
    }
    WalkTheMap();
    if (HasFatalFailure()) {
        return;
    }
    GuidedFight();
    if (HasFatalFailure()) {
        return;
    }
    WinAndReturn();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(Teach(), (Page{1, 0, 0, 0}));
    EXPECT_TRUE(Shown(Menu()->StartGameButton.get())) << "a finished tutorial offers the campaign";
    EXPECT_FALSE(Shown(Menu()->TeachButton.get()));
    EXPECT_FALSE(Exists(SaveNew::CampaignFile)) << "the tutorial's run is not kept";
}

} // namespace

#pragma once

// The tutorial as a new player walks it, as steps for tests: from the start menu's 新手教程 across the
// tutorial map into its fight, and through the fight's guided pages up to the point where the player fights
// on alone. Driven by keys, clicks and drags on the headless clock; each step checks the page it leads to.

#include "StartMenuFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/battle/ChessC.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/battle/HandDeckC.h"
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

#include <array>
#include <cstdlib>
#include <string>

namespace frontendtest {

// The tutorial state of the profile: {finished, guided page up, page type, page number}.
using TeachPage = std::array<int, 4>;

class TutorialDriver : public StartMenuFixture {
protected:
    TeachPage Teach() const { return G().UnBlockTeach; }
    static TeachPage Guided(int type, int number) { return {0, 1, type, number}; }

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

    // Reading pages step on by keys until the page `until` is up.
    void ReadUntil(const TeachPage& until, int most = 12) {
        for (int i = 0; i < most && Teach() != until; ++i) {
            Key();
        }
        ASSERT_EQ(Teach(), until);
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
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(0, 0); }));
    }

    void WalkTheMap() {
        TeachC* pages = MapPages();
        ASSERT_NE(pages, nullptr);
        EXPECT_NE(PageText(*pages), "");
        ReadUntil(Guided(1, 0));
        BMEventC* events = BMapC::Ins()->getComponent<BMEventC>();
        Press(events->ToBigButton.get());
        ASSERT_EQ(Teach(), Guided(1, 1));
        Shot("tutorial-city");
        ReadUntil(Guided(5, 0));
        BMCityC* city = events->UiWindows[0]->getComponentInChildren<BMCityC>(true);
        ASSERT_NE(city, nullptr);
        // The page lifted the panel's button into the overlay, above everything else.
        Press(*pages->TeachDi, "Close");
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(6, 0); }, 5));
        Shot("tutorial-hero-portrait");
        Press(BMapC::Ins()->HeroC->Tu.get());
        ASSERT_EQ(Teach(), Guided(6, 1));
        Shot("tutorial-cover");
        ReadUntil(Guided(6, 2));
        Press(*events->UiWindows[6], "Esc");
        ASSERT_EQ(Teach(), Guided(8, 0));
        EXPECT_FALSE(Shown(events->UiWindows[6].get())) << "the stats window stays open";
        Shot("tutorial-walk");
        ::MapGridC* open = Cell(58);
        ASSERT_NE(open, nullptr);
        ClickWorld(open->transform().position());
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(8, 1); }, 300));
        ReadUntil(Guided(9, 0));
        ::MapGridC* end = Cell(64);
        ASSERT_NE(end, nullptr);
        ClickWorld(end->transform().position());
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::SampleScene; }, 1200));
    }

    // The tutorial fight, page by page, up to the point where the player fights on alone.
    void GuidedFight() {
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(9, 1); }, 600));
        // The opening hand: the whole tutorial deck.
        ASSERT_TRUE(t.runUntil([&] { return Fight().DeckC->HandDeck.size() == G().AllDeck.size(); }, 600))
            << Fight().DeckC->HandDeck.size() << " of " << G().AllDeck.size() << " cards dealt";
        Shot("tutorial-fight-start");
        ReadUntil(Guided(10, 0));
        Shot("tutorial-first-card");
        PlaceCard(289, 0);
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(10, 1); }, 60));
        ReadUntil(Guided(11, 0));
        PlaceCard(291, 1);
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(11, 1); }, 60));
        ReadUntil(Guided(12, 0));
        PlaceCard(280, 2);
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(13, 0); }, 60));
        PlaceCard(196, 3);
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(14, 0); }, 60));
        Shot("tutorial-board");
        SwapPieces({5, 1}, {6, 1});
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(14, 1); }, 3000));
        ReadUntil(Guided(15, 0));
        Shot("tutorial-board-2");
        SwapPieces({1, 0}, {1, 1});
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(16, 0); }, 3000));
        SwapPieces({0, 7}, {1, 7});
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(16, 1); }, 3000));
        ReadUntil(Guided(17, 0));
        Shot("tutorial-minion-skill");
        EXPECT_TRUE(Fight().Minions[0]->MinionSkill->SkillPerper) << "the page's skill is ready to use";
        ClickWorld(Fight().Minions[0]->transform().position());
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(18, 0); }, 600));
        ClickWorld(Fight().Minions[1]->transform().position());
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(19, 0); }, 600));
        PlaceCard(18, 2);
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(20, 0); }, 600));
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
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(20, 1); }, 600));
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
};

} // namespace frontendtest

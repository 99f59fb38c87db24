#pragma once

// The tutorial as a new player plays it, for tests: from the start menu's 新手教程 across the tutorial map
// into its fight, and through the fight's guided pages up to the point where the player fights on alone.
// Each page is read as a player reads it: a reading page steps on by a key; on an action page the player
// finds the gold frames the page draws and acts only there (a click, a drag from one frame to another),
// through the input on the headless clock. A page without text, an action page without a visible frame,
// or a page the player's action does not move on fails with the page's (type, number).

#include "StartMenuFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/UnitSlotParts.h"
#include "game/views/CardC.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace frontendtest {

// The tutorial state of the profile: {finished, guided page up, page type, page number}.
using TeachPage = std::array<int, 4>;

inline std::string Name(const TeachPage& p) {
    std::ostringstream s;
    s << "page (" << p[2] << ", " << p[3] << ")";
    return s.str();
}

class TutorialDriver : public StartMenuFixture {
protected:
    explicit TutorialDriver(int width = 1280, int height = 720) : StartMenuFixture(width, height) {}

    // A frame a page draws on one of its targets: where it shows (screen pixels) and what it frames.
    struct Frame {
        hx::Vec2 centre;
        hx::Entity* target = nullptr;
    };

    TeachPage Teach() const { return G().UnBlockTeach; }
    static TeachPage Guided(int type, int number) { return {0, 1, type, number}; }
    static bool Reading(const TeachPage& p) { return p[3] != 0 || p[2] == 0; }

    TeachC* MapPages() const {
        BMapC* map = BMapC::Ins();
        BMEventC* events = map ? map->getComponent<BMEventC>() : nullptr;
        return events && events->Teach ? events->Teach->getComponent<TeachC>() : nullptr;
    }
    // The overlay of the scene shown now.
    TeachC* Pages() const {
        if (TeachC* map = MapPages()) {
            return map;
        }
        GameFightC* fight = GameFightC::Ins();
        return fight && fight->Teach ? fight->Teach->getComponent<TeachC>() : nullptr;
    }
    GameFightC& Fight() const { return *GameFightC::Ins(); }

    // The text of the page box shown now, empty when none shows.
    static std::string PageText(const TeachC& pages) {
        if (!pages.entity()->activeInHierarchy() || !pages.TeachDi) {
            return {};
        }
        for (std::size_t i = pages.TeachDi->childCount(); i-- > 0;) {
            hx::Entity* text = pages.TeachDi->child(i)->findChild("Text");
            auto* label = text ? text->getComponent<hx::ui::Text>() : nullptr;
            if (label && text->activeInHierarchy()) {
                return label->text;
            }
        }
        return {};
    }
    static std::string HintText(const TeachC& pages) {
        for (std::size_t i = 0; pages.TeachDi && i < pages.TeachDi->childCount(); ++i) {
            hx::Entity* hint = pages.TeachDi->child(i)->findChild("Hint");
            auto* label = hint ? hint->getComponent<hx::ui::Text>() : nullptr;
            if (label && hint->activeInHierarchy()) {
                return label->text;
            }
        }
        return {};
    }

    // The frames the page shows now.
    std::vector<Frame> Frames() const {
        std::vector<Frame> out;
        TeachC* pages = Pages();
        if (!pages || !pages->entity()->activeInHierarchy()) {
            return out;
        }
        const float scale = pages->entity()->getComponent<hx::ui::Canvas>()->scaleFactor();
        for (const TeachHighlight::Shown& s : pages->Highlight().ShownMarks()) {
            out.push_back({{(s.area.x + s.area.w / 2) * scale, (s.area.y + s.area.h / 2) * scale}, s.target});
        }
        return out;
    }
    template <class C> std::vector<Frame> FramesOn() const {
        std::vector<Frame> out;
        for (const Frame& f : Frames()) {
            if (f.target && f.target->getComponent<C>()) {
                out.push_back(f);
            }
        }
        return out;
    }

    // Every guided page a player meets draws its text.
    void ExpectDrawn() {
        const TeachPage p = Teach();
        if (p[1] != 1) {
            return;
        }
        TeachC* pages = Pages();
        ASSERT_NE(pages, nullptr) << Name(p);
        EXPECT_NE(PageText(*pages), "") << Name(p) << " shows no text";
    }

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
    void ClickAt(hx::Vec2 p) {
        t.moveMouse(p.x, p.y);
        t.step();
        t.click(p.x, p.y);
        t.step();
    }
    // A press as a hand makes it: the pointer comes to rest, the button goes down and comes up a few frames
    // later.
    void PressAt(hx::Vec2 p) {
        t.moveMouse(p.x, p.y);
        t.step(2);
        t.input().pressMouse(hx::MouseButton::Left);
        t.step(3);
        t.input().releaseMouse(hx::MouseButton::Left);
        t.step();
    }
    // A drag as a hand makes it, slow enough for the board to see the move.
    void DragBetween(hx::Vec2 from, hx::Vec2 to) { t.drag(from.x, from.y, to.x, to.y); }

    // A picture of the screen for the eye, when HEXMARCH_SCREENSHOT_DIR names a folder.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            t.backend().captureFrame(std::string(dir) + "/" + name + ".png");
        }
    }

    // Waits for the page's frames to show (the hand is still dealt, a cell is still gliding in).
    std::vector<Frame> AwaitFrames(const TeachPage& p) {
        t.runUntil([&] { return Teach() != p || !Frames().empty(); }, 600);
        return Frames();
    }

    // Where the page's box shows now (overlay canvas units), if a box shows.
    std::optional<TeachRules::Area> BoxArea() const {
        TeachC* pages = Pages();
        const hx::ui::Canvas* canvas = pages ? pages->entity()->getComponent<hx::ui::Canvas>() : nullptr;
        if (!canvas) {
            return std::nullopt;
        }
        const float s = canvas->scaleFactor();
        for (std::size_t i = 0; i < pages->TeachDi->childCount(); ++i) {
            hx::Entity* box = pages->TeachDi->child(i);
            if (box->findChild("Text") && box->findChild("Hint") && box->activeInHierarchy()) {
                const auto c = box->getComponent<hx::ui::RectTransform>()->worldCorners();
                return TeachRules::Area{c[0].x / s, c[0].y / s, (c[2].x - c[0].x) / s, (c[2].y - c[0].y) / s};
            }
        }
        return std::nullopt;
    }

    // The page's box lies in the view and leaves every frame of the page in sight.
    void ExpectBoxClearOfFrames(const TeachPage& p) {
        TeachC* pages = Pages();
        const auto area = BoxArea();
        if (!area) {
            return;
        }
        const TeachRules::Area view =
            TeachHighlight::ViewOf(*pages->entity()->getComponent<hx::ui::Canvas>());
        EXPECT_TRUE(area->x >= -1 && area->y >= -1 && area->right() <= view.right() + 1 &&
                    area->top() <= view.top() + 1)
            << Name(p) << ": the box leaves the view";
        for (const TeachHighlight::Shown& f : pages->Highlight().ShownMarks()) {
            EXPECT_EQ(TeachRules::SharedArea(*area, f.area), 0)
                << Name(p) << ": the box covers a framed target at " << f.area.x << "," << f.area.y;
        }
    }

    // What a player does on the page shown now.
    void Act() {
        const TeachPage p = Teach();
        ExpectDrawn();
        if (Reading(p)) {
            Key();
            return;
        }
        const std::vector<Frame> frames = AwaitFrames(p);
        if (Teach() != p) {
            return; // the game moved on by itself
        }
        ASSERT_FALSE(frames.empty()) << Name(p) << " shows no highlighted target";
        ExpectBoxClearOfFrames(p);
        const int type = p[2];
        if ((type >= 10 && type <= 13) || type == 19) {
            PlaceTheFramedCard(p);
        } else if (type >= 14 && type <= 16) {
            SwapFramedPieces(p);
        } else if (type == 17 || type == 18) {
            UseTheFramedSkill(p);
        } else if (type == 20) {
            AimTheFramedSkill(p);
        } else {
            ClickAt(frames.front().centre);
        }
    }

    // Where `e` shows on screen (pixels), as the page's overlay sees it.
    hx::Vec2 ScreenCentreOf(const hx::Entity& e) const {
        const hx::ui::Canvas* canvas = Pages()->entity()->getComponent<hx::ui::Canvas>();
        const auto a = TeachHighlight::AreaOf(e, *canvas);
        EXPECT_TRUE(a) << e.name() << " is not drawn";
        const float s = canvas->scaleFactor();
        return a ? hx::Vec2{(a->x + a->w / 2) * s, (a->y + a->h / 2) * s} : hx::Vec2{};
    }

    // The hand's framed card dragged onto a framed slot, once the board and the hand have settled; the
    // slot then holds that card. On the first placing page the player first tries what the page does not
    // ask for: another card onto the framed slot, the framed card onto another slot; both stay in the hand.
    void PlaceTheFramedCard(const TeachPage& p) {
        ASSERT_TRUE(t.runUntil([&] { return GameManager::Instance()->AllfillRefreshSwich; }, 600));
        t.stepSeconds(1.0);
        if (p == Guided(10, 0)) {
            TryWhatThePageDoesNotAskFor(p);
            if (HasFatalFailure()) {
                return;
            }
        }
        const std::vector<Frame> cards = FramesOn<CardC>();
        const std::vector<Frame> slots = FramesOn<MinionC>();
        ASSERT_EQ(cards.size(), 1u) << Name(p) << " frames no card (or several)";
        ASSERT_FALSE(slots.empty()) << Name(p) << " frames no slot";
        const int number = cards.front().target->getComponent<CardC>()->TheCard.Number;
        const MinionC* slot = slots.back().target->getComponent<MinionC>();
        DragBetween(cards.front().centre, slots.back().centre);
        EXPECT_EQ(slot->TheCard.Number, number) << Name(p) << ": the framed card is not on the framed slot";
    }

    void TryWhatThePageDoesNotAskFor(const TeachPage& p) {
        const std::vector<Frame> cards = FramesOn<CardC>();
        const std::vector<Frame> slots = FramesOn<MinionC>();
        ASSERT_EQ(cards.size(), 1u) << Name(p) << " frames no card (or several)";
        ASSERT_EQ(slots.size(), 1u) << Name(p) << " frames no slot (or several)";
        const Frame& card = cards.front();
        const Frame& slot = slots.front();
        const CardC* other = nullptr;
        for (const auto& face : Fight().HandDeckC->Cards) {
            if (face && face->entity()->activeInHierarchy() && face->entity() != card.target) {
                other = face.get();
                break;
            }
        }
        const MinionC* elsewhere = nullptr;
        for (const auto& m : Fight().Minions) {
            if (m && m->entity() != slot.target && m->TheCard.Number == 0) {
                elsewhere = m.get();
                break;
            }
        }
        ASSERT_TRUE(other && elsewhere);
        const std::size_t hand = Fight().DeckC->HandDeck.size();
        const auto box = BoxArea();
        ASSERT_TRUE(box);
        DragBetween(ScreenCentreOf(*other->entity()), slot.centre);
        t.stepSeconds(0.5);
        DragBetween(card.centre, ScreenCentreOf(*elsewhere->entity()));
        t.stepSeconds(0.5);
        EXPECT_EQ(Teach(), p) << "a drop the page does not ask for turned it";
        EXPECT_EQ(slot.target->getComponent<MinionC>()->TheCard.Number, 0)
            << "another card took the framed slot";
        EXPECT_EQ(elsewhere->TheCard.Number, 0) << "the framed card went onto a slot the page does not frame";
        EXPECT_EQ(Fight().DeckC->HandDeck.size(), hand) << "a refused card left the hand";
        ASSERT_TRUE(t.runUntil([&] { return GameManager::Instance()->AllfillRefreshSwich; }, 600));
        t.moveMouse(4, 4);
        t.stepSeconds(1.0);
        // The box made way for the cards carried over the field; it stands in its place again.
        const auto after = BoxArea();
        ASSERT_TRUE(after);
        EXPECT_NEAR(after->x, box->x, 1) << Name(p) << ": the box did not come back to its place";
        EXPECT_NEAR(after->y, box->y, 1) << Name(p) << ": the box did not come back to its place";
    }

    // Two neighbouring framed pieces swapped; a swap that makes no line comes back and the next is tried.
    void SwapFramedPieces(const TeachPage& p) {
        const std::vector<Frame> pieces = FramesOn<ChessC>();
        ASSERT_GE(pieces.size(), 2u) << Name(p) << " frames fewer than two pieces";
        for (const Frame& piece : pieces) {
            const auto* marker = piece.target->getComponent<TeachGoC>();
            EXPECT_TRUE(marker && marker->IsOnTeach) << Name(p) << ": a framed piece is not lifted";
        }
        for (std::size_t a = 0; a < pieces.size() && Teach() == p; ++a) {
            for (std::size_t b = 0; b < pieces.size() && Teach() == p; ++b) {
                const hx::Vec2 d{pieces[b].centre.x - pieces[a].centre.x,
                                 pieces[b].centre.y - pieces[a].centre.y};
                const float spacing = std::hypot(d.x, d.y);
                if (a == b || spacing > PieceSpacing() * 1.2f) {
                    continue; // not neighbours
                }
                ASSERT_TRUE(t.runUntil(
                    [&] { return Fight().ChessCanTrans && GameManager::Instance()->AllfillRefreshSwich; },
                    3000));
                t.moveMouse(pieces[a].centre.x, pieces[a].centre.y);
                t.step();
                t.input().pressMouse(hx::MouseButton::Left);
                t.step();
                t.moveMouse(pieces[b].centre.x, pieces[b].centre.y);
                t.step();
                t.input().releaseMouse(hx::MouseButton::Left);
                t.moveMouse(4, 4);
                t.step();
                t.runUntil(
                    [&] {
                        return Teach() != p ||
                               (Fight().ChessCanTrans && GameManager::Instance()->AllfillRefreshSwich);
                    },
                    600);
            }
        }
    }
    float PieceSpacing() const {
        const auto& board = GameManager::Instance()->ChessDates;
        const hx::Camera* cam = hx::Camera::main();
        const hx::Vec3 a = cam->worldToScreenPoint(board[0][0]->transform().position());
        const hx::Vec3 b = cam->worldToScreenPoint(board[1][0]->transform().position());
        return std::hypot(b.x - a.x, b.y - a.y);
    }

    // The framed minion's skill, ready because the page waits for it, used by a click on its slot. The
    // pointer then rests on the slot as a hand leaves it: the slot opens its preview over its neighbours.
    void UseTheFramedSkill(const TeachPage& p) {
        const std::vector<Frame> slots = FramesOn<MinionC>();
        ASSERT_EQ(slots.size(), 1u) << Name(p) << " frames no minion (or several)";
        const MinionC* minion = slots.front().target->getComponent<MinionC>();
        ASSERT_TRUE(minion->MinionSkill);
        EXPECT_TRUE(minion->MinionSkill->SkillPerper) << Name(p) << ": the page's skill is not ready to use";
        ClickAt(slots.front().centre);
        ASSERT_TRUE(t.runUntil([&] { return Teach() != p; }, 600)) << Name(p) << " did not move on";
        t.step(2);
        const auto* group = minion->getComponent<hx::SortingGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_GE(group->sortingOrder, UnitSlotParts::kHoverLift)
            << Name(p) << ": the slot under the pointer draws its preview under its neighbours";
    }

    // The framed hero skill, then a framed enemy as its target.
    void AimTheFramedSkill(const TeachPage& p) {
        const std::vector<Frame> skill = FramesOn<SkillC>();
        ASSERT_EQ(skill.size(), 1u) << Name(p) << " frames no hero skill";
        ClickAt(skill.front().centre);
        for (const Frame& enemy : FramesOn<EnemyC>()) {
            if (Teach() != p) {
                break;
            }
            if (enemy.target->getComponent<EnemyC>()->TheCard.Number != 0) {
                ClickAt(enemy.centre);
            }
        }
    }

    // Plays pages until `done`; a page the player acted on must move on.
    void PlayUntil(const std::function<bool()>& done, const char* shotPrefix, int most = 60) {
        for (int i = 0; i < most && !done(); ++i) {
            const TeachPage before = Teach();
            if (before[1] != 1) {
                ASSERT_TRUE(t.runUntil([&] { return done() || Teach()[1] == 1; }, 1200))
                    << "no page comes after " << Name(before);
                continue;
            }
            Shot(std::string(shotPrefix) + "-" + std::to_string(before[2]) + "-" + std::to_string(before[3]));
            Act();
            if (HasFatalFailure()) {
                return;
            }
            ASSERT_TRUE(t.runUntil([&] { return done() || Teach() != before; }, 3000))
                << Name(before) << " did not move on after the player acted";
        }
        ASSERT_TRUE(done()) << "the tutorial is still at " << Name(Teach());
    }

    void StartTheTutorial() {
        OpenStart();
        CreateProfile(0, "学徒");
        Press(Menu()->TeachButton.get());
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachStart");
        ASSERT_TRUE(t.runUntil([&] { return t.scenes().activeName() == SceneNames::BigMap && MapPages(); }));
        ASSERT_TRUE(t.runUntil([&] { return Teach() == Guided(0, 0); }));
    }

    // The map's pages up to the walk's first step; a click beside the asked cell is answered by the page.
    void WalkTheMap() {
        PlayUntil([&] { return Teach() == Guided(8, 0); }, "tutorial-map");
        if (HasFatalFailure()) {
            return;
        }
        BMEventC* events = BMapC::Ins()->getComponent<BMEventC>();
        EXPECT_FALSE(Shown(events->UiWindows[6].get())) << "the stats window still covers the map";
        const std::vector<Frame> cell = AwaitFrames(Guided(8, 0));
        ASSERT_EQ(cell.size(), 1u) << "the walk's page frames one cell";
        // The cell on the far side of the hero.
        const hx::Vec3 hero =
            hx::Camera::main()->worldToScreenPoint(BMapC::Ins()->NowGrid->transform().position());
        ClickAt({2 * hero.x - cell.front().centre.x, 2 * hero.y - cell.front().centre.y});
        t.step(5);
        EXPECT_EQ(Teach(), Guided(8, 0)) << "a click beside the framed cell walks";
        EXPECT_EQ(HintText(*MapPages()), "先操作金色框标出的目标")
            << "a click beside the framed cell says nothing";
        PlayUntil([&] { return t.scenes().activeName() == SceneNames::SampleScene; }, "tutorial-map");
    }

    // The fight's guided pages, up to the point where the player fights on alone.
    void GuidedFight() {
        ASSERT_TRUE(t.runUntil([&] { return GameFightC::Ins() && Teach() == Guided(9, 1); }, 1200));
        // The opening hand: the whole tutorial deck.
        ASSERT_TRUE(t.runUntil([&] { return Fight().DeckC->HandDeck.size() == G().AllDeck.size(); }, 600))
            << Fight().DeckC->HandDeck.size() << " of " << G().AllDeck.size() << " cards dealt";
        PlayUntil([&] { return Teach() == Guided(20, 1); }, "tutorial-fight");
        if (HasFatalFailure()) {
            return;
        }
        Key();
        EXPECT_EQ(Teach()[1], 0) << "the rest of the fight is the player's";
        EXPECT_FALSE(Fight().Teach->activeSelf());
    }
};

} // namespace frontendtest

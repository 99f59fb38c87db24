// The pieces' hover tip in the shared tooltip box, and which pieces take the pointer during the
// tutorial's board pages.

#include "BoardFixture.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/UIC.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachGoC.h"
#include "game/hero/TipsC.h"

#include <cstdlib>
#include <functional>

namespace battletest {
namespace {

// No run anywhere; the centre piece (2, 2) is a frozen earth piece.
const std::vector<std::string> kCalm = {"lwafe", "wafel", "afElw", "felwa", "elwaf"};

const hx::Vec3 kParked{0, TipsC::kParkedY, 0};

class BoardHover : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Layout(kCalm);
        t.step();
    }

    TipsC& Tips() { return *Fight().TipsC; }
    hx::Vec3 TipPos() { return Tips().transform().position(); }
    std::string Talk(int entry) {
        return Fight().EnvironmentStates->ChessTalk[static_cast<std::size_t>(entry)];
    }

    void PointAt(const ChessC* p) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(p->transform().position());
        t.moveMouse(s.x, s.y);
    }
    // A corner of the view with nothing under it.
    void PointAway() { t.moveMouse(4, 4); }

    // Rests the pointer on the piece for `frames` frames, counted from the frame it arrives.
    void Rest(const ChessC* p, int frames) {
        PointAt(p);
        t.step(frames);
    }
};

void ExpectAt(hx::Vec3 got, hx::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(BoardHover, TipShowsOnThe81stFrameBesideThePieceWithItsColourText) {
    ChessC* p = gm->At(1, 1); // water, movable
    ASSERT_TRUE(p->CanMove());
    Rest(p, 80);
    EXPECT_EQ(p->ShowTime, 80);
    EXPECT_FALSE(p->ShowSwich);
    ExpectAt(TipPos(), kParked);

    t.step();
    EXPECT_TRUE(p->ShowSwich);
    ExpectAt(TipPos(), p->transform().position() + hx::Vec3{1.2f, 0.8f, 0});
    EXPECT_EQ(Tips().text->text, TipsC::Framed(Talk(static_cast<int>(Colour::Water_Blue))));
    EXPECT_NE(Talk(static_cast<int>(Colour::Water_Blue)), "");

    // Shown once: resting longer neither counts on nor moves it.
    t.step(30);
    EXPECT_EQ(p->ShowTime, 81);
}

TEST_F(BoardHover, FrozenPieceShowsTheFrozenText) {
    ChessC* p = gm->At(2, 2);
    ASSERT_EQ(p->Type, Kind::NoMove);
    Rest(p, 81);
    ASSERT_TRUE(p->ShowSwich);
    EXPECT_EQ(Tips().text->text, TipsC::Framed(Talk(9)));
    EXPECT_NE(Talk(9), Talk(static_cast<int>(Colour::Earth_Brown)));
}

TEST_F(BoardHover, NoTipWhereTheSettingThePlatformOrTheOverlaySaysSo) {
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    const std::vector<Case> cases = {
        {"ShowButton 0", [] { hx::Settings::setInt("ShowButton", 0); },
         [] { hx::Settings::remove("ShowButton"); }},
        {"ShowButton 2", [] { hx::Settings::setInt("ShowButton", 2); },
         [] { hx::Settings::remove("ShowButton"); }},
        {"Android", [] { Globle::Ins()->IsAndroid = true; }, [] { Globle::Ins()->IsAndroid = false; }},
        {"dark overlay", [this] { Fight().UIC->BlackDi->setActive(true); },
         [this] { Fight().UIC->BlackDi->setActive(false); }},
        {"no tooltip box", [this] { Fight().TipsC = nullptr; },
         [this] { Fight().TipsC = t.findComponent<TipsC>(); }},
    };
    TipsC* box = t.findComponent<TipsC>();
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        ChessC* p = gm->At(3, 1);
        Rest(p, 120);
        EXPECT_FALSE(p->ShowSwich);
        ExpectAt(box->transform().position(), kParked);
        PointAway();
        t.step();
        c.undo();
    }
    // And with everything back the same piece shows its tip.
    ChessC* p = gm->At(3, 1);
    Rest(p, 81);
    EXPECT_TRUE(p->ShowSwich);
}

TEST_F(BoardHover, LeavingThePieceParksTheBoxAndStartsTheCountAgain) {
    ChessC* p = gm->At(1, 3);
    Rest(p, 81);
    ASSERT_TRUE(p->ShowSwich);
    PointAway();
    t.step();
    ExpectAt(TipPos(), kParked);
    EXPECT_FALSE(p->ShowSwich);
    EXPECT_EQ(p->ShowTime, 0);

    // Moving straight onto a neighbour: the first piece's exit parks the box, the neighbour counts anew.
    Rest(p, 81);
    ChessC* next = gm->At(2, 3);
    Rest(next, 1);
    ExpectAt(TipPos(), kParked);
    EXPECT_EQ(next->ShowTime, 1);
}

TEST_F(BoardHover, PieceClearedUnderThePointerTakesItsTipAlong) {
    ChessC* p = gm->At(0, 0);
    Rest(p, 81);
    ASSERT_TRUE(p->ShowSwich);
    hx::destroyImmediate(p->entity());
    ExpectAt(TipPos(), kParked);
}

// The box frames the text between a blank line above and a thin one below and fits it at once.
TEST_F(BoardHover, TipFramesItsTextAndFitsItInTheSameFrame) {
    Tips().SetShow(true, {4, 1, 0}, "短");
    EXPECT_EQ(Tips().text->text, "<size=2>  </size> \n短<size=2> \n </size>");
    auto* frame = Tips().entity()->findChild("Frame")->getComponent<hx::ui::RectTransform>();
    const float oneLine = frame->rect().h;

    Tips().SetShow(true, {4, 1, 0},
                   "水之棋子：消除后为需要水元素的英雄技能和随从充能，再多写一些字让它折成好几行。");
    const float wrapped = frame->rect().h;
    EXPECT_GT(wrapped, oneLine + 40); // at least two more lines of 24, no frame stepped

    const hx::ui::TextLayout& lines =
        Tips().text->layoutFor(Tips().text->getComponent<hx::ui::RectTransform>()->rect().w);
    ASSERT_GE(lines.lines.size(), 4u);
    const float textLine = lines.lines[1].height;
    EXPECT_NEAR(lines.lines.front().height, textLine, 0.5f); // the first line holds a full-size space
    EXPECT_LT(lines.lines.back().height, textLine * 0.25f);  // the last holds only small spaces

    Tips().SetShow(false, {4, 1, 0}, "");
    ExpectAt(TipPos(), kParked);
}

TEST_F(BoardHover, BoxNearTheViewsEdgeSlidesItsFrameBackIntoView) {
    const hx::Camera* cam = hx::Camera::main();
    const float right = cam->transform().position().x + cam->orthographicSize * cam->aspect();
    const float top = cam->transform().position().y + cam->orthographicSize;
    const hx::Vec3 corner{right - 0.2f, top - 0.2f, 0};
    Tips().SetShow(true, corner, "边角的提示");
    ExpectAt(TipPos(), corner); // the box is where it was asked to be
    auto* frame = Tips().entity()->findChild("Frame")->getComponent<hx::ui::RectTransform>();
    const auto c = frame->worldCorners();
    EXPECT_LE(c[2].x, right);
    EXPECT_LE(c[2].y, top);
    EXPECT_LT(c[2].y, corner.y - 0.8f); // hung below the pointed thing rather than over it
}

// Pressing pieces during the tutorial: type 15 number 0 lets only lifted pieces through.
TEST_F(BoardHover, TutorialPagesGateThePieces) {
    struct Case {
        const char* name;
        std::array<int, 4> teach;
        bool lifted;
        bool accepts;
    };
    const Case cases[] = {
        {"page 15/0, piece lifted", {0, 1, 15, 0}, true, true},
        {"page 15/0, piece not lifted", {0, 1, 15, 0}, false, false},
        {"page 15/1, piece lifted", {0, 1, 15, 1}, true, false},
        {"page 20/0, piece lifted", {0, 1, 20, 0}, true, false},
        {"no page", {1, 0, 15, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChessC* p = gm->At(1, 0);
        auto* marker = p->getComponent<TeachGoC>();
        ASSERT_NE(marker, nullptr);
        if (c.lifted) {
            marker->InsTeachGo(nullptr);
        }
        Globle::Ins()->UnBlockTeach = c.teach;
        gm->PrushChess = nullptr;
        EXPECT_EQ(p->IsCanClick(), c.accepts);
        PointAt(p);
        t.step();
        t.input().pressMouse(hx::MouseButton::Left);
        t.step();
        EXPECT_EQ(gm->PrushChess.get() == p, c.accepts);
        t.input().releaseMouse(hx::MouseButton::Left);
        PointAway();
        t.step();
        if (c.lifted) {
            marker->BackToParent();
        }
    }
}

// The 9 x 9 board with the tip of a piece shown, captured for a look.
class FullBoardHover : public BoardFixture {
protected:
    void SetUp() override { Open(9, 9); }
};

TEST_F(FullBoardHover, TipOverTheFullBoard) {
    ChessC* p = gm->At(3, 4);
    const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(p->transform().position());
    t.moveMouse(s.x, s.y);
    t.step(81);
    ASSERT_TRUE(p->ShowSwich);
    t.step();
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/board_tip.png"));
    }
}

} // namespace
} // namespace battletest

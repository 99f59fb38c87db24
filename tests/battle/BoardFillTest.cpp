// The refill step, the swap and the colour of new pieces.

#include "BoardFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/ChessMoveC.h"
#include "game/battle/ChessTranslation.h"
#include "game/battle/EnvironmentStates.h"
#include "game/data/Globle.h"

#include <cmath>
#include <map>

namespace battletest {
namespace {

struct FillCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after; // new pieces come out light (scripted draws)
    bool moved;
};

class FillTable : public BoardFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, OneStep) {
    const FillCase& c = GetParam();
    Layout(c.before);
    hx::Random::script(std::vector<double>(20, 5.0)); // every new piece: r = 5, light
    EXPECT_EQ(gm->Fill(), c.moved);
    hx::Random::clearScript();
    EXPECT_EQ(Rows(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Board, FillTable,
    ::testing::Values(
        // Two stacked holes: the pieces above jump two cells, one new piece in place, one from the top.
        FillCase{"StackedHoles",
                 {"fawaw", "dwawa", ".awaw", ".wawa", "eawaw"},
                 {"lawaw", "lwawa", "fawaw", "dwawa", "eawaw"},
                 true},
        // The hole under a frozen piece is filled by its upper-left neighbour sliding down diagonally.
        FillCase{"DiagonalUnderFrozen",
                 {"fwawa", "dFawa", "a.waw", "wawaw", "awawa"},
                 {"lwawa", "fFawa", "adwaw", "wawaw", "awawa"},
                 true},
        // No neighbour can slide: the piece above the frozen one drops through it.
        FillCase{"DropThroughFrozen",
                 {"dawaw", "FFwaw", ".awaw", "wawaw", "awawa"},
                 {"lawaw", "FFwaw", "dawaw", "wawaw", "awawa"},
                 true},
        // Nothing movable above: a new piece appears in the hole, which is not a move.
        FillCase{"NewInPlace",
                 {"Fawaw", "FFwaw", ".awaw", "wawaw", "awawa"},
                 {"Fawaw", "FFwaw", "lawaw", "wawaw", "awawa"},
                 false},
        FillCase{"Full",
                 {"fawaw", "dwawa", "wawaw", "awawa", "eawaw"},
                 {"fawaw", "dwawa", "wawaw", "awawa", "eawaw"},
                 false}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST_F(BoardFixture, TopRowPieceEntersFromAboveOverFillTime) {
    Layout({".awaw", "dwawa", "wawaw", "awawa", "eawaw"});
    gm->Fill();
    ChessC* entered = gm->At(0, 0);
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->y, 0);
    EXPECT_NEAR(entered->transform().position().y, gm->PosFix(0, -1).y, 1e-4);
    t.stepSeconds(0.12);
    EXPECT_NEAR(entered->transform().position().y, gm->PosFix(0, 0).y, 1e-4);
}

TEST_F(BoardFixture, SwapWithoutRunBouncesAndKeepsTheGrid) {
    Layout({"fawaw", "dwawa", "wawaw", "awawa", "eawaw"});
    const auto before = Rows();
    ChessC* a = gm->At(0, 0);
    ChessC* b = gm->At(1, 0);
    gm->PrushThis(a);
    gm->EnterThis(b);
    gm->JiaoHuanChess();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(a->x, 0);
    t.step(3); // 0.05 s: about half way to the other cell
    EXPECT_GT(a->transform().position().x, gm->PosFix(0, 0).x + 0.1f);
    t.stepSeconds(0.15);
    EXPECT_NEAR(a->transform().position().x, gm->PosFix(0, 0).x, 1e-4);
    EXPECT_NEAR(b->transform().position().x, gm->PosFix(1, 0).x, 1e-4);
}

TEST_F(BoardFixture, SwapWhereBothPiecesMatchClearsBoth) {
    // Fire (1, 2) into (2, 2) completes a fire column, dark (2, 2) into (1, 2) a dark one.
    Layout({"adfaw", "wdfwa", "afdaw", "wawwa", "awaaw"});
    gm->PrushThis(gm->At(1, 2));
    gm->EnterThis(gm->At(2, 2));
    gm->JiaoHuanChess();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a..aw", "w..wa", "a..aw", "wawwa", "awaaw"}));
    EXPECT_EQ(Counter(11 + 3), 3);
    EXPECT_EQ(Counter(11 + 5), 3);
}

TEST_F(BoardFixture, SwapIsRefusedWhileTheMoveIsEnding) {
    Layout({"adfaw", "wdfwa", "afdaw", "wawwa", "awaaw"});
    Fight().ChessCanTrans = false;
    gm->PrushThis(gm->At(1, 2));
    gm->EnterThis(gm->At(2, 2));
    gm->JiaoHuanChess();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"adfaw", "wdfwa", "afdaw", "wawwa", "awaaw"}));
}

TEST_F(BoardFixture, FrozenPiecesAndHolesCannotSwap) {
    Layout({"aFfda", "wafdw", "adfaw", "wafda", "awawa"});
    gm->PrushThis(gm->At(1, 1));
    gm->EnterThis(gm->At(1, 0));
    gm->JiaoHuanChess();
    EXPECT_EQ(Rows()[0], "aFfda");
    EXPECT_EQ(gm->At(1, 1)->x, 1);
}

// A cleared piece plays its clip where it stood and still takes the pointer; dragging it onto a
// neighbour during the refill must not put it back into the grid (it goes at the clip's end).
TEST_F(BoardFixture, ClearingPieceCannotBeSwappedBackIn) {
    // Fire (1, 0) clears with its row; dragged into (1, 1) it would complete the fire row below.
    Layout({"fffwa", "fafew", "awawa", "wawaw", "awawa"});
    ChessC* cleared = gm->At(1, 0);
    ASSERT_TRUE(gm->ClearAll());
    ASSERT_TRUE(cleared->clearC->isClearing);
    gm->PrushThis(cleared);
    gm->EnterThis(gm->At(1, 1));
    gm->JiaoHuanChess();
    EXPECT_EQ(Rows()[0], "...wa");
    EXPECT_EQ(Rows()[1], "fafew");
    t.stepSeconds(0.5); // the clip ends, the piece goes
    for (int x = 0; x < gm->xCol; ++x) {
        for (int y = 0; y < gm->yRow; ++y) {
            EXPECT_NE(gm->At(x, y), nullptr) << x << ", " << y;
        }
    }
}

struct OddsCase {
    TableEnums::GridType field;
    int r;
    Colour expected;
};

class FieldOdds : public BoardFixture, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(FieldOdds, ThresholdsByTerrain) {
    Globle::Ins()->NowField = GetParam().field;
    hx::Random::script({static_cast<double>(GetParam().r)});
    EXPECT_EQ(gm->FieldEffect(false), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Board, FieldOdds,
                         ::testing::Values(OddsCase{TableEnums::GridType::Zork, 89, Colour::Light_Yellow},
                                           OddsCase{TableEnums::GridType::Zork, 90, Colour::Wind_Gary},
                                           OddsCase{TableEnums::GridType::Zork, 899, Colour::Dark_Purple},
                                           OddsCase{TableEnums::GridType::Zork, 900, Colour::Attack_Sword},
                                           OddsCase{TableEnums::GridType::Sea, 529, Colour::Water_Blue},
                                           OddsCase{TableEnums::GridType::Sea, 530, Colour::Fire_Red},
                                           OddsCase{TableEnums::GridType::Mountain, 119,
                                                    Colour::Light_Yellow},
                                           OddsCase{TableEnums::GridType::Mountain, 120, Colour::Wind_Gary},
                                           OddsCase{TableEnums::GridType::Swamp, 909, Colour::Dark_Purple}),
                         [](const ::testing::TestParamInfo<OddsCase>& info) {
                             const OddsCase& c = info.param;
                             return std::string(hx::enumName(c.field).value_or("Field")) + "Roll" +
                                    std::to_string(c.r);
                         });

TEST_F(BoardFixture, OddsOverManyDraws) {
    Globle::Ins()->NowField = TableEnums::GridType::Zork;
    hx::Random::initState(7);
    std::map<Colour, int> n;
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        ++n[gm->FieldEffect(false)];
    }
    const std::map<Colour, double> odds = {{Colour::Light_Yellow, 0.09}, {Colour::Wind_Gary, 0.165},
                                           {Colour::Water_Blue, 0.165},  {Colour::Fire_Red, 0.165},
                                           {Colour::Earth_Brown, 0.165}, {Colour::Dark_Purple, 0.15},
                                           {Colour::Attack_Sword, 0.1}};
    for (auto [c, p] : odds) {
        EXPECT_NEAR(n[c] / double(draws), p, 0.01) << static_cast<int>(c);
    }
}

TEST_F(BoardFixture, TideBiasOnlyForRefills) {
    Globle::Ins()->NowField = TableEnums::GridType::Zork;
    Fight().EnvironmentStates->EnvironmentStatesAdd(3, 5, {});
    hx::Random::initState(11);
    const int draws = 40000;
    int tide = 0;
    int plain = 0;
    for (int i = 0; i < draws; ++i) {
        tide += gm->FieldEffect(true) == Colour::Water_Blue;
        plain += gm->FieldEffect(false) == Colour::Water_Blue;
    }
    EXPECT_NEAR(tide / double(draws), 0.3 + 0.7 * 0.165, 0.012);
    EXPECT_NEAR(plain / double(draws), 0.165, 0.012);
}

TEST_F(BoardFixture, TideOfTypeSevenMakesSwords) {
    Fight().EnvironmentStates->EnvironmentStatesAdd(7, 2, {});
    hx::Random::script({5, 0.3}); // light by the table, then the bias draw at its limit
    EXPECT_EQ(gm->FieldEffect(true), Colour::Attack_Sword);
    hx::Random::script({5, 0.31});
    EXPECT_EQ(gm->FieldEffect(true), Colour::Light_Yellow);
}

TEST_F(BoardFixture, TouchLiftClearsThePressedPiece) {
    gm->PrushThis(gm->At(0, 0));
    gm->EnterThis(gm->At(1, 0));
    t.input().beginTouch(3, 10, 10);
    t.step();
    t.input().endTouch(3, 10, 10);
    t.step();
    EXPECT_TRUE(gm->IsFirstChessChoice());
    EXPECT_FALSE(gm->EnterChess);
}

class TutorialBoard : public BoardFixture {
protected:
    void SetUp() override { Open(9, 9, false); }
};

TEST_F(TutorialBoard, StartsWithTheFixedLayout) {
    const auto& layout = Fight().EnvironmentStates->TeachFightChess;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            ASSERT_TRUE(gm->At(x, y)->colourC);
            EXPECT_EQ(gm->At(x, y)->colourC->thisColour, layout[y][x]) << x << "," << y;
        }
    }
}

// ---- The piece templates' clips and sounds ----

struct ClipCase {
    const char* name;
    Kind kind;
    std::string (*state)(const ChessC&);
};

class PieceClipTable : public BoardFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(PieceClipTable, PlaysForItsLength) {
    const ClipCase& c = GetParam();
    ChessC* p = gm->CreateChess(0, 0, c.kind);
    ASSERT_NE(p, nullptr);
    auto* anim = p->getComponent<hx::Animator>();
    ASSERT_NE(anim, nullptr);
    const std::string state = c.state(*p);
    anim->play(state);
    EXPECT_TRUE(anim->isPlaying(state)) << state;
    EXPECT_GT(anim->currentClipLength(), 0.05f) << state;
}

INSTANTIATE_TEST_SUITE_P(
    Board, PieceClipTable,
    ::testing::Values(ClipCase{"Clear", Kind::Normal, [](const ChessC& p) { return p.clearC->ClearAni; }},
                      ClipCase{"Add", Kind::Normal, [](const ChessC& p) { return p.transC->chessAddAni; }},
                      ClipCase{"Choice", Kind::Normal, [](const ChessC&) { return std::string("ChessChoice"); }},
                      ClipCase{"BeFreeze", Kind::NoMove, [](const ChessC& p) { return p.transC->BeFreeze; }},
                      ClipCase{"BrokeFreeze", Kind::NoMove,
                               [](const ChessC& p) { return p.transC->BrokeFreezeAni; }}),
    [](const ::testing::TestParamInfo<ClipCase>& i) { return std::string(i.param.name); });

TEST_F(BoardFixture, NormalPieceCarriesItsSoundsAndEffects) {
    const ChessC* p = gm->At(0, 0);
    ASSERT_TRUE(p && p->clearC && p->transC);
    for (const auto& clip : {p->clearC->ClearAu, p->transC->AddAu, p->transC->TransAu}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.0f);
    }
    ASSERT_NE(p->clearC->Effect, nullptr);
    ASSERT_NE(p->clearC->Ps, nullptr);
    const EnvironmentStates& env = *Fight().EnvironmentStates;
    ASSERT_NE(env.ComboPs, nullptr);
    // Every tide type that skills add has its effect and its icon.
    EXPECT_GE(env.EffectDate.size(), 8u);
    EXPECT_GE(env.IconDate.size(), 8u);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

hx::Vec2 PixelAt(hx::Vec3 world) {
    const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(world);
    return {s.x, s.y};
}

bool SameColour(hx::Color a, hx::Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// A refill entering above the top row must not draw over the board's edge, and must show once in.
TEST_F(BoardFixture, EnteringPieceIsHiddenAboveTheEdgeAndShownOnceIn) {
    Layout({".awaw", "dwawa", "wawaw", "awawa", "eawaw"});
    t.step();
    const hx::Vec3 cell0 = gm->PosFix(0, 0);
    // A point over the background, a quarter cell above the board's top edge.
    const hx::Vec2 above = PixelAt({cell0.x, cell0.y + 0.75f * gm->transform().localScale().y, 0});
    const hx::Vec2 inCell = PixelAt(cell0);
    const hx::Color backdrop = t.backend().pixel(static_cast<int>(above.x), static_cast<int>(above.y));
    const hx::Color hole = t.backend().pixel(static_cast<int>(inCell.x), static_cast<int>(inCell.y));
    hx::Random::script(std::vector<double>(4, 5.0)); // the new piece is light
    ASSERT_TRUE(gm->Fill());
    hx::Random::clearScript();
    t.step(); // the piece has moved a sixth of the way: still mostly above the edge
    ChessC* entered = gm->At(0, 0);
    ASSERT_NE(entered, nullptr);
    ASSERT_GT(entered->transform().position().y, cell0.y + 0.6f * gm->transform().localScale().y);
    EXPECT_TRUE(
        SameColour(t.backend().pixel(static_cast<int>(above.x), static_cast<int>(above.y)), backdrop));
    t.stepSeconds(0.2);
    EXPECT_FALSE(SameColour(t.backend().pixel(static_cast<int>(inCell.x), static_cast<int>(inCell.y)), hole));
    // Settled pieces draw unmasked: a masked picture is composited again at every move.
    ASSERT_TRUE(entered->colourC && entered->colourC->SPR);
    EXPECT_EQ(entered->colourC->SPR->maskInteraction, hx::MaskInteraction::None);
}

} // namespace
} // namespace battletest

/*
 * Checks where interface rectangles end up: from anchors and pivots, from the canvas scale, and
 * from layout groups, grids and size fitters. Most tests build a small tree under a canvas, set
 * layout fields, then either force a rebuild or step the engine before reading rectangles back.
 * Coordinates grow to the right and upwards, so the top of a rectangle is its yMax. The expected
 * numbers are worked out by hand from padding, spacing and child sizes, so changing an input means
 * recomputing them.
 */
#include "TestEngine.h"
#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace hx::ui;

struct AnchorCase {
    const char* name;
    hx::Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected; // inside a parent at (100, 50) sized 400 x 200
};

TEST(UiLayoutTest, AnchorsAndPivotsPlaceTheRect) {
    // Where the anchors coincide, sizeDelta is the size itself. Where they differ, it is added to
    // the span between them: with insets, 400 - 20 = 380 wide and 200 - 10 = 190 high.
    const AnchorCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"bottom left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 40}, {110, 70, 100, 40}},
        {"top right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {100, 40}, {390, 205, 100, 40}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"stretch across, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 30},
         {100, 220, 400, 30}},
        {"pivot moves with position", {0.5f, 0}, {0.5f, 0}, {0, 1}, {5, 60}, {50, 20}, {305, 90, 50, 20}},
    };
    hxtest::TestEngine t;
    hx::Entity* parent = hx::Entity::create("Parent");
    auto* prt = parent->addComponent<RectTransform>();
    prt->anchorMin = prt->anchorMax = {0, 0};
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        hx::Entity* e = parent->createChild(c.name);
        auto* rt = e->addComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        // Traced for the last case: the anchor is at 100 + 0.5 x 400 = 300 and 50, and the
        // position (5, 60) puts the pivot at (305, 110). Pivot (0, 1) is the top left corner, so
        // the bottom edge is 110 - 20 = 90.
        UiRect r = rt->rectIn({100, 50, 400, 200});
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
    }
}

TEST(UiLayoutTest, OffsetsRoundTripAndStretchFollowsTheParent) {
    hxtest::TestEngine t;
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* e = canvas->entity()->createChild("Panel");
    auto* rt = e->addComponent<RectTransform>();
    // The insets are left, bottom, right and top. offsetMax is measured from the parent's top
    // right corner, so insets on those sides come out negative.
    rt->stretch(10, 20, 30, 40);
    EXPECT_EQ(rt->offsetMin(), (hx::Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (hx::Vec2{-30, -40}));
    UiRect r = rt->rect();
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.w, 1280 - 40);
    EXPECT_FLOAT_EQ(r.h, 720 - 60);
}

TEST(UiLayoutTest, ScalerMatchesReferenceResolution) {
    hxtest::TestEngine t; // 1280 x 720
    hx::Entity* e = hx::Entity::create("Canvas");
    e->addComponent<RectTransform>();
    auto* c = e->addComponent<Canvas>();
    // The rectangle is the screen divided by this factor of 2/3: 1280 becomes 1920 and 720 becomes
    // 1080.
    EXPECT_NEAR(c->scaleFactor(), 1280.0f / 1920.0f, 1e-4f);
    UiRect r = e->getComponent<RectTransform>()->rect();
    EXPECT_NEAR(r.w, 1920, 0.01f);
    EXPECT_NEAR(r.h, 1080, 0.01f);
    c->referenceResolution = {1280, 1440}; // width says 1, height says 0.5
    c->matchWidthOrHeight = 0;
    EXPECT_NEAR(c->scaleFactor(), 1.0f, 1e-4f);
    c->matchWidthOrHeight = 1;
    EXPECT_NEAR(c->scaleFactor(), 0.5f, 1e-4f);
    c->matchWidthOrHeight = 0.5f;
    // Half way between the two factors is their geometric mean, about 0.707 for 1 and 0.5; a plain
    // average would give 0.75.
    EXPECT_NEAR(c->scaleFactor(), std::sqrt(0.5f), 1e-4f);
}

// A tooltip: a fitted vertical group of texts inside a fitted panel.
struct Tooltip {
    RectTransform* panel;
    Text* title;
    Text* body;
};

// Builds the panel with a group that sizes its labels and a fitter that sizes the panel from the
// group. Both parts are needed for a longer text to widen the panel.
Tooltip makeTooltip(hx::Entity* canvas) {
    // The starting size of 10 x 10 is smaller than the padding alone, so any larger result comes
    // from the fitter.
    hx::Entity* panel = uitest::box(canvas, "Tooltip", 100, 100, 10, 10);
    auto* group = panel->addComponent<VerticalLayoutGroup>();
    group->padding = {12, 12, 8, 8};
    group->spacing = 6;
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandHeight = false;
    auto* fit = panel->addComponent<ContentSizeFitter>();
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::PreferredSize;
    auto label = [&](const char* name, const char* text) {
        hx::Entity* e = panel->createChild(name);
        e->addComponent<RectTransform>();
        auto* t = e->addComponent<Text>();
        t->text = text;
        t->fontSize = 20;
        return t;
    };
    Text* title = label("Title", "火球");
    Text* body = label("Body", "造成伤害");
    return {panel->getComponent<RectTransform>(), title, body};
}

TEST(UiLayoutTest, FittedGroupGrowsAtOnceWhenATextGetsLonger) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    Canvas* canvas = uitest::screenCanvas();
    Tooltip tip = makeTooltip(canvas->entity());
    // Lays the panel out at once, so the rectangles can be read without stepping the engine.
    tip.panel->forceRebuild();
    UiRect before = tip.panel->rect();
    UiRect titleRect = tip.title->getComponent<RectTransform>()->rect();
    // 24 is the left and right padding together; anything above that is measured text.
    EXPECT_GT(before.w, 24);
    EXPECT_GT(titleRect.h, 15);
    // Children stacked top down inside the padding.
    EXPECT_NEAR(titleRect.yMax(), before.yMax() - 8, 0.01f);
    UiRect bodyRect = tip.body->getComponent<RectTransform>()->rect();
    EXPECT_NEAR(bodyRect.yMax(), titleRect.y - 6, 0.01f);
    EXPECT_NEAR(before.h, 8 + titleRect.h + 6 + bodyRect.h + 8, 0.01f);

    tip.body->text = "对所有敌人造成三点火焰伤害，并点燃他们的棋子";
    tip.panel->forceRebuild();
    UiRect after = tip.panel->rect();
    EXPECT_GT(after.w, before.w + 100);
    // The body is now the wider label, so it alone sets the panel's width, plus 12 on either side.
    EXPECT_NEAR(after.w, tip.body->preferredSize(0) + 24, 0.01f);
    // The pivot (bottom left, from the helper) stays put.
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.y, before.y, 0.01f);

    // A second line makes it taller.
    tip.body->text += "\n第二行";
    tip.panel->forceRebuild();
    EXPECT_GT(tip.panel->rect().h, after.h + 15);
}

TEST(UiLayoutTest, DisabledGroupLeavesChildrenWhereTheyAre) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* row = uitest::box(canvas->entity(), "Row", 0, 0, 600, 100);
    auto* group = row->addComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandWidth = false;
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
        hx::Entity* k = row->createChild("Cell");
        kids[i] = k->addComponent<RectTransform>();
        kids[i]->sizeDelta = {50, 50};
    }
    t.step();
    // Each cell starts 50 + 10 = 60 after the previous one.
    EXPECT_NEAR(kids[1]->rect().x, 60, 0.01f);
    EXPECT_NEAR(kids[2]->rect().x, 120, 0.01f);

    group->setEnabled(false);
    kids[0]->anchoredPosition.x += 300; // moved by the game while the group is off
    // With the group off, this step must not undo the move made by hand.
    t.step();
    EXPECT_NEAR(kids[0]->rect().x, 300, 0.01f);
    EXPECT_NEAR(kids[1]->rect().x, 60, 0.01f);
    group->setEnabled(true);
    // Switching the group back on is enough to lay the row out again; the first cell returns to
    // the left edge.
    t.step();
    EXPECT_NEAR(kids[0]->rect().x, 0, 0.01f);
}

TEST(UiLayoutTest, GroupAlignmentFlexibleSizesAndIgnoredChildren) {
    hxtest::TestEngine t;
    Canvas* canvas = uitest::screenCanvas();
    hx::Entity* col = uitest::box(canvas->entity(), "Col", 0, 0, 200, 400);
    auto* group = col->addComponent<VerticalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    // Makes a child whose wishes come from a LayoutElement. A flexible height of -1 is used for
    // children that should take no spare room.
    auto child = [&](float prefW, float prefH, float flexH) {
        hx::Entity* e = col->createChild("Item");
        auto* le = e->addComponent<LayoutElement>();
        le->preferredWidth = prefW;
        le->preferredHeight = prefH;
        le->flexibleHeight = flexH;
        return e->addComponent<RectTransform>();
    };
    RectTransform* a = child(100, 50, -1);
    RectTransform* b = child(80, 50, -1);
    RectTransform* ignored = child(10, 10, -1);
    // Left out of the group entirely: it adds nothing to the block's height, and its own position
    // stays as set below.
    ignored->getComponent<LayoutElement>()->ignoreLayout = true;
    ignored->anchoredPosition = {7, 7};
    // Called on one child, yet the parent group is laid out too, so b is in place as well.
    a->forceRebuild();
    // Centred block of 100 in 400: top at 400 - 150.
    EXPECT_NEAR(a->rect().yMax(), 250, 0.01f);
    // Centred across 200: (200 - 100) / 2 = 50 for a, and (200 - 80) / 2 = 60 for b.
    EXPECT_NEAR(a->rect().x, 50, 0.01f);
    EXPECT_NEAR(b->rect().w, 80, 0.01f);
    EXPECT_NEAR(b->rect().x, 60, 0.01f);
    EXPECT_EQ(ignored->anchoredPosition, (hx::Vec2{7, 7}));
    // A flexible child takes all the spare height.
    b->getComponent<LayoutElement>()->flexibleHeight = 1;
    a->forceRebuild();
    // 400 less the 50 of a leaves 350. The column is then full, so centring no longer moves a away
    // from the top.
    EXPECT_NEAR(b->rect().h, 350, 0.01f);
    EXPECT_NEAR(a->rect().yMax(), 400, 0.01f);
}

TEST(UiLayoutTest, GridFillsRowsAndFitsItsHeight) {
    hxtest::TestEngine t;
    Canvas* canvas = uitest::screenCanvas();
    // At 320 the grid is 10 short of the 330 that three columns need, so it falls back to two.
    hx::Entity* grid = uitest::box(canvas->entity(), "Cards", 0, 0, 320, 10);
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 140};
    g->spacing = {10, 20};
    g->padding = {5, 5, 5, 5};
    grid->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    RectTransform* cells[7];
    for (auto& c : cells) {
        c = grid->createChild("Card")->addComponent<RectTransform>();
    }
    grid->getComponent<RectTransform>()->forceRebuild();
    EXPECT_EQ(g->columns(7, 330), 3); // 5 + 3 x 100 + 2 x 10 + 5 fits exactly
    EXPECT_EQ(g->columns(7, 320), 2);
    UiRect r = grid->getComponent<RectTransform>()->rect();
    // Seven cards in two columns make four rows: 5 + 560 + 60 + 5 = 630.
    EXPECT_NEAR(r.h, 5 + 4 * 140 + 3 * 20 + 5, 0.01f);
    EXPECT_NEAR(cells[1]->rect().x, 5 + 110, 0.01f);
    // The third card opens the second row, one cell and one gap (140 + 20 = 160) below the first.
    EXPECT_NEAR(cells[2]->rect().yMax(), r.yMax() - 5 - 160, 0.01f);
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 3;
    grid->getComponent<RectTransform>()->forceRebuild();
    // A fixed count overrides the width: the third column starts at 225 and ends at 325, beyond
    // the 320 of the grid.
    EXPECT_NEAR(cells[2]->rect().x, 5 + 220, 0.01f);
    // Three columns need only three rows for seven cards: 5 + 420 + 40 + 5 = 470.
    EXPECT_NEAR(grid->getComponent<RectTransform>()->rect().h, 5 + 3 * 140 + 2 * 20 + 5, 0.01f);
}

} // namespace

// Lifting an object above the tutorial's cover and putting it back: a board piece's picture, a sorting
// group, and an interface element taken out of a grid.

#include "game/frontend/TeachGoC.h"

#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BoardTemplates.h"

#include <gtest/gtest.h>

namespace {

using hx::ui::RectTransform;
using hx::ui::UiRect;

// The comparison allows 0.01 of a unit, since a rectangle that changed its parent is computed anew
// in floating point and need not match to the last bit.
void ExpectSameRect(const UiRect& a, const UiRect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.w, b.w, 0.01f);
    EXPECT_NEAR(a.h, b.h, 0.01f);
}

TEST(TeachGoC, TheTeachLayerDrawsOverTheInterfaceLayer) {
    hxtest::TestEngine t;
    // Draw order is read from the ids here, the larger one being taken as drawn later. The other
    // cases check the layer by name alone, so this is the one place that ties the name to being on
    // top.
    EXPECT_GT(hx::SortingLayers::id("Teach"), hx::SortingLayers::id("UI"));
}

TEST(TeachGoC, PiecePictureGoesToTheTeachLayerWithAnOutlineAndBack) {
    hxtest::TestEngine t;
    hx::Entity* piece = hx::instantiate(*BoardTemplates::NormalPiece());
    // The marker has to come with the template, since the test adds none. Its ShowGo must be the
    // "Pic" child, because the renderer whose layer and material change sits there and not on the
    // piece itself.
    auto* marker = piece->getComponent<TeachGoC>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(piece->tag(), "Teach");
    ASSERT_EQ(marker->ShowGo.get(), piece->findChild("Pic"));
    auto* spr = marker->ShowGo->getComponent<hx::SpriteRenderer>();
    // The layer is set by hand before the lift, so the name expected after the return does not
    // depend on what the template holds.
    spr->sortingLayerName = "Units";
    hx::Entity* cover = hx::Entity::create("TeachDi");

    marker->InsTeachGo(cover);
    EXPECT_TRUE(marker->IsOnTeach);
    EXPECT_EQ(spr->sortingLayerName, "Teach");
    EXPECT_EQ(spr->material, hx::SpriteMaterial::Outline);
    EXPECT_EQ(marker->SortingName, "Units");
    EXPECT_EQ(piece->parent(), nullptr); // a sprite stays where it is
    marker->InsTeachGo(cover);           // a page that lists the piece twice
    // By the second call the renderer is already on "Teach". Saving the layer again would
    // overwrite "Units" with "Teach", and BackToParent would then leave the piece above the cover
    // for good.
    EXPECT_EQ(marker->SortingName, "Units");

    marker->BackToParent();
    EXPECT_FALSE(marker->IsOnTeach);
    EXPECT_EQ(spr->sortingLayerName, "Units");
    EXPECT_EQ(spr->material, hx::SpriteMaterial::Default);
}

TEST(TeachGoC, SortingGroupChangesLayerOnly) {
    hxtest::TestEngine t;
    hx::Entity* slot = hx::Entity::create("Slot");
    auto* group = slot->addComponent<hx::SortingGroup>();
    group->sortingLayerName = "Units";
    auto* marker = slot->addComponent<TeachGoC>();
    marker->ShowGo = slot;
    hx::Entity* cover = hx::Entity::create("TeachDi");
    marker->InsTeachGo(cover);
    // The same double lift as for a sprite, seen here through the return alone: had the second
    // call saved the current layer, the group would come back to "Teach" instead of "Units".
    marker->InsTeachGo(cover);
    EXPECT_EQ(group->sortingLayerName, "Teach");
    EXPECT_EQ(slot->parent(), nullptr);
    marker->BackToParent();
    EXPECT_EQ(group->sortingLayerName, "Units");
}

// A hand of three cards laid out by a grid, and the tutorial's container over the whole canvas.
struct Hand {
    hx::ui::GridLayoutGroup* grid;
    std::vector<hx::Entity*> cards;
    hx::Entity* teachDi;
};

// The container is a sibling of the hand under one canvas, so a card moved between them stays in
// the same canvas units. Three cells of 120 with two gaps of 20 take 400 of the hand's 600 units,
// which leaves room for all cards in one row.
Hand MakeHand() {
    hx::Entity* canvasObject = hx::Entity::create("Canvas");
    canvasObject->addComponent<RectTransform>();
    canvasObject->addComponent<hx::ui::Canvas>();
    hx::Entity* hand = canvasObject->createChild("Hand");
    auto* handRt = hand->addComponent<RectTransform>();
    handRt->anchoredPosition = {-200, -300};
    handRt->sizeDelta = {600, 160};
    auto* grid = hand->addComponent<hx::ui::GridLayoutGroup>();
    grid->cellSize = {120, 150};
    grid->spacing = {20, 0};
    Hand out{grid, {}, nullptr};
    for (int i = 0; i < 3; ++i) {
        hx::Entity* card = hand->createChild("Card" + std::to_string(i));
        card->addComponent<RectTransform>();
        card->addComponent<hx::ui::Image>();
        // The marker lifts the very entity it sits on, unlike the board piece, whose marker points
        // at a child.
        card->addComponent<TeachGoC>()->ShowGo = card;
        out.cards.push_back(card);
    }
    out.teachDi = canvasObject->createChild("TeachDi");
    out.teachDi->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    // The layout is forced here because the caller reads the cards' rectangles before it runs a
    // frame; without it they would not yet stand in their cells.
    handRt->forceRebuild();
    return out;
}

TEST(TeachGoC, InterfaceElementMovesIntoTheOverlayInPlaceAndGoesBackToItsSlot) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    Hand h = MakeHand();
    // The middle card is chosen so that a wrong return shows: put back at the front it would have
    // index 0, at the end index 2.
    hx::Entity* card = h.cards[1];
    hx::Entity* hand = card->parent();
    auto* marker = card->getComponent<TeachGoC>();
    const UiRect before = card->getComponent<RectTransform>()->rect();
    const UiRect lastBefore = h.cards[2]->getComponent<RectTransform>()->rect();

    marker->InsTeachGo(h.teachDi);
    EXPECT_TRUE(marker->IsOnTeach);
    EXPECT_EQ(card->parent(), h.teachDi);
    EXPECT_EQ(marker->PrentTransform.get(), hand);
    // Despite its name, childcount holds the card's index among its siblings: 1 for Card1, where
    // the hand had three children before the lift and has two after it.
    EXPECT_EQ(marker->childcount, 1);
    EXPECT_FALSE(h.grid->enabled());
    ExpectSameRect(card->getComponent<RectTransform>()->rect(), before);
    // The grid is off, so the card left behind keeps its place through a layout pass.
    t.step();
    ExpectSameRect(card->getComponent<RectTransform>()->rect(), before);
    // With the grid still on, Card2 would be laid out as the second of two cards and leave its
    // place.
    ExpectSameRect(h.cards[2]->getComponent<RectTransform>()->rect(), lastBefore);

    // Lifting again on the same page keeps the first remembered slot.
    marker->InsTeachGo(h.teachDi);
    // The card's parent is now the container. Remembering it afresh would store the container and
    // index 0, and BackToParent would have no way back to the hand.
    EXPECT_EQ(marker->PrentTransform.get(), hand);
    EXPECT_EQ(marker->childcount, 1);

    marker->BackToParent();
    EXPECT_FALSE(marker->IsOnTeach);
    EXPECT_EQ(card->parent(), hand);
    EXPECT_EQ(card->siblingIndex(), 1);
    EXPECT_TRUE(h.grid->enabled());
    t.step();
    // The grid is on again and places children by their order, so the card gets its old rectangle
    // only if both its index and the grid's state were restored.
    ExpectSameRect(card->getComponent<RectTransform>()->rect(), before);
}

// A map window is scaled up by the panel-size setting: its lifted button must show where and as large as
// it showed inside the window, and go back to exactly its own placement.
TEST(TeachGoC, AButtonOfAScaledWindowIsLiftedWhereItShows) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    hx::Entity* canvasObject = hx::Entity::create("Canvas");
    canvasObject->addComponent<RectTransform>();
    canvasObject->addComponent<hx::ui::Canvas>()->referenceResolution = {1920, 1080};
    hx::Entity* window = canvasObject->createChild("Window");
    auto* windowRt = window->addComponent<RectTransform>();
    windowRt->sizeDelta = {1200, 800};
    // At a scale of 1.3 the 200x80 button shows as 260x104, and its offset of 400, 300 shows as
    // 520, 390. A lift that copied only the local values would draw it too small and in the wrong
    // place.
    window->transform().setLocalScale({1.3f, 1.3f, 1});
    hx::Entity* button = window->createChild("Button");
    auto* rt = button->addComponent<RectTransform>();
    rt->anchoredPosition = {400, 300};
    rt->sizeDelta = {200, 80};
    auto* marker = button->addComponent<TeachGoC>();
    marker->ShowGo = button;
    hx::Entity* teachDi = canvasObject->createChild("TeachDi");
    teachDi->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    t.step();
    const auto before = rt->worldCorners();

    marker->InsTeachGo(teachDi);
    ASSERT_EQ(button->parent(), teachDi);
    const auto lifted = rt->worldCorners();
    // Corners 0 and 2 lie opposite each other, so matching both fixes the position and the size at
    // once.
    for (int i : {0, 2}) {
        EXPECT_NEAR(lifted[static_cast<std::size_t>(i)].x, before[static_cast<std::size_t>(i)].x, 0.5f);
        EXPECT_NEAR(lifted[static_cast<std::size_t>(i)].y, before[static_cast<std::size_t>(i)].y, 0.5f);
    }

    marker->BackToParent();
    EXPECT_EQ(button->parent(), window);
    // These comparisons are exact on purpose: the original placement has to be stored and put
    // back. Working it out again from the lifted one, through a division by 1.3, could leave a
    // small drift that grows with each page.
    EXPECT_EQ(rt->anchoredPosition.x, 400);
    EXPECT_EQ(rt->anchoredPosition.y, 300);
    EXPECT_EQ(rt->sizeDelta.x, 200);
    EXPECT_EQ(button->transform().localScale().x, 1);
}

} // namespace

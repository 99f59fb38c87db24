/*
 * Shows the run's deck as card faces in a paged grid that adapts to the screen. Create builds the
 * window with an empty list, and CardRefresh fills it from Globle's AllDeck, so it has to be
 * called again after the deck changes. Each refresh measures first: LayOut takes scale, columns
 * and rows from LayoutFor, sets up the grid and the pager's page size, and returns the scale the
 * new faces get.
 */
#include "game/map/BMDeckShowC.h"

#include "engine/core/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/map/CardPager.h"
#include "game/map/MapPanelKit.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "game/views/CardFace.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kW = 1800, kH = 980;
// The list ends at 96 + 770 = 866, ten units above the pager at kH - 104 = 876.
constexpr float kListX = 60, kListY = 96, kListH = 770;
constexpr float kGap = 24;
} // namespace

BMDeckShowC::PageLayout BMDeckShowC::LayoutFor(float pixelsPerUnit, hx::Vec2 area) {
    PageLayout l;
    if (pixelsPerUnit > 0) {
        // At 0.5 pixels per unit the scale is 10 / (10 * 0.5) = 2; at 1.25 it would be 0.8, which
        // is raised to 1, so faces never shrink. A scale factor of zero or less keeps 1 and avoids
        // the division.
        l.faceScale = std::max(1.0f, kReadablePixels / (kFaceSmallestText * pixelsPerUnit));
    }
    const float w = CardFace::kWidth * l.faceScale, h = CardFace::kHeight * l.faceScale;
    // n faces need only n - 1 gaps, so one gap is added to the area before dividing. If a scaled
    // face were 300 wide, 1680 units would give 1704 / 324, rounded down to 5. At least one column
    // and one row remain even when a face is larger than the area.
    l.columns = std::max(1, static_cast<int>(std::floor((area.x + kGap) / (w + kGap))));
    l.rows = std::max(1, static_cast<int>(std::floor((area.y + kGap) / (h + kGap))));
    return l;
}

float BMDeckShowC::LayOut() {
    auto* grid = List ? List->getComponent<hx::ui::GridLayoutGroup>() : nullptr;
    const auto* rt = List ? List->getComponent<hx::ui::RectTransform>() : nullptr;
    const hx::ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
    // Without a grid or canvas there is nothing to measure: grid and page size stay as they are
    // and faces are drawn unscaled.
    if (!grid || !canvas) {
        return 1;
    }
    const PageLayout l = LayoutFor(canvas->scaleFactor(), rt->sizeDelta);
    // Faces keep their own size in the grid's cells and are drawn scaled about their centre: the gaps
    // and the top padding make room for the scaled faces.
    const float growW = CardFace::kWidth * (l.faceScale - 1), growH = CardFace::kHeight * (l.faceScale - 1);
    grid->cellSize = {CardFace::kWidth, CardFace::kHeight};
    // At scale 1.5 a face sticks out of its cell by a quarter of its width on each side. Two
    // neighbours together use up growW, which leaves kGap visible between them.
    grid->spacing = {kGap + growW, kGap + growH};
    // The rows stand in the middle of the list's height.
    const float rowsHigh =
        static_cast<float>(l.rows) * CardFace::kHeight * l.faceScale + static_cast<float>(l.rows - 1) * kGap;
    // The first half makes room for the top row's overhang, the second centres the rows. The
    // maximum stops a single row taller than the list from pulling the padding down.
    grid->padding.top = growH / 2 + std::max(0.0f, rt->sizeDelta.y - rowsHigh) / 2;
    grid->constraintCount = l.columns;
    if (Pager) {
        Pager->PerPage = l.columns * l.rows;
    }
    return l.faceScale;
}

void BMDeckShowC::CardRefresh() {
    if (List) {
        // Counts down so that removing a child can't shift the ones still to be visited. The test
        // comes before the decrement, so an empty list never uses a wrapped index.
        for (std::size_t i = List->childCount(); i-- > 0;) {
            hx::destroy(List->child(i));
        }
    }
    const Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    if (Title) {
        Title->text = "卡组（" + std::to_string(g->AllDeck.size()) + "）";
    }
    // Needed before the faces are made, which take its scale, and before First, which relies on
    // the new page size.
    const float scale = LayOut();
    if (List) {
        for (const CardDateBase::Card& card : g->AllDeck) {
            CardC* face = CardC::Create(List.get());
            face->InsCard(card);
            face->getComponent<CardEvents>()->InsCardEvents(0);
            face->transform().setLocalScale({scale, scale, 1});
        }
    }
    if (Pager) {
        Pager->First();
    }
}

// Only hides the window; the faces remain until the next CardRefresh replaces them.
void BMDeckShowC::ColseDeckShow() {
    entity()->setActive(false);
}

BMDeckShowC* BMDeckShowC::Create(hx::Entity& parent) {
    hx::ui::Text* title = nullptr;
    hx::Entity* win = MapPanelKit::Window(parent, "BMDeckShowC", kW, kH, 40, &title);
    auto* view = win->addComponent<BMDeckShowC>();
    view->Title = title;
    // Cell size, gaps and column count are starting values that LayOut replaces once the list has
    // a canvas.
    hx::Entity* list = MapPanelKit::CardGrid(*win, "List", kListX, kListY, kW - 2 * kListX, kListH,
                                             {CardFace::kWidth, CardFace::kHeight}, {kGap, kGap}, 6);
    view->List = list;
    view->Pager = CardPager::Create(*win, *list, 12, kListX, kH - 104, kW - 2 * kListX);
    const hx::Handle<BMDeckShowC> self(view);
    hx::ui::Button* close = MapPanelKit::Button(*win, "Close", kW - 230, 26, 180, 56, "关闭", 26, [self] {
        if (self) {
            self->ColseDeckShow();
        }
    });
    MapPanelKit::Enlarges(*win, close);
    return view;
}

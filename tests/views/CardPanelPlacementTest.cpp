// The info panel beside a card face stays inside the view: on the face's right, or on its left when the
// right side has no room, slid up when the face sits low; on a world canvas and on a screen canvas.

#include "ViewsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/views/CardC.h"
#include "game/views/StateShowC.h"

#include <array>
#include <string>

namespace {

struct PlacementCase {
    std::string name;
    float x, y; // world canvas: the face's world position; screen canvas: its pixel position
    bool screenCanvas;
    bool onTheRight;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class CardPanelPlacement : public ViewsFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CardPanelPlacement, PanelStaysInsideTheView) {
    const PlacementCase& c = GetParam();
    CardC* face = nullptr;
    float left = -9.6f, bottom = -5.4f, right = 9.6f, top = 5.4f; // the camera's view at 1280x720
    if (c.screenCanvas) {
        hx::Entity* root = hx::Entity::create("Screen");
        root->addComponent<hx::ui::RectTransform>();
        auto* canvas = root->addComponent<hx::ui::Canvas>();
        canvas->referenceResolution = {1920, 1080};
        face = CardC::Create(root);
        auto* rt = face->getComponent<hx::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {c.x, c.y};
        left = 0, bottom = 0, right = 1280, top = 720;
    } else {
        face = CardC::Create();
        face->transform().setPosition({c.x, c.y, 0});
    }
    CardDateBase::Card card = copy(16);
    card.Fix = 190; // a fused passive adds a row: a panel taller than the face
    face->InsCard(card);
    t.step();
    face->ShowState();
    t.step();
    ASSERT_TRUE(face->StateShowC && face->StateShowC->entity()->activeSelf());
    const auto* panel = face->StateShowC->getComponent<hx::ui::RectTransform>();
    const auto* cardRect = face->getComponent<hx::ui::RectTransform>();
    const std::array<hx::Vec3, 4> p = panel->worldCorners();
    const std::array<hx::Vec3, 4> f = cardRect->worldCorners();
    const float slack = (right - left) * 0.002f;
    SCOPED_TRACE("panel " + std::to_string(p[0].y) + ".." + std::to_string(p[2].y) + ", face " +
                 std::to_string(f[0].y) + ".." + std::to_string(f[2].y));
    EXPECT_GE(p[0].x, left - slack);
    EXPECT_LE(p[2].x, right + slack);
    EXPECT_GE(p[0].y, bottom - slack);
    EXPECT_LE(p[2].y, top + slack);
    if (c.onTheRight) {
        EXPECT_GE(p[0].x, f[2].x) << "the panel starts right of the face";
    } else {
        EXPECT_LE(p[2].x, f[0].x) << "the panel ends left of the face";
    }
    Capture("card-panel-" + c.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Views, CardPanelPlacement,
                         ::testing::Values(PlacementCase{"WorldMiddle", -2, 1, false, true},
                                           PlacementCase{"WorldRightEdge", 7.5f, 1, false, false},
                                           PlacementCase{"WorldLowOnTheLeft", -6, -4.2f, false, true},
                                           PlacementCase{"ScreenMiddle", 300, 500, true, true},
                                           PlacementCase{"ScreenRightColumn", 1650, 500, true, false},
                                           PlacementCase{"ScreenBottomRight", 1650, 60, true, false}),
                         [](const ::testing::TestParamInfo<PlacementCase>& i) { return i.param.name; });

} // namespace

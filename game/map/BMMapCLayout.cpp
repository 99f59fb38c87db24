// The mini map window's layout, 1500 x 900: the region's cells on the left (about 640 x 470 canvas
// units at scale 1.25), the friendship list on the right, a close button. A mini cell is 44 x 38 units:
// its background, its icon, and its outline, which pulses on the hero's cell.

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/map/BMMapC.h"
#include "game/map/LMapGrid.h"
#include "game/map/MapPanelKit.h"
#include "game/views/ViewBuild.h"

namespace {

using hx::ui::TextAnchor;
constexpr float kW = 1500, kH = 900;
constexpr int kFriendRows = 9;
// Neighbouring half columns stand 31.75 units apart and a column's cells 36: a flat-topped cell of
// 42 x 36 fills its place (a little more closes the seams).
constexpr float kCellW = 44, kCellH = 38;

std::shared_ptr<const hx::AnimatorController> Pulse() {
    static const std::shared_ptr<const hx::AnimatorController> controller = [] {
        auto ctl = std::make_shared<hx::AnimatorController>();
        ctl->name = "LMapGrid";
        ctl->defaultState = "Pulse";
        // The hero's cell breathes: its white outline swells past the cell's edge and fades a little.
        hx::AnimationClip pulse("Pulse", 1.0f, true);
        pulse.addAlpha("Choice", 0, 1);
        pulse.addAlpha("Choice", 0.5f, 0.6f);
        pulse.addAlpha("Choice", 1.0f, 1);
        pulse.addScale("Choice", 0, {1, 1, 1});
        pulse.addScale("Choice", 0.5f, {1.22f, 1.22f, 1});
        pulse.addScale("Choice", 1.0f, {1, 1, 1});
        ctl->clips.push_back(pulse);
        return std::shared_ptr<const hx::AnimatorController>(std::move(ctl));
    }();
    return controller;
}

hx::ui::Image* Layer(hx::Entity& root, const char* name, float w, float h, bool pointer) {
    hx::Entity* e = root.createChild(name);
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    rt->sizeDelta = {w, h};
    auto* img = e->addComponent<hx::ui::Image>();
    img->raycastTarget = pointer;
    img->preserveAspect = true;
    return img;
}

std::shared_ptr<hx::Template> CellTemplate() {
    auto tpl = hx::Template::create("LMapGrid");
    hx::Entity& root = tpl->root();
    auto* rt = root.addComponent<hx::ui::RectTransform>();
    rt->sizeDelta = {kCellW, kCellH};
    // A clear picture over the whole cell takes the pointer for the tooltip.
    root.addComponent<hx::ui::Image>()->color = {0, 0, 0, 0};
    auto* cell = root.addComponent<LMapGrid>();
    cell->MapDi = Layer(root, "MapDi", kCellW, kCellH, false);
    cell->MapIcon = Layer(root, "MapIcon", 28, 28, false);
    hx::ui::Image* choice = Layer(root, "Choice", kCellW + 4, kCellH + 4, false);
    choice->entity()->setActive(false);
    cell->Choice = choice;
    auto* animator = root.addComponent<hx::Animator>();
    animator->setController(Pulse());
    animator->setEnabled(false);
    return tpl;
}

} // namespace

BMMapC* BMMapC::Create(hx::Entity& parent) {
    hx::ui::Text* title = nullptr;
    hx::Entity* win = MapPanelKit::Window(parent, "BMMapC", kW, kH, 30, &title);
    title->text = "地图";
    auto* mini = win->addComponent<BMMapC>();
    mini->Grid = CellTemplate();

    hx::Entity* frame = ViewBuild::Child(*win, "MapFrame", 40, 100, 940, 760);
    auto* backdrop = frame->addComponent<hx::ui::Image>();
    backdrop->color = {0.05f, 0.08f, 0.12f, 0.85f};
    backdrop->raycastTarget = false;
    hx::Entity* di = frame->createChild("GridsDi");
    auto* drt = di->addComponent<hx::ui::RectTransform>();
    drt->sizeDelta = {0, 0};
    di->transform().setLocalScale({1.25f, 1.25f, 1});
    mini->GridsDi = di;

    ViewBuild::Label(*win, "FriendsTitle", 1020, 100, 440, 48, 30, MapPanelKit::kTitle,
                     TextAnchor::MiddleLeft)
        ->text = "各国关系";
    for (int i = 0; i < kFriendRows; ++i) {
        hx::Entity* row = ViewBuild::Child(*win, "Friend" + std::to_string(i), 1020,
                                           160 + 70 * static_cast<float>(i), 440, 60);
        ViewBuild::Picture(*row, "Image", "AB/bigmap.tu:cell_ring.png", 0, 6, 48, 48);
        hx::ui::Text* text =
            ViewBuild::Label(*row, "Text", 64, 0, 376, 60, 28, MapPanelKit::kBody, TextAnchor::MiddleLeft);
        text->richText = true;
        row->setActive(false);
        mini->Friends.push_back(row);
    }

    const hx::Handle<BMMapC> self(mini);
    hx::ui::Button* close = MapPanelKit::Button(*win, "Close", kW - 230, 26, 180, 56, "关闭", 26, [self] {
        if (self) {
            self->ColseMap();
        }
    });
    MapPanelKit::Enlarges(*win, close);
    return mini;
}

/*
 * Builds the map scene's overlay objects in code and hands their parts to the components that
 * drive them. The small helpers at the top make canvases, boxes, pictures and labels, and the
 * Place methods combine them, each on a root canvas of its own except the slide, which hangs from
 * the camera. Sort orders decide what covers what: the hero panel has 5, the starvation effect 15
 * and the act banner 20. Pieces shown only on demand start inactive, and their owners switch them
 * on later through the stored pointers.
 */
#include "game/map/MapHud.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/TeachC.h"
#include "game/frontend/TeachGoC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroStatsShow.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/FoodDamageC.h"
#include "game/map/GotoNextActC.h"
#include "game/map/MapPanels.h"

#include <array>
#include <string>

namespace {

using namespace hx::ui;

constexpr const char* kUi = "AB/ui.tu:";
constexpr const char* kMap = "AB/bigmap.tu:";

std::string Ui(const char* object) {
    return std::string(kUi) + object;
}
std::string Map(const char* object) {
    return std::string(kMap) + object;
}

hx::Entity* ScreenCanvas(const char* name, int order) {
    hx::Entity* e = hx::Entity::create(name);
    e->addComponent<RectTransform>();
    auto* canvas = e->addComponent<Canvas>();
    // The sizes and offsets passed to Box in these canvases are in units of this 1920 x 1080
    // reference, not in screen pixels.
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 1;
    canvas->sortOrder = order;
    return e;
}

// A box under `parent` anchored at `anchor` (0..1 of the parent), its pivot there too.
RectTransform* Box(hx::Entity& parent, const char* name, hx::Vec2 anchor, hx::Vec2 at, hx::Vec2 size) {
    hx::Entity* e = parent.createChild(name);
    auto* rt = e->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    // As anchor and pivot match, `at` is the offset from that same point of the parent: anchor {1,
    // 0} with {-24, 24} puts the box's lower right corner 24 in from the right and 24 up.
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
}

Image* Picture(hx::Entity& e, const std::string& sprite, bool hits = false) {
    auto* image = e.addComponent<Image>();
    image->spriteName = sprite;
    image->raycastTarget = hits;
    return image;
}

Text* Label(hx::Entity& e, int size, TextAnchor align, hx::Color colour) {
    auto* text = e.addComponent<Text>();
    text->fontSize = size;
    text->alignment = align;
    text->color = colour;
    text->raycastTarget = false;
    return text;
}

// One stat of the hero panel: its medallion and its number, the panel object holding both.
void Stat(hx::Entity& panel, const char* name, const char* icon, float y, hx::Handle<hx::Entity>& box,
          hx::Handle<hx::Entity>& number) {
    RectTransform* row = Box(panel, name, {0, 1}, {196, y}, {190, 48});
    Picture(*Box(*row->entity(), "Icon", {0, 0.5f}, {0, 0}, {44, 44})->entity(), Ui(icon));
    hx::Entity* text = Box(*row->entity(), "Text", {0, 0.5f}, {54, 0}, {136, 44})->entity();
    Label(*text, 30, TextAnchor::MiddleLeft, hx::Color::white());
    // The two handles are references into HeroC, so this is where the panel's rows become
    // reachable from it.
    box = row->entity();
    number = text;
}

std::shared_ptr<const hx::AnimatorController> Clips(const char* object) {
    return hx::AnimatorController::load(Map(object));
}

} // namespace

HeroC* MapHud::PlaceHeroPanel() {
    hx::Entity* canvas = ScreenCanvas("HeroPanel", 5);
    // Under the top bar (80 units).
    RectTransform* panel = Box(*canvas, "Panel", {0, 1}, {16, -96}, {400, 220});
    Picture(*panel->entity(), Ui("skin/panel.png"))->type = ImageType::Sliced;
    auto* hero = panel->entity()->addComponent<HeroC>();

    RectTransform* frame = Box(*panel->entity(), "Tu", {0, 1}, {16, -16}, {170, 170});
    // The portrait frame is the one part of this panel that takes pointer hits; the background,
    // glow, medallions and numbers are made with raycasts off.
    Picture(*frame->entity(), "", true);
    frame->entity()->addComponent<HeroStatsShow>()->HeroC = hero;
    TeachGoC::Mark(*frame->entity(), {{6, 0}});
    hero->Tu = frame->entity();
    hx::Entity* glow = Box(*frame->entity(), "ChoiceThis", {0.5f, 0.5f}, {0, 0}, {186, 186})->entity();
    Picture(*glow, Ui("skin/button_hover.png"))->color = {1, 0.9f, 0.5f, 0.45f};
    glow->setActive(false);
    hero->ChoiceThis = glow;

    // The rows are 48 high and 50 apart, from -18 down to -216, which just fits the panel's height
    // of 220. They start at x 196, ten units right of the frame, which ends at 186.
    Stat(*panel->entity(), "Health", "icon/stat_health.png", -18, hero->Health, hero->HealthText);
    Stat(*panel->entity(), "Attack", "icon/stat_attack.png", -68, hero->Attack, hero->AttackText);
    Stat(*panel->entity(), "Magic", "icon/stat_magic.png", -118, hero->Magic, hero->MagicText);
    Stat(*panel->entity(), "Sheild", "icon/stat_shield.png", -168, hero->Sheild, hero->SheildText);
    return hero;
}

void MapHud::PlaceWindowButtons(BMEventC& events) {
    // Under the map's windows: a window opened while the others are minimised (the hero's stats) keeps its
    // own buttons in that corner.
    hx::Entity* canvas = ScreenCanvas("WindowButtons", MapPanels::kCanvasOrder - 1);
    RectTransform* button = Box(*canvas, "ToBigButton", {1, 0}, {-24, 24}, {200, 70});
    Picture(*button->entity(), Ui("skin/button_normal.png"), true)->type = ImageType::Sliced;
    auto* click = button->entity()->addComponent<Button>();
    // The listener keeps a Handle and tests it on each press, so a press after the component is
    // gone does nothing.
    hx::Handle<BMEventC> switcher = &events;
    click->onClick.addListener([switcher] {
        if (switcher) {
            switcher->ToBig();
        }
    });
    RectTransform* caption = Box(*button->entity(), "Text", {0.5f, 0.5f}, {0, 0}, {200, 70});
    Label(*caption->entity(), 28, TextAnchor::MiddleCenter, {1, 0.98f, 0.94f, 1})->text = "展开窗口";
    button->entity()->setActive(false);
    TeachGoC::Mark(*button->entity(), {{1, 0}});
    events.ToBigButton = button->entity();

    hx::Entity* teach = ScreenCanvas("Teach", TeachC::kCanvasOrder);
    teach->setTag("Teach");
    TeachC::Attach(*teach);
    teach->setActive(false);
    // MapGridC::IsCanClick hides the overlay through this pointer when it accepts a guided press
    // on a cell.
    events.Teach = teach;
}

GotoNextActC* MapHud::PlaceActBanner() {
    hx::Entity* canvas = ScreenCanvas("GotoNextAct", 20);
    // In the band the region slide leaves free above its grid of regions, under the top bar (80 units).
    RectTransform* banner = Box(*canvas, "Banner", {0.5f, 0.5f}, {0, 365}, {760, 190});
    Picture(*banner->entity(), Map("act_banner.png"));
    RectTransform* title = Box(*banner->entity(), "Title", {0.5f, 0.5f}, {0, 0}, {560, 110});
    Label(*title->entity(), 68, TextAnchor::MiddleCenter, {1, 0.9f, 0.66f, 1});
    auto* animator = canvas->addComponent<hx::Animator>();
    animator->setController(Clips("anim/act_banner.json"));
    auto* act = canvas->addComponent<GotoNextActC>();
    act->Animator = animator;
    act->UpAni = "up";
    act->StartAni = "start";
    act->Title = title->entity()->getComponent<Text>();
    canvas->setActive(false);
    return act;
}

hx::Entity* MapHud::PlaceFoodDamage() {
    hx::Entity* canvas = ScreenCanvas("FoodDamage", 15);
    hx::Entity* vignette = canvas->createChild("Vignette");
    // Stretched with no margins, the picture covers the whole canvas whatever the screen's shape.
    vignette->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    Picture(*vignette, Map("hunger.png"));
    auto* animator = canvas->addComponent<hx::Animator>();
    animator->setController(Clips("anim/food_damage.json"));
    auto* effect = canvas->addComponent<FoodDamageC>();
    effect->Animator = animator;
    effect->FoodDamageAni = "hunger";
    effect->eff = Map("hunger.wav");
    canvas->setActive(false);
    return canvas;
}

void MapHud::PlaceSlide(BMapC& map, hx::Entity& camera) {
    hx::Entity* slide = camera.createChild("GoNext");
    slide->transform().setLocalPosition({0, 0, 2});
    slide->addComponent<hx::SortingGroup>()->sortingLayerName = "Teach";
    auto* animator = slide->addComponent<hx::Animator>();
    animator->setController(Clips("anim/region_slide.json"));
    // The pictures are 640 x 360 at 100 to the unit; 2.45 units fill the view two units ahead.
    constexpr float kScale = 2.45f / 6.4f;
    // Emptied first because the loop appends: placing the slide again would otherwise leave
    // earlier renderers at the front and shift the indexes.
    map.GoNextSpr.clear();
    for (const char* name : {"Old", "Right", "Left", "Down", "Up"}) {
        hx::Entity* e = slide->createChild(name);
        // A 640 px picture is 6.4 units wide, so the factor of about 0.383 makes it 2.45 wide and
        // about 1.38 high.
        e->transform().setLocalScale({kScale, kScale, 1});
        auto* spr = e->addComponent<hx::SpriteRenderer>();
        spr->sortingLayerName = "Teach";
        // Only "Old" starts with an O, so it gets order 0 and the four direction pictures are
        // drawn over it.
        spr->sortingOrder = name[0] == 'O' ? 0 : 1;
        e->setActive(false);
        map.GoNextSpr.push_back(spr);
    }
    // The clips follow the order of the pictures but have no entry for "Old", so clip 0,
    // slide_right, belongs to picture 1. Changing either order means changing the other.
    map.GoNextAni = {"slide_right", "slide_left", "slide_down", "slide_up"};
}

// Returns a template, not an object in the scene. The glow is a child of the root, so its tilt and
// its offset of -0.6 in z stay relative to wherever a copy is placed.
std::shared_ptr<hx::Template> MapHud::LevelUpEffect() {
    auto tpl = hx::Template::create("LevelUp");
    hx::Entity& root = tpl->root();
    root.addComponent<hx::SortingGroup>()->sortingLayerName = "Units";
    hx::Entity* glow = root.createChild("Glow");
    glow->transform().setLocalEulerAngles({-45, 0, 0});
    glow->transform().setLocalPosition({0, 0, -0.6f});
    auto* spr = glow->addComponent<hx::SpriteRenderer>();
    spr->spriteName = "AB/bmhero.wenjian:levelup.png";
    spr->sortingLayerName = "Units";
    spr->sortingOrder = 10;
    return tpl;
}

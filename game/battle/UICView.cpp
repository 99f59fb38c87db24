#include "game/battle/UICView.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/FightInfoC.h"
#include "game/battle/FightMapC.h"
#include "game/battle/UIC.h"
#include "game/map/TopC.h"
#include "game/views/ButtonShowC.h"
#include "game/views/CardC.h"
#include "game/views/ViewBuild.h"

#include <string>

namespace {

using hx::ui::TextAnchor;
using ViewBuild::Label;
using ViewBuild::Picture;

constexpr const char* kUi = "AB/ui.tu:";
constexpr hx::Color kCream{1, 0.98f, 0.94f, 1};
constexpr std::array<const char*, 6> kMana = {"icon/mana_light.png", "icon/mana_wind.png",
                                              "icon/mana_water.png", "icon/mana_fire.png",
                                              "icon/mana_earth.png", "icon/mana_dark.png"};

std::string Ui(const char* name) {
    return std::string(kUi) + name;
}

// A child anchored at the canvas's top left.
hx::Entity* TopLeft(hx::Entity& parent, const std::string& name, float x, float y, float w, float h) {
    return ViewBuild::Child(parent, name, x, y, w, h);
}

hx::Entity* Framed(hx::Entity& parent, const char* name, float x, float y, float w, float h) {
    hx::Entity* e = TopLeft(parent, name, x, y, w, h);
    auto* skin = e->addComponent<hx::ui::Image>();
    skin->spriteName = Ui("skin/panel.png");
    skin->type = hx::ui::ImageType::Sliced;
    return e;
}

// The pile list window: a frame over the whole field, its faces in a scrolled grid.
void BuildPileList(UIC& ui, hx::Entity& root) {
    using namespace hx::ui;
    hx::Entity* frame = Framed(root, "FrameDi", 180, 80, 1560, 900);
    Label(*frame, "Title", 0, 24, 1560, 56, 40, ViewBuild::kGold, TextAnchor::MiddleCenter)->text = "牌堆";
    hx::Entity* viewport = TopLeft(*frame, "Viewport", 60, 100, 1440, 760);
    viewport->addComponent<Image>()->color = {0, 0, 0, 0.25f};
    viewport->addComponent<RectMask2D>();
    hx::Entity* content = viewport->createChild("List");
    auto* crt = content->addComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    auto* grid = content->addComponent<GridLayoutGroup>();
    // Faces at 0.8 of their size in cells of their full size drawn closer together.
    grid->cellSize = {256, 360};
    grid->spacing = {-36, -56};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 6; // six faces of 0.8 fill the list's width; a seventh would be cut
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding = {0, 0, -30, 0};
    content->addComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto* scroll = viewport->addComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = viewport->getComponent<RectTransform>();
    scroll->horizontal = false;
    hx::Entity* close = TopLeft(*frame, "Close", 1480, 16, 64, 64);
    auto* img = close->addComponent<Image>();
    img->spriteName = Ui("battle/close.png");
    auto* button = close->addComponent<Button>();
    button->targetGraphic = img;
    const hx::Handle<UIC> owner(&ui);
    button->onClick.addListener([owner] {
        if (owner) {
            owner->ButtonHideDeck();
        }
    });
    frame->setActive(false);
    ui.FrameDi = frame;
    ui.List = content;
    // The list's faces are made at their full canvas size and drawn at UIC::kListFaceScale of it.
    ui.Card = CardC::Template();
}

// The streak badges stand in a row under the top bar, between the hero's numbers and the enemy-queue
// badge at the top centre; their record tag rises above them into the strip left free under the bar.
// They are drawn at 0.85 of their pictures' size to fit that space; the clear badge's speech stands
// under it, over the gap above the enemy slots.
constexpr float kBadgeScale = 0.85f;
constexpr float kBadgeTop = TopC::kBarHeight + 20;
constexpr float kBadgeW = 200 * kBadgeScale;
constexpr float kBadgeH = 84 * kBadgeScale;

// One streak badge: its picture, number, record marker and (the clear badge) speech.
hx::Entity* Badge(hx::Entity& root, const char* name, float x, bool textC, bool talk) {
    constexpr float k = kBadgeScale;
    hx::Entity* badge = TopLeft(root, name, x, kBadgeTop, kBadgeW, kBadgeH);
    Picture(*badge, "Di", "", 0, 0, kBadgeW, kBadgeH);
    const float numberX = 84 * k;
    const float numberW = 112 * k;
    const int numberSize = 44;
    if (textC) {
        // A warm rim of the number right behind it, for the damage badge's weight: the same box and a
        // slightly larger size, so that it reads as a glow and never as a second number.
        hx::ui::Text* glow = Label(*badge, "TextC", numberX, 0, numberW, kBadgeH, numberSize + 4,
                                   {1, 0.45f, 0.2f, 0.5f}, TextAnchor::MiddleCenter);
        glow->text = "0";
    }
    hx::ui::Text* number =
        Label(*badge, "Text", numberX, 0, numberW, kBadgeH, numberSize, kCream, TextAnchor::MiddleCenter);
    number->text = "0";
    Picture(*badge, "New", "", 120 * k, -18, 80 * k, 36 * k);
    if (talk) {
        Picture(*badge, "Talk", "", 0, kBadgeH + 2, 150 * k, 84 * k)->preserveAspect = true;
    }
    auto* animator = badge->addComponent<hx::Animator>();
    animator->setController(hx::AnimatorController::load(UICView::kBadgeController));
    badge->setActive(false);
    return badge;
}

void BuildBadges(UIC& ui, hx::Entity& root) {
    constexpr float left = 390; // right of the hero's health and shield numbers
    constexpr float step = kBadgeW + 10;
    ui.SkillCountGo = Badge(root, "SkillCountGo", left, false, false);
    ui.DamageCountGo = Badge(root, "DamageCountGo", left + step, true, false);
    ui.ClearCountGo = Badge(root, "ClearCountGo", left + 2 * step, false, true);
    const std::array<std::string, 4> states = {"CountStart", "CountRun", "CountHide", "CountNew"};
    ui.SkillCountAni = states;
    ui.DamageCountAni = states;
    ui.ClearCountAni = states;
}

// A row of an info panel: the colour's icon and its numbers.
hx::ui::Text* Number(hx::Entity& row, const std::string& name, float x) {
    hx::ui::Text* t = Label(row, name, x, 0, 90, 48, 30, kCream, TextAnchor::MiddleCenter);
    t->text = "0";
    return t;
}

// A button on the field below the board (a world picture with a collider) whose panel is `panel`.
template <class T> T* FieldButton(const char* name, hx::Vec3 at, const char* picture, int hint) {
    hx::Entity* e = hx::Entity::create(name);
    e->transform().setPosition(at);
    e->transform().setLocalScale({0.62f, 0.62f, 1});
    auto* spr = e->addComponent<hx::SpriteRenderer>();
    spr->spriteName = Ui(picture);
    spr->sortingLayerName = "UI";
    spr->sortingOrder = 10;
    e->addComponent<hx::BoxCollider>()->size = {1.6f, 1.6f};
    hx::Entity* glow = e->createChild("di");
    auto* g = glow->addComponent<hx::SpriteRenderer>();
    g->spriteName = Ui("battle/pile_glow.png");
    g->sortingLayerName = "UI";
    g->sortingOrder = 9;
    glow->setActive(false);
    T* button = e->addComponent<T>();
    button->di = glow;
    e->addComponent<ButtonShowC>()->Type = hint;
    return button;
}

void BuildFightInfo(hx::Entity& root) {
    FightInfoC* info = FieldButton<FightInfoC>("FightInfoC", {3.3f, -3.55f, 0}, "battle/fight_info.png",
                                               ButtonShowC::kFightInfo);
    hx::Entity* panel = Framed(root, "FightInfo", 1180, 400, 480, 420);
    Label(*panel, "Title", 0, 16, 480, 44, 30, ViewBuild::kGold, TextAnchor::MiddleCenter)->text = "本场战斗";
    hx::Entity* head = TopLeft(*panel, "Head", 40, 64, 400, 40);
    const char* heads[] = {"消除", "连击", "变色"};
    for (int k = 0; k < 3; ++k) {
        Label(*head, heads[k], 100 + static_cast<float>(k) * 100, 0, 90, 40, 24, ViewBuild::kParchment,
              TextAnchor::MiddleCenter)
            ->text = heads[k];
    }
    for (std::size_t c = 0; c < kMana.size(); ++c) {
        hx::Entity* row =
            TopLeft(*panel, "Row" + std::to_string(c), 40, 108 + static_cast<float>(c) * 48, 400, 48);
        Picture(*row, "Icon", Ui(kMana[c]), 24, 4, 40, 40);
        info->AllClear.emplace_back(Number(*row, "AllClear", 100));
        info->ActClear.emplace_back(Number(*row, "ActClear", 200));
        info->AddNumber.emplace_back(Number(*row, "AddNumber", 300));
    }
    panel->setActive(false);
    info->BlackDi = panel;

    FightMapC* map = FieldButton<FightMapC>("FightMapC", {4.5f, -3.55f, 0}, "battle/fight_map.png",
                                            ButtonShowC::kFightMap);
    hx::Entity* census = Framed(root, "FightMap", 1300, 330, 480, 490);
    Label(*census, "Title", 0, 16, 480, 44, 30, ViewBuild::kGold, TextAnchor::MiddleCenter)->text =
        "棋盘统计";
    const std::array<std::string, 10> icons = {Ui(kMana[0]),
                                               Ui(kMana[1]),
                                               Ui(kMana[2]),
                                               Ui(kMana[3]),
                                               Ui(kMana[4]),
                                               Ui(kMana[5]),
                                               "AB/chess.wenjian:piece_poison.png",
                                               "AB/chess.wenjian:piece_hurt.png",
                                               "AB/chess.wenjian:frozen.png",
                                               "AB/chess.wenjian:piece_sword.png"};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const float x = i < 5 ? 40 : 250;
        const float y = 80 + static_cast<float>(i % 5) * 76;
        hx::Entity* row = TopLeft(*census, "Row" + std::to_string(i), x, y, 200, 64);
        Picture(*row, "Icon", icons[i], 0, 4, 56, 56);
        map->texts[i] = Number(*row, "Text", 80);
    }
    census->setActive(false);
    map->BlackDi = census;
}

} // namespace

UIC* UICView::Build() {
    using namespace hx::ui;
    hx::Entity* e = hx::Entity::create("UIC");
    e->addComponent<RectTransform>();
    auto* canvas = e->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortOrder = 10;
    hx::Entity* black = e->createChild("BlackDi");
    black->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    auto* shade = black->addComponent<Image>();
    shade->color = {0, 0, 0, 0.62f};
    // The overlay dims the field behind an aiming skill; the click that picks the target goes through it.
    shade->raycastTarget = false;
    black->setActive(false);
    auto* ui = e->addComponent<UIC>();
    ui->BlackDi = black;
    BuildPileList(*ui, *e);
    BuildBadges(*ui, *e);
    BuildFightInfo(*e);
    return ui;
}

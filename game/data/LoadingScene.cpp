#include "game/data/LoadingScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Archives.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/Globle.h"
#include "game/data/LoadAllAB.h"

namespace {

using hx::ui::RectTransform;

constexpr const char* kUiArchive = "AB/ui.tu";

// Bar and status line sit under the title's gold rule, centred, in reference pixels.
constexpr float kBarWidth = 960;
constexpr float kBarHeight = 26;
constexpr float kBarY = 96;
constexpr float kTalkY = 146;

void placeCamera() {
    hx::Entity* cam = hx::Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<hx::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.4f;
    camera->clearColor = {0.07f, 0.06f, 0.09f, 1};
}

// A rectangle centred horizontally at height y above the bottom of its parent.
RectTransform* bottomCentred(hx::Entity* e, float y, float w, float h) {
    auto* rt = e->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, y};
    rt->sizeDelta = {w, h};
    return rt;
}

hx::ui::Scrollbar* placeBar(hx::Entity* canvas) {
    hx::Entity* bar = canvas->createChild("Scrollbar");
    bottomCentred(bar, kBarY, kBarWidth, kBarHeight);
    auto* track = bar->addComponent<hx::ui::Image>();
    track->spriteName = std::string(kUiArchive) + ":skin/slider_track.png";
    track->type = hx::ui::ImageType::Sliced;
    track->raycastTarget = false;

    // The handle grows inside the track's rim; the scroll bar resets the handle's own offsets.
    hx::Entity* area = bar->createChild("Sliding Area");
    area->addComponent<RectTransform>()->stretch(5, 5, 5, 5);
    hx::Entity* handle = area->createChild("Handle");
    auto* handleRt = handle->addComponent<RectTransform>();
    auto* fill = handle->addComponent<hx::ui::Image>();
    fill->color = {0.86f, 0.66f, 0.27f, 1};
    fill->raycastTarget = false;
    hx::Entity* shine = handle->createChild("Shine");
    auto* shineRt = shine->addComponent<RectTransform>();
    shineRt->anchorMin = {0, 0.55f};
    shineRt->anchorMax = {1, 1};
    shineRt->sizeDelta = {0, 0};
    auto* shineImg = shine->addComponent<hx::ui::Image>();
    shineImg->color = {1, 0.9f, 0.62f, 0.55f};
    shineImg->raycastTarget = false;

    auto* scrollbar = bar->addComponent<hx::ui::Scrollbar>();
    scrollbar->direction = hx::ui::ScrollbarDirection::LeftToRight;
    scrollbar->handleRect = handleRt;
    scrollbar->interactable = false; // progress only: the player cannot drag it
    scrollbar->setValue(0, false);
    scrollbar->setSize(0);
    return scrollbar;
}

hx::ui::Text* placeTalk(hx::Entity* canvas) {
    hx::Entity* e = canvas->createChild("Talk");
    bottomCentred(e, kTalkY, kBarWidth, 48);
    auto* talk = e->addComponent<hx::ui::Text>();
    talk->fontSize = 30;
    talk->color = {0.95f, 0.88f, 0.72f, 1};
    talk->alignment = hx::ui::TextAnchor::MiddleCenter;
    talk->horizontalOverflow = hx::ui::HorizontalWrap::Overflow;
    talk->raycastTarget = false;
    return talk;
}

} // namespace

std::vector<std::string> LoadingScene::TalkTexts() {
    return {
        "正在展开列国疆域……",       // country pictures, music, results, tutorial
        "正在召集兵卒与英雄……",     // cards, heroes, skills
        "正在铭刻状态与符印……",     // states, shields, charges
        "正在磨砺刀剑与法术……",     // strikes and effects
        "正在清点军械与宝物……",     // items
        "正在绘制征途地图……",       // the campaign map, buildings
        "正在筑起城邦，升起旗帜……", // cities, events, map icons; again at the flags and banners
        "正在推演战场与潮汐……",     // tides, battle backgrounds, the board
    };
}

void LoadingScene::PlaceBackdrop(hx::Entity& canvas, const std::string& picture) {
    hx::Entity* bg = canvas.createChild("BG");
    bg->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    auto* img = bg->addComponent<hx::ui::Image>();
    img->spriteName = picture;
    img->raycastTarget = false;
}

void LoadingScene::Register(hx::SceneManager& scenes) {
    scenes.registerScene(
        hx::SceneDefinition{kName, kBuildIndex, [](hx::Scene& s) { Build(s); }, {kUiArchive}});
}

void LoadingScene::Build(hx::Scene&) {
    Build();
}

LoadAllAB* LoadingScene::Build() {
    // The screen's own pictures and font must be there before the first frame, not after the others.
    hx::Archives::open(kUiArchive);

    if (Globle* g = Globle::createForScene()) {
        if (!g->GetMoneyAu) {
            g->GetMoneyAu = hx::AudioClip::load(std::string(kUiArchive) + ":sound/money.wav");
        }
        if (!g->GetFoodAu) {
            g->GetFoodAu = hx::AudioClip::load(std::string(kUiArchive) + ":sound/food.wav");
        }
    }
    placeCamera();

    hx::Entity* canvasObject = hx::Entity::create("Canvas");
    canvasObject->addComponent<RectTransform>();
    auto* canvas = canvasObject->addComponent<hx::ui::Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 0.5f;

    PlaceBackdrop(*canvasObject, std::string(kUiArchive) + ":bg/loading.png");

    hx::ui::Text* talk = placeTalk(canvasObject);
    hx::ui::Scrollbar* bar = placeBar(canvasObject);

    auto* load = canvasObject->addComponent<LoadAllAB>();
    load->Talk = talk;
    load->Scrollbar = bar;
    load->TalkDate = TalkTexts();
    // The first frame is drawn before the controller starts; it already shows the first line.
    talk->text = load->TalkDate.front();
    return load;
}

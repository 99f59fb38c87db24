#include "game/frontend/StartScene.h"

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Archives.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/data/LoadingScene.h"

namespace {

constexpr const char* kUiArchive = "AB/ui.tu";

} // namespace

void StartScene::Register(hx::SceneManager& scenes) {
    scenes.registerScene(
        hx::SceneDefinition{kName, kBuildIndex, [](hx::Scene& s) { Build(s); }, {kUiArchive}});
}

void StartScene::Build(hx::Scene&) {
    Build();
}

void StartScene::Build() {
    // Opened directly (tests, --scene) the scene still needs its pictures now.
    hx::Archives::open(kUiArchive);
    // A copy that gives way to the kept one, so the scene also works when opened first.
    Globle::createForScene();

    hx::Entity* cam = hx::Entity::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<hx::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.4f;
    camera->clearColor = {0.07f, 0.06f, 0.09f, 1};

    hx::Entity* canvasObject = hx::Entity::create("Canvas");
    canvasObject->addComponent<hx::ui::RectTransform>();
    canvasObject->addComponent<hx::ui::Canvas>()->referenceResolution = {1920, 1080};

    LoadingScene::PlaceBackdrop(*canvasObject, std::string(kUiArchive) + ":bg/menu.png");

    // The menu itself (buttons, windows, the loading panel) comes with the front-end work.
}

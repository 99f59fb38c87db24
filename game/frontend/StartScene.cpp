#include "game/frontend/StartScene.h"

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Archives.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/frontend/FileCLayout.h"
#include "game/frontend/SettingC.h"
#include "game/frontend/SettingCLayout.h"
#include "game/frontend/StartChoiceLayout.h"
#include "game/frontend/StartMenuC.h"
#include "game/frontend/StartMenuLayout.h"

namespace {

// The interface, the job portraits and the country emblems of the new-game panel, the music.
const std::vector<std::string>& Archives() {
    static const std::vector<std::string> archives = {"AB/ui.tu", "AB/herotu.tu", "AB/country.tu", "AB/bgm.tu"};
    return archives;
}

} // namespace

void StartScene::Register(hx::SceneManager& scenes) {
    scenes.registerScene(hx::SceneDefinition{kName, kBuildIndex, [](hx::Scene& s) { Build(s); }, Archives()});
}

void StartScene::Build(hx::Scene&) {
    Build();
}

StartMenuC* StartScene::Build() {
    // Opened directly (tests, --scene) the scene still needs its pictures now.
    for (const std::string& archive : Archives()) {
        if (!hx::Archives::get(archive)) {
            hx::Archives::open(archive);
        }
    }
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
    auto* canvas = canvasObject->addComponent<hx::ui::Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 0.5f;

    // The controller first: its Escape handling runs before the widgets of the windows it closes.
    auto* menu = canvasObject->addComponent<StartMenuC>();
    StartMenuLayout::PlaceBackdrop(*canvasObject, *menu);
    StartMenuLayout::PlaceMenu(*canvasObject, *menu);
    StartChoiceLayout::Build(*canvasObject, *menu);
    SettingC* setting = SettingCLayout::Build(*canvasObject);
    menu->Windows[StartMenuC::kSetting] = setting->entity();
    FileCLayout::Build(*canvasObject, *menu);
    StartMenuLayout::PlaceTeachSure(*canvasObject, *menu);
    StartMenuLayout::PlaceLoad(*canvasObject, *menu);
    return menu;
}

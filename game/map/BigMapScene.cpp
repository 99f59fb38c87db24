#include "game/map/BigMapScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/battle/MouseC.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/hero/HeroC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/CameraC.h"
#include "game/map/GotoNextActC.h"
#include "game/map/MapHud.h"
#include "game/map/MapPanels.h"
#include "game/map/MapPreviewScene.h"
#include "game/views/AndroidShowTemplate.h"
#include "game/views/ItemTipsC.h"
#include "game/frontend/SettingCLayout.h"

namespace {

// The view at the start: wide enough to see the hero's surroundings, with room to zoom either way.
constexpr float kStartView = 38;

hx::Entity* PlaceCamera() {
    hx::Entity* cam = hx::Entity::create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<hx::Camera>();
    camera->fieldOfView = kStartView;
    camera->clearColor = {0.06f, 0.12f, 0.22f, 1};
    cam->addComponent<CameraC>(); // puts the camera at (0, -10, -10)
    cam->transform().lookAt({0, 0, 0});
    MouseC::AddGameCursor(*cam);
    return cam;
}

} // namespace

void BigMapScene::Register(hx::SceneManager& scenes) {
    scenes.registerScene(hx::SceneDefinition{kName,
                                             kBuildIndex,
                                             [](hx::Scene& s) { Build(s); },
                                             {"AB/bigmap.tu", "AB/build.wenjian", "AB/mapicon.tu", "AB/ui.tu",
                                              "AB/datebm.date", "AB/bmhero.wenjian", "AB/bgm.tu",
                                              "AB/herotu.tu", "AB/item.tu", "AB/flag.tu", "AB/cardtu.tu",
                                              "AB/teach.tu"}});
}

void BigMapScene::Build(hx::Scene&) {
    Build(TestRun{});
}

const char* BigMapScene::ApplyTestRun(Globle& g, const TestRun& run) {
    g.UnBlockTeach[0] = run.tutorialDone ? 1 : 0;
    SaveNew save;
    if (run.resume && Globle::ReadSaveFile(false, save)) {
        g.BeLoadGame(save);
        if (save.InFight) {
            return SceneNames::SampleScene;
        }
        g.LoadType = 1;
        return "";
    }
    hx::Random::initState(run.seed);
    g.InsGlobleDate(run.job, run.country, run.difficulty);
    g.IsActTwo = run.actTwo;
    g.RandomSeed = hx::Random::range(0, 99999999);
    return "";
}

void BigMapScene::Build(const TestRun& run) {
    // No run going on: no game state yet, or one that holds neither a deck nor a map (the start menu
    // left without a campaign, as `--after-start BigMap` does).
    const Globle* before = Globle::Ins();
    const bool freshRun = before == nullptr || (before->AllDeck.empty() && before->MapGrids.empty());
    Globle* g = Globle::createForScene();
    if (g && freshRun) {
        if (const char* elsewhere = ApplyTestRun(*g, run); *elsewhere != '\0') {
            hx::Log::info("BigMap: the saved campaign was in a fight; resuming the battle");
            hx::SceneManager::current().load(elsewhere);
            return;
        }
    }
    hx::Entity* cam = PlaceCamera();
    BMapC* map = MapPreviewScene::PlaceMap();
    map->entity()->addComponent<hx::AudioSource>();
    BMEventC* events = map->Events();
    MapHud::PlaceWindowButtons(*events);
    map->HeroC = MapHud::PlaceHeroPanel();
    map->GotoNextActC = MapHud::PlaceActBanner();
    map->FoodDamage = MapHud::PlaceFoodDamage();
    MapHud::PlaceSlide(*map, *cam);
    map->ItemTipsC = ItemTipsC::Create();
    AndroidShowTemplate::Create(); // the touch preview (tag "AndroidShow")
    MapPanels::Place(*map);         // the panels, the tooltip boxes and the top bar
    SettingCLayout::PlaceInScene(); // the settings panel, opened from the top bar
    map->BeginScene();
    if (map->BMHero) {
        map->BMHero->LevelUpeff = MapHud::LevelUpEffect();
    }
}

/*
 * Builds a viewable map from a small set of run settings. Build first settles the Globle: ApplyRun
 * writes countries, region, act and seed only when no Globle existed before, so a campaign already
 * going on keeps its own state. PlaceMap then makes the map object and hands it its templates and
 * tables, and one of two generators fills its cells. PlaceHeroOnMainCity picks the hero's cell
 * from the finished cells, and PlaceCamera comes last because the tilted view aims at that cell.
 */
#include "game/map/MapPreviewScene.h"

#include "engine/core/Entity.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/EventsDateBase.h"
#include "game/data/Globle.h"
#include "game/data/GridDateBase.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapTemplates.h"

#include <algorithm>

namespace {

using Country = TableEnums::CountryType;

// The sea picture is 640 x 480 px; stretched it frames the region wherever the camera looks.
constexpr float kBackdropScale = 7.5f;

// The countries of a campaign by the hero's home, as a new campaign sets them (relations 1..9).
void SetCountries(Globle& g, Country home) {
    g.NowHero.CountryType = home;
    // Emptied first so that no relation of an earlier home country survives. For home QiQiu the
    // result is MuYuan 4, LongYa 7, ShengJiao 5 and, from the shared last line, GaoTa 1 as the
    // enemy.
    g.CountryDic.clear();
    if (home == Country::QiQiu) {
        g.EnemyCountry = Country::GaoTa;
        g.CountryDic.insert_or_assign(Country::MuYuan, 4);
        g.CountryDic.insert_or_assign(Country::LongYa, 7);
        g.CountryDic.insert_or_assign(Country::ShengJiao, 5);
    } else {
        g.EnemyCountry = Country::QiQiu;
        g.CountryDic.insert_or_assign(Country::MuYuan, 4);
        g.CountryDic.insert_or_assign(Country::LongYa, 5);
        g.CountryDic.insert_or_assign(Country::ShengJiao, 8);
    }
    g.CountryDic.insert_or_assign(g.EnemyCountry, 1);
}

void PlaceCamera(const MapPreviewScene::PreviewRun& run, const BMapC& map) {
    hx::Entity* cam = hx::Entity::create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<hx::Camera>();
    camera->clearColor = {0.06f, 0.12f, 0.22f, 1};
    if (run.overview) {
        camera->orthographic = true;
        // The whole region (x -11.7 .. 11.5, y -8.9 .. 8.5) with a strip of sea around it.
        camera->orthographicSize = run.tutorial ? 6.2f : 9.3f;
        cam->transform().setPosition({-0.1f, run.tutorial ? -0.2f : -0.25f, -10});
        return;
    }
    // The map's own camera: ten units back and ten down from the point it looks at, kept over the map.
    hx::Vec3 at = map.NowGrid ? map.NowGrid->transform().position() : hx::Vec3{};
    // The looked-at point is clamped before the camera's position is derived from it, so the tilt
    // stays the same at the map's edge. A hero at y 5 is viewed as if at 3.5, which puts the
    // camera at y -6.5.
    at.x = std::clamp(at.x, -4.5f, 4.5f);
    at.y = std::clamp(at.y, -4.0f, 3.5f);
    camera->fieldOfView = 34;
    cam->transform().setPosition({at.x, at.y - 10, -10});
    cam->transform().lookAt(at);
}

} // namespace

void MapPreviewScene::Register(hx::SceneManager& scenes) {
    scenes.registerScene(hx::SceneDefinition{
        kName,
        -1,
        [](hx::Scene& s) { Build(s); },
        {"AB/bigmap.tu", "AB/build.wenjian", "AB/mapicon.tu", "AB/ui.tu", "AB/datebm.date"}});
}

void MapPreviewScene::ApplyRun(Globle& g, const PreviewRun& run) {
    g.UnBlockTeach[0] = run.tutorial ? 0 : 1;
    g.ActNumber = run.act;
    g.MapNumber = run.region;
    g.IsBack = run.isBack;
    g.NowHero.Level = 1;
    SetCountries(g, run.home);
    // Seeding must come before the cells are generated, or the same run settings would not give
    // the same region again.
    hx::Random::initState(run.seed);
}

void MapPreviewScene::Build(hx::Scene&) {
    Build(PreviewRun{});
}

BMapC* MapPreviewScene::PlaceMap() {
    hx::Entity* root = hx::Entity::create("BMapC");
    auto* map = root->addComponent<BMapC>();
    auto* events = root->addComponent<BMEventC>();
    // No window index is negative (the city panel is 0), so -1 selects none of them.
    events->NowWindow = -1;
    hx::Entity* picture = root->createChild("MapSpr");
    picture->transform().setPosition({0, 0, 1});
    picture->transform().setLocalScale({kBackdropScale, kBackdropScale, 1});
    auto* spr = picture->addComponent<hx::SpriteRenderer>();
    spr->sortingLayerName = "Background";
    map->MapSpr = spr;
    map->MapGridC = MapTemplates::Cell();
    if (Globle* g = Globle::Ins()) {
        map->GridDateBase = g->entity()->getComponentInChildren<GridDateBase>(true);
        map->EventsDateBase = g->entity()->getComponentInChildren<EventsDateBase>(true);
    }
    // Runs after the picture, the cell template and the tables are set; without a Globle the two
    // table fields are left as they were.
    map->InsMapDate();
    return map;
}

void MapPreviewScene::PlaceHeroOnMainCity(BMapC& map) {
    // The first main city cell found wins. If there is none, NowGrid stays as it was, and when
    // that is empty nothing is drawn for the hero and the tilted camera looks at the origin.
    for (const hx::Handle<MapGridC>& cell : map.Grids) {
        if (cell && cell->TheGrid.EventNumber == 1 &&
            cell->TheGrid.GridBuildType == TableEnums::GridBuildType::MainCity) {
            map.NowGrid = cell;
            break;
        }
    }
    if (!map.NowGrid) {
        return;
    }
    MapGridC& hero = *map.NowGrid;
    if (hero.Choice) {
        hero.Choice->color = hx::Color::white();
        hero.Choice->entity()->setActive(true);
    }
    if (hero.Icon) {
        hero.Icon->entity()->setActive(false);
    }
    // Runs only once NowGrid is set, since the neighbours to outline depend on where the hero
    // stands.
    for (const hx::Handle<MapGridC>& cell : map.Grids) {
        if (cell) {
            cell->IsNearGrid();
        }
    }
    // Where the hero stands, until his figure comes with the map scene.
    hx::Entity* pin = hero.entity()->createChild("HeroPin");
    pin->transform().setLocalPosition({0, 0.75f, 0});
    pin->transform().setLocalScale({0.9f, 0.9f, 1});
    auto* spr = pin->addComponent<hx::SpriteRenderer>();
    spr->spriteName = "AB/mapicon.tu:marker_hero.png";
    spr->sortingOrder = MapTemplates::BuildingOrder(-20);
}

void MapPreviewScene::Build(const PreviewRun& run) {
    // Has to be read before createForScene, because afterwards an existing Globle no longer tells
    // whether this call made it.
    const bool freshRun = Globle::Ins() == nullptr;
    Globle* g = Globle::createForScene();
    if (g && freshRun) {
        ApplyRun(*g, run);
    }
    BMapC* map = PlaceMap();
    // The tutorial switch, like the overview one, is taken from `run` even when the Globle was
    // kept and the other settings were skipped.
    if (run.tutorial) {
        map->CreatTeachGrids();
    } else {
        map->CreatGrids();
    }
    PlaceHeroOnMainCity(*map);
    PlaceCamera(run, *map);
}

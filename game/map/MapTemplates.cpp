#include "game/map/MapTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/map/CountryColorC.h"
#include "game/map/HexGrid.h"
#include "game/map/MapGridC.h"

namespace {

// Tiles are flat-topped hexagons of corner radius 146 px in a 296 x 256 picture; a cell is a hexagon of
// kCellRadius across its corners and kCellHeight across its flats. One per cent more closes the seams.
constexpr float kTileScaleX = HexGrid::kCellRadius * 100.0f / 146.0f * 1.01f;
constexpr float kTileScaleY = HexGrid::kCellHeight * 100.0f / (146.0f * 1.7320508f) * 1.01f;
// Buildings are 160 px pictures drawn a little wider than the cell's flats, standing on its centre.
constexpr float kBuildingScale = 0.74f;
// The hover text: 36 px labels at 100 px a unit, over a parchment box in the lower half of its own cell
// (higher up it would cover the cell above, where the hero often stands, and the building's picture).
constexpr int kTalkFontSize = 36;
constexpr float kTalkLift = -0.42f;

hx::SpriteRenderer* addSprite(hx::Entity& parent, const std::string& name, const std::string& sprite,
                              int order, hx::Vec3 scale) {
    hx::Entity* e = parent.createChild(name);
    e->transform().setLocalScale(scale);
    auto* spr = e->addComponent<hx::SpriteRenderer>();
    spr->spriteName = sprite;
    spr->sortingOrder = order;
    return spr;
}

} // namespace

std::string MapTemplates::Sprite(const std::string& object) {
    return std::string(kArchive) + ":" + object;
}

hx::Vec3 MapTemplates::TileScale() {
    return {kTileScaleX, kTileScaleY, 1};
}

std::string MapTemplates::TileSprite(TableEnums::GridType type) {
    return Sprite("tile_" + std::string(hx::enumName(type).value_or("?")) + ".png");
}

std::shared_ptr<const hx::AnimatorController> MapTemplates::CellController() {
    static const std::shared_ptr<const hx::AnimatorController> controller = [] {
        auto ctl = std::make_shared<hx::AnimatorController>();
        ctl->name = "MapGrid";
        ctl->defaultState = "Pulse";
        hx::AnimationClip pulse("Pulse", 1.0f, true);
        pulse.addAlpha("Choice", 0, 1);
        pulse.addAlpha("Choice", 0.5f, 0.55f);
        pulse.addAlpha("Choice", 1.0f, 1);
        ctl->clips.push_back(pulse);
        return std::shared_ptr<const hx::AnimatorController>(std::move(ctl));
    }();
    return controller;
}

std::shared_ptr<hx::Template> MapTemplates::Cell() {
    auto tpl = hx::Template::create("MapGrid");
    hx::Entity& root = tpl->root();
    root.addComponent<MapGridC>();
    // Inside the flats, so neighbouring colliders never overlap and a point is on one cell at most.
    root.addComponent<hx::CircleCollider>()->radius = HexGrid::kCellHeight * 0.5f - 0.01f;
    auto* animator = root.addComponent<hx::Animator>();
    animator->setController(CellController());
    animator->setEnabled(false);

    const hx::Vec3 tileScale{kTileScaleX, kTileScaleY, 1};
    addSprite(root, "Tile", TileSprite(TableEnums::GridType::Sea), kTileOrder, tileScale);
    addSprite(root, "Icon", Sprite("cell_mark.png"), kMarkOrder, tileScale);
    addSprite(root, "Choice", Sprite("cell_choice.png"), kChoiceOrder, tileScale)->entity()->setActive(false);

    hx::Entity* canvas = root.createChild("Canvas");
    hx::Entity* talk = canvas->createChild("ShowTalk");
    talk->transform().setLocalPosition({0, kTalkLift, 0});
    auto* box = talk->addComponent<hx::SpriteRenderer>();
    box->spriteName = "AB/ui.tu:skin/tooltip.png";
    box->drawMode = hx::SpriteDrawMode::Sliced;
    box->sortingLayerName = "UI";
    box->sortingOrder = 0;
    hx::Entity* name = talk->createChild("name");
    auto* text = name->addComponent<hx::TextRenderer>();
    text->fontSize = kTalkFontSize;
    text->style = hx::TextStyle::Bold;
    text->color = {0.24f, 0.15f, 0.07f, 1};
    text->sortingLayerName = "UI";
    text->sortingOrder = 1;
    talk->setActive(false);

    auto* cell = root.getComponent<MapGridC>();
    cell->Tile = root.findChild("Tile")->getComponent<hx::SpriteRenderer>();
    cell->Icon = root.findChild("Icon")->getComponent<hx::SpriteRenderer>();
    cell->Choice = root.findChild("Choice")->getComponent<hx::SpriteRenderer>();
    cell->Canvas = canvas;
    cell->ShowTalk = talk;
    return tpl;
}

std::shared_ptr<hx::Template> MapTemplates::Building(TableEnums::GridBuildType type,
                                                     const std::string& picture) {
    auto tpl = hx::Template::create("Build_" + std::string(hx::enumName(type).value_or("?")));
    hx::Entity& root = tpl->root();
    root.addComponent<hx::SortingGroup>()->sortingOrder = kBuildingOrder;
    auto* colours = root.addComponent<CountryColorC>();

    // The owner's band just inside the cell's rim, under everything else of the building.
    auto* ring = addSprite(root, "Ring", Sprite("cell_ring.png"), 0, {kTileScaleX, kTileScaleY, 1});
    auto* pic = addSprite(root, "Pic", picture, 1, {kBuildingScale, kBuildingScale, 1});
    pic->entity()->transform().setLocalPosition({0, 0.12f, 0});
    // The flag's cloth carries the colour; its pole is a child, so both go when the owner has none.
    auto* cloth = addSprite(root, "Flag", Sprite("flag_cloth.png"), 3, {0.5f, 0.5f, 1});
    cloth->entity()->transform().setLocalPosition({0.5f, 0.55f, 0});
    addSprite(*cloth->entity(), "Pole", Sprite("flag_pole.png"), 2, {1, 1, 1});
    colours->SPRs = {ring, cloth};
    return tpl;
}

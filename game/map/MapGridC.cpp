/*
 * Drives one campaign map cell from two sides. On the map side, IsNearGrid compares the cell with
 * the hero's cell held by BMapC and, if the hero may step there, NearEvent sets IsNear and lights
 * the outline. On the pointer side, the hover handlers colour the outline and count towards the
 * text box, and a press reads IsNear to choose between starting the hero's move and opening a tip.
 * IsNear is only as fresh as the last IsNearGrid call. The terrain tile is independent of both and
 * follows TheGrid in lateUpdate.
 */
#include "game/map/MapGridC.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachGoC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapTemplates.h"

#include <algorithm>

using GridType = TableEnums::GridType;
using GridBuildType = TableEnums::GridBuildType;

const hx::Color MapGridC::kRed{1, 0, 0, 1};
const hx::Color MapGridC::kYellow{1, 0.92156863f, 0.015686275f, 1};
const hx::Color MapGridC::kGreen{0, 1, 0, 1};

namespace {

bool onAndroid() {
    const Globle* g = Globle::Ins();
    return g && g->IsAndroid;
}

bool atSea() {
    const Globle* g = Globle::Ins();
    return g && g->IsSea;
}

// The hover text box's parchment, fitted around its text.
constexpr hx::Vec2 kTalkPadding{0.36f, 0.26f};

} // namespace

// The outline and mark sprites come from entries 13 and 14 of the shared icon table. If the table
// is too short or the entry is empty, the sprite already set on the renderer stays.
void MapGridC::awake() {
    const BMapC* map = BMapC::Ins();
    if (map && map->GridDateBase) {
        const auto& icons = map->GridDateBase->Icon;
        if (Choice && icons.size() > 13 && !icons[13].empty()) {
            Choice->spriteName = icons[13].text();
        }
        if (Icon && icons.size() > 14 && !icons[14].empty()) {
            Icon->spriteName = icons[14].text();
        }
    }
    if (Canvas && onAndroid()) {
        Canvas->setActive(false);
    }
    RefreshTile();
}

void MapGridC::lateUpdate() {
    RefreshTile();
}

void MapGridC::RefreshTile() {
    // tileShown_ is needed because shownTerrain_ starts as Sea: without it a sea cell would look
    // up to date before its sprite was ever set.
    if (!Tile || (tileShown_ && shownTerrain_ == TheGrid.GridType)) {
        return;
    }
    Tile->spriteName = MapTemplates::TileSprite(TheGrid.GridType);
    shownTerrain_ = TheGrid.GridType;
    tileShown_ = true;
}

// A missing Globle and a country absent from CountryDic both give no value, so callers can't tell
// them apart.
std::optional<int> MapGridC::Relation(TableEnums::CountryType country) {
    const Globle* g = Globle::Ins();
    if (!g) {
        return std::nullopt;
    }
    if (const int* value = g->CountryDic.find(country)) {
        return *value;
    }
    return std::nullopt;
}

hx::Color MapGridC::RelationColour(std::optional<int> relation) {
    if (!relation || *relation >= 7) {
        return kGreen;
    }
    return *relation <= 3 ? kRed : kYellow;
}

// A building wins over event 73, and that event wins over the terrain. A Town on Forest with event
// 73 gives 1; without the building it gives 9, and without the event as well, 10.
int MapGridC::ShowIndex(const GridDateBase::Grid& grid) {
    switch (grid.GridBuildType) {
    case GridBuildType::MainCity:
        return 0;
    case GridBuildType::Town:
        return 1;
    case GridBuildType::City:
        return 2;
    case GridBuildType::PoolW:
    case GridBuildType::PoolE:
        return 3;
    case GridBuildType::GateW:
    case GridBuildType::GateE:
        return 4;
    case GridBuildType::EndCity:
        return 5;
    case GridBuildType::MagicCollege:
        return 6;
    case GridBuildType::WarCollege:
        return 7;
    case GridBuildType::Island:
        return 8;
    case GridBuildType::None:
        break;
    }
    if (grid.EventNumber == 73) {
        return 9;
    }
    switch (grid.GridType) {
    case GridType::Forest:
        return 10;
    case GridType::Earth:
        return 11;
    case GridType::Dust:
        return 12;
    case GridType::Grass:
        return 13;
    case GridType::Snowland:
        return 14;
    case GridType::Sea:
        return 15;
    case GridType::Mountain:
        return 16;
    default:
        return -1; // Zork, Swamp, City: the box keeps whatever it showed last
    }
}

bool MapGridC::IsHeroCell() const {
    const BMapC* map = BMapC::Ins();
    return map && map->NowGrid.get() == this;
}

// At sea a port counts whatever its terrain. On land only the terrain decides, so a port on a land
// tile is passable in both states.
bool MapGridC::IsPassable() const {
    if (atSea()) {
        return TheGrid.GridType == GridType::Sea || TheGrid.GridBuildType == GridBuildType::PoolW ||
               TheGrid.GridBuildType == GridBuildType::PoolE;
    }
    return TheGrid.GridType != GridType::Sea && TheGrid.GridType != GridType::Mountain;
}

void MapGridC::ShowChoice(hx::Color colour) {
    if (!Choice) {
        return;
    }
    Choice->color = colour;
    Choice->entity()->setActive(true);
}

void MapGridC::SetIconShown(bool shown) {
    if (Icon) {
        Icon->entity()->setActive(shown);
    }
}

void MapGridC::SetAnimator(bool on) {
    if (auto* animator = getComponent<hx::Animator>()) {
        animator->setEnabled(on);
    }
}

// The outline goes off first and NearEvent lights it again for a cell in reach, so a cell the hero
// has moved away from loses its old outline. The hero's own cell keeps its outline. With no hero
// cell set, IsNear ends up false.
void MapGridC::IsNearGrid() {
    if (Choice && !IsHeroCell()) {
        Choice->entity()->setActive(false);
    }
    IsNear = false;
    const BMapC* map = BMapC::Ins();
    if (!map || !map->NowGrid) {
        return;
    }
    const MapGridC& hero = *map->NowGrid;
    if (HexCoord{X, Y}.IsNeighbour(HexCoord{hero.X, hero.Y}) && IsPassable()) {
        NearEvent();
    }
}

void MapGridC::NearEvent() {
    SetIconShown(false);
    IsNear = true;
    ShowChoice(RelationColour(Relation(countryType)));
}

void MapGridC::CloseShow() {
    if (ShowTalk) {
        ShowTalk->setActive(false);
    }
    ShowSwich = false;
    ShowTime = 0;
}

void MapGridC::onPointerEnter(const hx::PointerEvent&) {
    if (onAndroid()) {
        return;
    }
    // A near cell already shows its relation colour, so hovering leaves the outline alone.
    // Otherwise water reacts only at sea, turning yellow, and a mountain only on land, losing its
    // outline and mark.
    if (!IsNear) {
        const std::optional<int> relation = Relation(countryType);
        if (TheGrid.GridType == GridType::Sea) {
            if (atSea()) {
                ShowChoice(kYellow);
            }
        } else if (TheGrid.GridType == GridType::Mountain) {
            if (!atSea()) {
                if (Choice) {
                    Choice->entity()->setActive(false);
                }
                SetIconShown(false);
            }
        } else if (!(IsHeroCell() && !relation)) {
            SetIconShown(false);
            // Event 4 is yellow whatever the relation: with relation 8 the cell would otherwise be
            // green. A missing relation is yellow here too, although RelationColour would return
            // green for it.
            ShowChoice(TheGrid.EventNumber == 4 || !relation ? kYellow : RelationColour(relation));
        }
    }
    SetAnimator(true);
}

void MapGridC::onPointerExit(const hx::PointerEvent&) {
    if (onAndroid()) {
        return;
    }
    if (Choice) {
        if (!IsHeroCell() && !IsNear && !IsTest) {
            Choice->entity()->setActive(false);
        }
        SetAnimator(false);
        // Alpha is restored after the animator is switched off, so an outline that stays visible
        // is not left partly transparent.
        Choice->color.a = 1;
    } else {
        SetAnimator(false);
    }
    CloseShow();
}

void MapGridC::onPointerOver() {
    if (onAndroid() || hx::Settings::getInt("ShowGrid", 1) != 1) {
        return;
    }
    // A map window lies over the cells (some leave the pointer through to the map): no hover text.
    if (const BMapC* map = BMapC::Ins(); map && map->Events() && map->Events()->AnyWindowShown()) {
        if (ShowSwich || ShowTime != 0) {
            CloseShow();
        }
        return;
    }
    // While the interface is under the pointer the count pauses but is not reset, so it goes on
    // from the same number afterwards.
    if (!ShowSwich && !Globle::IsPointerOverUIObject()) {
        ++ShowTime;
    }
    // The 80th counted frame still returns; the 81st shows the text. Once ShowSwich is set this
    // returns on each later frame, so the text and box are filled once per showing, until
    // CloseShow clears the flag.
    if (ShowTime <= kShowFrames || ShowSwich) {
        return;
    }
    ShowSwich = true;
    if (!ShowTalk) {
        return;
    }
    ShowTalk->setActive(true);
    hx::Entity* name = ShowTalk->findChild("name");
    auto* text = name ? name->getComponent<hx::TextRenderer>() : nullptr;
    const BMapC* map = BMapC::Ins();
    const int index = ShowIndex(TheGrid);
    if (text && index >= 0 && map && map->GridDateBase &&
        static_cast<std::size_t>(index) < map->GridDateBase->GridShow.size()) {
        text->text = map->GridDateBase->GridShow[static_cast<std::size_t>(index)];
    }
    // The box fits its text again.
    if (auto* box = ShowTalk->getComponent<hx::SpriteRenderer>(); box && text) {
        box->size = text->worldSize() + kTalkPadding;
    }
}

// Both branches ask IsCanClick, which may also hide the tutorial overlay, so it is called once per
// press. A near cell starts HeroMove as a task on the map; another cell opens big tip 8 instead.
void MapGridC::onPointerDown(const hx::PointerEvent&) {
    if (IsNear) {
        if (IsCanClick()) {
            if (BMapC* map = BMapC::Ins()) {
                map->startTask(map->HeroMove(this));
            }
        }
        return;
    }
    if (IsCanClick()) {
        if (Globle* g = Globle::Ins()) {
            g->OpenBigTips(8);
        }
    }
}

// There are two ways to accept a press. With UnBlockTeach[0] at 1, it only must not fall on the
// interface. On a guided page, such as 0, 1, 8, 0, the cell's outline must carry a TeachGoC with
// IsOnTeach set; the interface test is then skipped and the overlay is hidden. On a guided page a
// cell without that mark falls through to the last line and is refused, because the first entry is
// 0.
bool MapGridC::IsCanClick() {
    const Globle* g = Globle::Ins();
    if (!g) {
        return false;
    }
    const auto& teach = g->UnBlockTeach;
    const bool guidedMapPage =
        teach[0] == 0 && teach[1] == 1 && (teach[2] == 8 || teach[2] == 9) && teach[3] == 0;
    if (guidedMapPage && Choice) {
        const auto* marker = Choice->getComponent<TeachGoC>();
        if (marker && marker->IsOnTeach) {
            if (BMapC* map = BMapC::Ins()) {
                if (auto* events = map->getComponent<BMEventC>(); events && events->Teach) {
                    events->Teach->setActive(false);
                }
            }
            return true;
        }
    }
    return teach[0] == 1 && !Globle::IsPointerOverUIObject();
}

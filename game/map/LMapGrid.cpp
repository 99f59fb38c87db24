/*
 * Draws one cell of a map view from the record of the BMapC cell with the same number, and serves
 * its tooltip. InsDate copies that record, finds the owner, and lets LookOf choose the sprite and
 * text numbers before it sets the images and colours. The pointer handlers rely on the text number
 * and owner it stored, so a tooltip is only as fresh as the last InsDate.
 */
#include "game/map/LMapGrid.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/data/EventsDateBase.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapGridTipsC.h"

namespace {

using Build = TableEnums::GridBuildType;
using Terrain = TableEnums::GridType;
using Country = TableEnums::CountryType;

constexpr int kChoiceIcon = 13;

const GridDateBase* Table() {
    const BMapC* map = BMapC::Ins();
    return map ? map->GridDateBase.get() : nullptr;
}

// An index outside the list gives an empty name instead of reading past the end.
std::string Sprite(const std::vector<AssetRef>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].text()
                                                               : std::string();
}

// The building kinds whose owner InsDate looks up in the city records; other cells keep
// Country::Empty.
bool OwnedBuilding(Build b) {
    return b == Build::City || b == Build::MainCity || b == Build::EndCity || b == Build::GateW ||
           b == Build::GateE;
}

std::string CountryName(Country c) {
    const Globle* g = Globle::Ins();
    const std::string* name = g && g->CardDateBase ? g->CardDateBase->CountryNameDic.find(c) : nullptr;
    return name ? *name : std::string();
}

} // namespace

// Picks the icon, the ground sprite and the tooltip text, in that order in the braces below. -1
// hides an image, and an icon of -2 tells InsDate to leave the icon as it is. Mountains return
// first, so neither a building nor a message changes their look.
LMapGrid::Look LMapGrid::LookOf(const GridDateBase::Grid& grid) {
    Look look;
    if (grid.GridType == Terrain::Mountain) {
        look.Icon = 0;
        look.Di = -1;
        return look;
    }
    if (grid.GridType == Terrain::Sea) {
        look.Icon = -1;
        if (grid.GridBuildType == Build::Island) {
            look.Di = 3;
            look.Talk = 27;
        } else if (grid.EventNumber == 73) {
            look.Di = 4;
            look.Talk = 28;
        } else {
            look.Di = grid.EventNumber == -1 ? 6 : 2;
        }
        // On sea a message replaces the ground sprite, on land the icon. It is tested last so that
        // it overrides the building or event.
        if (grid.MassageNumber > 0) {
            look.Di = 5;
            look.Talk = grid.MassageNumber;
        }
        return look;
    }
    look.Di = 0;
    switch (grid.GridBuildType) {
    case Build::City:
        look = {3, 0, 18};
        break;
    case Build::Town:
        look = {4, 0, 19};
        break;
    case Build::MainCity:
        look = {10, 0, 20};
        break;
    case Build::EndCity:
        look = {9, 0, 21};
        break;
    case Build::PoolW:
    case Build::PoolE:
        look = {7, 0, 22};
        break;
    case Build::GateW:
    case Build::GateE:
        look = {8, 0, 23};
        break;
    case Build::WarCollege:
        look = {5, 0, 24};
        break;
    case Build::MagicCollege:
        look = {6, 0, 25};
        break;
    case Build::Island:
        look = {-2, 0, -1};
        break;
    default:
        look.Icon = grid.EventNumber == 8 ? 1 : grid.EventNumber == 88 ? 2 : grid.EventNumber == -1 ? 12 : -1;
        look.Talk = grid.EventNumber == 88 ? 26 : -1;
        break;
    }
    // A city with message 40 goes from {3, 0, 18} to {11, 0, 40}: the ground stays, the icon and
    // text change.
    if (grid.MassageNumber > 0) {
        look.Icon = 11;
        look.Talk = grid.MassageNumber;
    }
    return look;
}

// Leaves out untouched when it returns false, so the result must be tested before the colour is
// used. MuYuan is a lighter grey here than in CountryColorC::ColourOf, so the two tables are not
// interchangeable.
bool LMapGrid::CountryColour(Country country, hx::Color& out) {
    auto c = [](float r, float g, float b) { return hx::Color{r / 255, g / 255, b / 255, 1}; };
    switch (country) {
    case Country::GaoTa:
        out = c(35, 85, 190);
        return true;
    case Country::MuYuan:
        out = c(120, 120, 120);
        return true;
    case Country::QiQiu:
        out = c(110, 50, 150);
        return true;
    case Country::ShengJiao:
        out = c(255, 255, 255);
        return true;
    case Country::LongYa:
        out = c(195, 135, 40);
        return true;
    default:
        return false;
    }
}

// Up to 3 is red, 4 to 6 yellow, and 7 or more green.
hx::Color LMapGrid::BandColour(int relation) {
    if (relation < 4) {
        return {1, 0, 0, 1};
    }
    if (relation <= 6) {
        return {1, 0.92156863f, 0.015686275f, 1};
    }
    return {0, 1, 0, 1};
}

void LMapGrid::awake() {
    if (Choice) {
        if (const GridDateBase* table = Table()) {
            Choice->spriteName = Sprite(table->Icon, kChoiceIcon);
        }
    }
}

// Can be called again whenever the map changes. If the map, its table, Globle or the matching cell
// is missing, it returns before touching anything and the old look stays.
void LMapGrid::InsDate() {
    const BMapC* map = BMapC::Ins();
    const GridDateBase* table = Table();
    const Globle* g = Globle::Ins();
    if (!map || !table || !g) {
        return;
    }
    const MapGridC* cell = nullptr;
    for (const hx::Handle<MapGridC>& c : map->Grids) {
        if (c && c->Number == Number) {
            cell = c.get();
            break;
        }
    }
    if (!cell) {
        return;
    }
    TheGrid = cell->TheGrid;
    // Reset first, so a cell that no longer holds an owned building, or has no city record, does
    // not keep its former owner.
    countryType = Country::Empty;
    if (OwnedBuilding(TheGrid.GridBuildType)) {
        const int at = map->GetCityPosNumberWithCityNumber(Number);
        if (at >= 0) {
            countryType = map->CityDates[static_cast<std::size_t>(at)].OverCountryType;
        }
    }

    const Look look = LookOf(TheGrid);
    if (MapIcon && look.Icon != -2) {
        MapIcon->entity()->setActive(look.Icon >= 0);
        if (look.Icon >= 0) {
            MapIcon->spriteName = Sprite(table->Icon, look.Icon);
        }
    }
    if (MapDi) {
        MapDi->entity()->setActive(look.Di >= 0);
        if (look.Di >= 0) {
            MapDi->spriteName = Sprite(table->Di, look.Di);
        }
    }
    // A cell whose kind names nothing keeps no old tooltip.
    TalkTypeNumber = look.Talk >= 0 ? look.Talk : 0;

    auto* animator = getComponent<hx::Animator>();
    if (Choice) {
        // Hidden by default, then shown only if CountryDic has an entry for the owner; a relation
        // of 5 gives a yellow outline.
        Choice->entity()->setActive(false);
        if (const int* relation = g->CountryDic.find(countryType)) {
            Choice->color = BandColour(*relation);
            Choice->entity()->setActive(true);
        }
    }
    // Must follow the relation colouring, because the hero's cell overrides it with white and
    // shows the outline even without a relation.
    const bool heroCell = map->NowGrid && map->NowGrid->Number == Number;
    if (heroCell && Choice) {
        Choice->color = hx::Color::white();
        Choice->entity()->setActive(true);
        // Drawn over its neighbours, so the pulsing outline shows whole.
        entity()->setAsLastSibling();
    } else if (Choice) {
        Choice->transform().setLocalScale({1, 1, 1}); // where the pulse left it
    }
    if (animator) {
        // The pulse runs on the hero's cell alone; a cell the hero has left needs both its
        // animator stopped and its outline scale restored.
        animator->setEnabled(heroCell);
    }
    hx::Color colour;
    if (MapIcon && CountryColour(countryType, colour)) {
        MapIcon->color = colour;
    } else if (MapIcon) {
        MapIcon->color = hx::Color::white(); // a former owner's colour does not stay
    }
}

// Text numbers count from 1, so 18 reads entry 17. The numbers given a country name are those
// LookOf assigns: 18 for a city adds its owner, 20 for the main city the hero's country, 21 and 23
// for the end city and the gates the enemy's. Change them in both places together.
std::string LMapGrid::GetEventTalk() const {
    const BMapC* map = BMapC::Ins();
    const EventsDateBase* events = map ? map->EventsDateBase.get() : nullptr;
    const Globle* g = Globle::Ins();
    const int n = TalkTypeNumber;
    if (!events || !g || n <= 0 || static_cast<std::size_t>(n) > events->MassagesDate.size()) {
        return {};
    }
    std::string talk = events->MassagesDate[static_cast<std::size_t>(n - 1)].Name;
    if (n == 18) {
        talk += "·" + CountryName(countryType);
    } else if (n == 20) {
        talk += "·" + CountryName(g->NowHero.CountryType);
    } else if (n == 21 || n == 23) {
        talk += "·" + CountryName(g->EnemyCountry);
    }
    return talk;
}

void LMapGrid::OpenTips() {
    if (TalkTypeNumber == 0) {
        return;
    }
    BMapC* map = BMapC::Ins();
    MapGridTipsC* box = map ? map->MapGridsTipsC.get() : nullptr;
    if (!box) {
        return;
    }
    hx::Vec3 at = transform().position();
    if (const auto* rt = getComponent<hx::ui::RectTransform>()) {
        const auto c = rt->worldCorners();
        // Opposite corners average to the centre, wherever the pivot is: corners (2, 4) and (6, 8)
        // give (4, 6), and the box then goes to (7, 9).
        at = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z};
    }
    box->SetShow(GetEventTalk(), at + hx::Vec3{3, 3, 0});
}

void LMapGrid::onPointerEnter(const hx::PointerEvent&) {
    OpenTips();
}

void LMapGrid::onPointerExit(const hx::PointerEvent&) {
    BMapC* map = BMapC::Ins();
    if (MapGridTipsC* box = map ? map->MapGridsTipsC.get() : nullptr) {
        box->Hide();
    }
}

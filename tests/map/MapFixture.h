#pragma once

// The map controller in a headless "BigMap" scene with the real content pack: the map object as a map
// scene lays it out (templates, tables from Globle), a campaign's countries, and helpers to write a
// layout of a test's own into the loaded table.

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapPreviewScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

class MapFixture : public ::testing::Test {
protected:
    using Country = TableEnums::CountryType;
    using Build = TableEnums::GridBuildType;
    using Terrain = TableEnums::GridType;
    using Grid = GridDateBase::Grid;
    using MapDate = GridDateBase::MapDate;

    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    Globle* g = nullptr;
    BMapC* map = nullptr;

    void SetUp() override {
        t.registerScene(SceneNames::BigMap, 2, [](hx::Scene&) {
            Globle::createForScene();
            MapPreviewScene::PlaceMap();
        });
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        t.openScene(SceneNames::BigMap);
        map = BMapC::Ins();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->GridDateBase && map->EventsDateBase);
        Campaign({});
    }

    // A campaign's countries, region, act and side, and the seed.
    void Campaign(const MapPreviewScene::PreviewRun& run) { MapPreviewScene::ApplyRun(*g, run); }

    GridDateBase& Table() { return *map->GridDateBase; }

    // The cell with that number, or null.
    MapGridC* Cell(int number) const {
        for (const auto& c : map->Grids) {
            if (c && c->Number == number) {
                return c.get();
            }
        }
        return nullptr;
    }

    const Grid& At(int number) const { return map->MapGrids[static_cast<std::size_t>(number)]; }

    std::vector<int> CellsWith(Build b) const {
        std::vector<int> out;
        for (const Grid& c : map->MapGrids) {
            if (c.GridBuildType == b) {
                out.push_back(c.GridNumber);
            }
        }
        return out;
    }

    const CityDate* City(int number) const {
        const int pos = map->GetCityPosNumberWithCityNumber(number);
        return pos < 0 ? nullptr : &map->CityDates[static_cast<std::size_t>(pos)];
    }

    // Item and card rows of a test's own: clearing leaves only unwritten rows (never offered), setting a
    // row writes it.
    void ClearItems() {
        for (ItemDateBase::Item& row : g->ItemDateBase->ItemDate) {
            const int n = row.Number;
            row = {};
            row.Number = n;
            row.Name = n == 0 ? "" : "未定";
        }
    }
    ItemDateBase::Item& SetItem(int n, ItemDateBase::RareType rare, int money,
                                ItemDateBase::EquipType equip = ItemDateBase::EquipType::Weapon, int jobRow = 0) {
        ItemDateBase::Item& row = g->ItemDateBase->ItemDate[static_cast<std::size_t>(n)];
        row = {};
        row.Number = n;
        row.Name = "物品" + std::to_string(n);
        row.RareType = rare;
        row.Money = money;
        row.EquipType = equip;
        row.HeroHealth = jobRow;
        return row;
    }
    void ClearCards() {
        for (CardDateBase::Card& row : g->CardDateBase->CardDate) {
            const int n = row.Number;
            row = {};
            row.Number = n;
            row.Name = n == 0 ? "" : "未定";
        }
    }
    CardDateBase::Card& SetCard(int n, int rare, Country country, CardDateBase::NationType nation,
                                heroDateBase::JobType job = heroDateBase::JobType::fighter) {
        CardDateBase::Card& row = g->CardDateBase->CardDate[static_cast<std::size_t>(n)];
        row = {};
        row.Number = n;
        row.Name = "卡牌" + std::to_string(n);
        row.Rare = rare;
        row.countryType = country;
        row.nationType = nation;
        row.JobType = job;
        return row;
    }

    // A layout of fixed cells on one terrain: `fill` everywhere, plus the given cells.
    static MapDate Layout(Terrain fill, std::vector<GridDateBase::RigidGridDate> fixed = {},
                          std::map<int, Terrain> terrain = {}) {
        MapDate m;
        std::vector<int>* lists[] = {nullptr,      &m.ForestList,   &m.EarthList, &m.DustList,
                                     &m.GrassList, &m.SnowlandList, &m.ZorkList,  &m.SwampList,
                                     &m.CityList,  &m.MountainList};
        for (int n = 0; n < 207; ++n) {
            const auto it = terrain.find(n);
            const Terrain t = it == terrain.end() ? fill : it->second;
            if (std::vector<int>* list = lists[static_cast<int>(t)]) {
                list->push_back(n);
            }
        }
        m.RigidGridDates = std::move(fixed);
        return m;
    }
};

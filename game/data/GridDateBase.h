/*
 * Holds campaign map content as plain records inside one component: nine layouts, lists of names
 * and texts, and asset references. A layout sorts numbers into one list per terrain and adds fixed
 * entries that tie a grid number to a building and an event. Grid is the fuller record of a single
 * cell, which also carries its terrain, its country and whether it has been visited. There is no
 * logic here beyond comparison.
 */
#pragma once

// Map layouts, city names and map texts of the campaign map.

#include "engine/core/Component.h"
#include "game/data/AssetRef.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class GridDateBase : public hx::Component {
    HX_COMPONENT(GridDateBase)

public:
    using GridType = TableEnums::GridType;
    using GridBuildType = TableEnums::GridBuildType;

    // One map cell; also a save record.
    struct Grid {
        int GridNumber = 0;
        // Spelled with TableEnums:: because the field has the same name as the alias above; inside
        // this struct a plain GridType means the field.
        TableEnums::GridType GridType = TableEnums::GridType::Sea;
        TableEnums::GridBuildType GridBuildType = TableEnums::GridBuildType::None;
        int EventNumber = 0;
        bool HaveBeenTo = false;
        TableEnums::CountryType countryType = TableEnums::CountryType::Empty;
        int MassageNumber = 0;
        friend bool operator==(const Grid&, const Grid&) = default;
        // Kept by hand, while the defaulted comparison picks up new fields by itself. LoadChecks
        // has no older form for Grid, so a save written before a field was added here counts as
        // lacking a key and is copied aside on load.
        HX_FIELDS(GridNumber, GridType, GridBuildType, EventNumber, HaveBeenTo, countryType, MassageNumber)
    };
    struct RigidGridDate {
        int GridNumber = 0;
        TableEnums::GridBuildType GridBuildType = TableEnums::GridBuildType::None;
        int EventNumber = 0;
        friend bool operator==(const RigidGridDate&, const RigidGridDate&) = default;
        HX_FIELDS(GridNumber, GridBuildType, EventNumber)
    };
    // Nothing in the type stops a number from standing in two terrain lists, so the data has to
    // keep them apart.
    struct MapDate {
        std::vector<int> ForestList;
        std::vector<int> EarthList;
        std::vector<int> DustList;
        std::vector<int> GrassList;
        std::vector<int> SnowlandList;
        std::vector<int> ZorkList;
        std::vector<int> SwampList;
        std::vector<int> CityList;
        std::vector<int> MountainList;
        std::vector<RigidGridDate> RigidGridDates;
        friend bool operator==(const MapDate&, const MapDate&) = default;
        HX_FIELDS(ForestList, EarthList, DustList, GrassList, SnowlandList, ZorkList, SwampList, CityList,
                  MountainList, RigidGridDates)
    };
    // Each row carries its own building kind, so its position in BuildGoDates need not match the
    // enum value.
    struct BuildGoDate {
        TableEnums::GridBuildType GridBuildType = TableEnums::GridBuildType::None;
        AssetRef EarthGo;
        friend bool operator==(const BuildGoDate&, const BuildGoDate&) = default;
        HX_FIELDS(GridBuildType, EarthGo)
    };

    std::vector<AssetRef> Icon;
    std::vector<AssetRef> Di;
    std::vector<std::string> GaoTa;
    std::vector<std::string> MuYuan;
    std::vector<std::string> QiQiu;
    std::vector<std::string> YiNa;
    std::vector<std::string> WanLin;
    std::vector<std::string> ShengJiao;
    std::vector<std::string> LongYa;
    std::vector<std::string> ShenYun;
    std::vector<std::string> ShenPu;
    std::vector<std::string> Town;
    std::vector<std::string> Pool;
    std::vector<std::string> Island;
    std::vector<BuildGoDate> BuildGoDates;
    std::vector<AssetRef> Maps;
    std::vector<AssetRef> GotoNextMaps;
    std::vector<std::string> ButtonShow;
    std::vector<std::string> GridShow;
    // Separate members, not an array, so a map number has to be matched to its member by name.
    // LoadChecks holds a campaign's MapNumber to the same range, 1 to 9.
    MapDate Map01;
    MapDate Map02;
    MapDate Map03;
    MapDate Map04;
    MapDate Map05;
    MapDate Map06;
    MapDate Map07;
    MapDate Map08;
    MapDate Map09;

    HX_FIELDS(Icon, Di, GaoTa, MuYuan, QiQiu, YiNa, WanLin, ShengJiao, LongYa, ShenYun, ShenPu, Town, Pool,
              Island, BuildGoDates, Maps, GotoNextMaps, ButtonShow, GridShow, Map01, Map02, Map03, Map04,
              Map05, Map06, Map07, Map08, Map09)
};

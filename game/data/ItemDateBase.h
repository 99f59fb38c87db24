/*
 * Keeps the item content in one component: the item rows, the names of equip types and rarities,
 * and lists of numbers for the orders. Saves and profiles store an item as a bare number that
 * stands for a row of ItemDate, which makes the row order part of their format. On load,
 * LoadChecks zeroes or drops numbers that have no row.
 */
#pragma once

// The item table (row n = item n, item 0 none), collection orders, rarity frames and the name
// dictionaries of equip types and rarities (built by the table loader).

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "game/data/AssetRef.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class ItemDateBase : public hx::Component {
    HX_COMPONENT(ItemDateBase)

public:
    using RareType = TableEnums::RareType;
    using EquipType = TableEnums::EquipType;

    struct ItemTypeDicSt {
        EquipType equipType = EquipType::Weapon;
        std::string name;
        friend bool operator==(const ItemTypeDicSt&, const ItemTypeDicSt&) = default;
        HX_FIELDS(equipType, name)
    };
    struct ItemRareDicSt {
        RareType rareType = RareType::Normal;
        std::string name;
        friend bool operator==(const ItemRareDicSt&, const ItemRareDicSt&) = default;
        HX_FIELDS(rareType, name)
    };
    struct Item {
        // Has to agree with the row's position: LoadChecks tests a stored number against the table
        // size and does not look at this field.
        int Number = 0;
        std::string Name;
        AssetRef Tu;
        TableEnums::RareType RareType = TableEnums::RareType::Normal;
        int Money = 0;
        std::string Result;
        std::string Talk;
        TableEnums::EquipType EquipType = TableEnums::EquipType::Weapon;
        std::string PataResult;
        int HeroAttack = 0;
        int HeroHealth = 0; // in a Scroll: the job number its ritual leads to
        int HeroSheild = 0;
        int HeroMagic = 0;
        int MinionsAttack = 0;
        int MinionsHealth = 0;
        int MinionsSheild = 0;
        int MinionsMagic = 0;
        friend bool operator==(const Item&, const Item&) = default;
        HX_FIELDS(Number, Name, Tu, RareType, Money, Result, Talk, EquipType, PataResult, HeroAttack,
                  HeroHealth, HeroSheild, HeroMagic, MinionsAttack, MinionsHealth, MinionsSheild,
                  MinionsMagic)
    };

    hx::OrderedMap<EquipType, std::string> ItemTypeDic;
    hx::OrderedMap<RareType, std::string> ItemRareDic;
    // Holds key and name pairs like the map above, but as a plain list it can contain the same key
    // twice.
    std::vector<ItemTypeDicSt> ItemTypeDicList;
    std::vector<ItemRareDicSt> ItemRareDicList;
    // With 40 rows the usable numbers are 1 to 39. Add new rows at the end, since inserting one
    // shifts the meaning of later numbers already held in saves.
    std::vector<Item> ItemDate;
    std::vector<int> ItemOrderWeapen;
    std::vector<int> ItemOrderOffHand;
    std::vector<int> ItemOrderArmour;
    std::vector<int> ItemOrderAmulet;
    std::vector<int> ItemOrderRing;
    std::vector<int> ItemOrderMarvel;
    std::vector<AssetRef> Rarekuangs;

    HX_FIELDS(ItemTypeDic, ItemRareDic, ItemTypeDicList, ItemRareDicList, ItemDate, ItemOrderWeapen,
              ItemOrderOffHand, ItemOrderArmour, ItemOrderAmulet, ItemOrderRing, ItemOrderMarvel, Rarekuangs)
};

#pragma once

// The enumerations of the data tables. They live together at namespace scope so every table header can
// use every enumeration without including the others (the card record needs the hero's job type, the hero
// table a map layout, a map cell the card's country); each holder re-exports its own under the name the
// rest of the game uses (CardDateBase::CountryType, heroDateBase::JobType, ...). Content files spell the
// values by name, saves by number: the names below are part of the file formats.

#include "engine/core/Fields.h"

namespace TableEnums {

enum class CountryType {
    Empty,
    GaoTa,
    MuYuan,
    QiQiu,
    YiNa,
    WanLin,
    ShengJiao,
    LongYa,
    ShenYun,
    GaiTe,
    Shen,
    HaiDao
};
HX_ENUM_NAMES(CountryType, Empty, GaoTa, MuYuan, QiQiu, YiNa, WanLin, ShengJiao, LongYa, ShenYun, GaiTe, Shen,
              HaiDao)

enum class NationType {
    No,
    Human,
    Undead,
    Dwarf,
    Kraken,
    Beast,
    Orc,
    God,
    Mermaid,
    Dragon,
    Damned,
    Angel,
    Elf,
    Fairy,
    HalfGod,
    Monster
};
HX_ENUM_NAMES(NationType, No, Human, Undead, Dwarf, Kraken, Beast, Orc, God, Mermaid, Dragon, Damned, Angel,
              Elf, Fairy, HalfGod, Monster)

// Card and mana colours; views index their pip and combo pictures by the value.
enum class ColourType { Empty, Light, Wind, Water, Fire, Earth, Dark, Attack, All };
HX_ENUM_NAMES(ColourType, Empty, Light, Wind, Water, Fire, Earth, Dark, Attack, All)

enum class SkillTarget { None, OurAll, All, Minions, MinionsNoMe, Enemy, Chess, AllNoMe };
HX_ENUM_NAMES(SkillTarget, None, OurAll, All, Minions, MinionsNoMe, Enemy, Chess, AllNoMe)

enum class JobType { fighter, Wizard, Pastor, Archers, Thief };
HX_ENUM_NAMES(JobType, fighter, Wizard, Pastor, Archers, Thief)

enum class AtionType { Attack, Heavy, Defence, Spell, Random };
HX_ENUM_NAMES(AtionType, Attack, Heavy, Defence, Spell, Random)

enum class AttackType { Normal, Through, Sweep, Bow, Boom };
HX_ENUM_NAMES(AttackType, Normal, Through, Sweep, Bow, Boom)

enum class RareType { Normal, Rare, Artifact };
HX_ENUM_NAMES(RareType, Normal, Rare, Artifact)

enum class EquipType { Weapon, OffHand, Armour, Amulet, Ring, Marvel, Scroll };
HX_ENUM_NAMES(EquipType, Weapon, OffHand, Armour, Amulet, Ring, Marvel, Scroll)

enum class GridType { Sea, Forest, Earth, Dust, Grass, Snowland, Zork, Swamp, City, Mountain };
HX_ENUM_NAMES(GridType, Sea, Forest, Earth, Dust, Grass, Snowland, Zork, Swamp, City, Mountain)

enum class GridBuildType {
    None,
    City,
    Town,
    MainCity,
    EndCity,
    PoolW,
    PoolE,
    GateW,
    GateE,
    WarCollege,
    MagicCollege,
    Island
};
HX_ENUM_NAMES(GridBuildType, None, City, Town, MainCity, EndCity, PoolW, PoolE, GateW, GateE, WarCollege,
              MagicCollege, Island)

// Board colours. The board piece component (ChessColour) re-exports this as ChessColour::ColourType; it is
// declared here because the battle's table object (EnvDateBase) already names it.
enum class ChessColourType {
    Light_Yellow,
    Wind_Gary,
    Water_Blue,
    Fire_Red,
    Earth_Brown,
    Dark_Purple,
    Attack_Sword,
    Poison_Green,
    Hurt_Black,
    Choose
};
HX_ENUM_NAMES(ChessColourType, Light_Yellow, Wind_Gary, Water_Blue, Fire_Red, Earth_Brown, Dark_Purple,
              Attack_Sword, Poison_Green, Hurt_Black, Choose)

} // namespace TableEnums

/*
 * Holds plain data with no logic of its own: one list of enemy records beside eight separate lists
 * of strings. The records and the component each name their members in HX_FIELDS, which is what
 * ties them to the authored content, so a new member has to be added there as well as declared.
 */
#pragma once

// The enemy table (row n = the enemy body of card n) and short interface texts of several screens.

#include "engine/core/Component.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class EnemyDateBase : public hx::Component {
    HX_COMPONENT(EnemyDateBase)

public:
    using AtionType = TableEnums::AtionType;
    using AttackType = TableEnums::AttackType;

    // A default record has zero numbers, false flags, empty skills and action lists, and the
    // Normal attack type, so a value left out of a row stays at that default.
    struct Enemy {
        int Health = 0;
        int Sheild = 0;
        int MidHealth = 0;
        int MidShield = 0;
        int LowHealth = 0;
        int LowShield = 0;
        bool IsPassive = false;
        bool IsChoice = false;
        bool IsTime = false;
        std::string Skill;
        std::string PataSkill;
        int AttackCold = 0;
        int HeavyCold = 0;
        int DefenceCold = 0;
        int SpellCold = 0;
        int DefenceNumber = 0;
        int MidDefenceNumber = 0;
        int LowDefenceNumber = 0;
        std::vector<AtionType> LoopAtion;
        std::vector<AtionType> LowLoopAtion;
        std::vector<AtionType> RandomAtion;
        // The type is written with its TableEnums prefix because the member has the same name as
        // the alias in the enclosing class; the short form would not be valid here.
        TableEnums::AttackType AttackType = TableEnums::AttackType::Normal;

        friend bool operator==(const Enemy&, const Enemy&) = default;

        HX_FIELDS(Health, Sheild, MidHealth, MidShield, LowHealth, LowShield, IsPassive, IsChoice, IsTime,
                  Skill, PataSkill, AttackCold, HeavyCold, DefenceCold, SpellCold, DefenceNumber,
                  MidDefenceNumber, LowDefenceNumber, LoopAtion, LowLoopAtion, RandomAtion, AttackType)
    };

    // A row is found by its position alone, as a record carries no card number: card 12 uses
    // EnemyDate[12], so inserting or removing a row shifts the enemy bodies of all later cards.
    std::vector<Enemy> EnemyDate;
    std::vector<std::string> StartTextDate;
    std::vector<std::string> BMTextDate;
    std::vector<std::string> FightTextDate;
    std::vector<std::string> PataTextDate;
    std::vector<std::string> SprTextDate;
    std::vector<std::string> AndroidCardButtonText;
    std::vector<std::string> AndroidItemButtonText;
    std::vector<std::string> AndroidPataShopShowText;

    HX_FIELDS(EnemyDate, StartTextDate, BMTextDate, FightTextDate, PataTextDate, SprTextDate,
              AndroidCardButtonText, AndroidItemButtonText, AndroidPataShopShowText)
};

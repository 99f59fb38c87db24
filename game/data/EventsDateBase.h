/*
 * Pure table data: nested row structs gathered into vectors on one component, with no lookup,
 * sorting or checking of its own. Enemy groups come in two shapes, either rows that carry a key
 * such as terrain or country, or bare lists whose field name is the only key. The events, messages
 * and tower events carry numbers of their own, and nothing here stops two rows from sharing one. A
 * field added to a struct must also be added to its HX_FIELDS list by hand, while the defaulted
 * comparison picks it up by itself.
 */
#pragma once

// Map and tower events: enemy groups by terrain, country and act, the map events, city messages and the
// tower events. Events are found by the number their rows carry, not by index.

#include "engine/core/Component.h"
#include "game/data/AssetRef.h"
#include "game/data/CustomArrays.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class EventsDateBase : public hx::Component {
    HX_COMPONENT(EventsDateBase)

public:
    struct FieldEnemy {
        TableEnums::GridType gridType = TableEnums::GridType::Sea;
        std::vector<CustomArrays> Iron;
        std::vector<CustomArrays> IronMore;
        std::vector<CustomArrays> IronPlus;
        std::vector<CustomArrays> Silver;
        std::vector<CustomArrays> SilverMore;
        std::vector<CustomArrays> SilverPlus;
        std::vector<CustomArrays> Glod;
        std::vector<CustomArrays> Legend;
        // Compares member by member, lists by length and then content, so the same groups in
        // another order count as different.
        friend bool operator==(const FieldEnemy&, const FieldEnemy&) = default;
        HX_FIELDS(gridType, Iron, IronMore, IronPlus, Silver, SilverMore, SilverPlus, Glod, Legend)
    };
    struct CityEnemysDate {
        TableEnums::CountryType CountryType = TableEnums::CountryType::Empty;
        std::vector<CustomArrays> ActI;
        std::vector<CustomArrays> ActII;
        std::vector<CustomArrays> ActIII;
        friend bool operator==(const CityEnemysDate&, const CityEnemysDate&) = default;
        HX_FIELDS(CountryType, ActI, ActII, ActIII)
    };
    // The row does not say which act it belongs to; that follows from which of the three nest
    // lists below holds it.
    struct NestEnemyDate {
        std::vector<CustomArrays> EnemyDate;
        friend bool operator==(const NestEnemyDate&, const NestEnemyDate&) = default;
        HX_FIELDS(EnemyDate)
    };
    struct EventsDate {
        int EventNumber = 0;
        AssetRef Tu;
        std::string log;
        bool AlwaysLog = false;
        std::vector<std::string> Talk;
        std::vector<std::string> Choose1;
        std::vector<std::string> Choose2;
        std::vector<std::string> Choose3;
        std::vector<std::string> Choose4;
        std::vector<CustomArrays> Days;
        bool IsOnSea = false;
        bool IsOnec = false;
        bool IsOneAct = false;
        friend bool operator==(const EventsDate&, const EventsDate&) = default;
        HX_FIELDS(EventNumber, Tu, log, AlwaysLog, Talk, Choose1, Choose2, Choose3, Choose4, Days, IsOnSea,
                  IsOnec, IsOneAct)
    };
    struct MassageDate {
        int MassageNumber = 0;
        // A list here, although EventsDate has a single number under the same name, so one message
        // can name several events or none.
        std::vector<int> EventNumber;
        int PosNumber = 0;
        TableEnums::GridBuildType buildType = TableEnums::GridBuildType::None;
        std::string Name;
        std::string Talk;
        friend bool operator==(const MassageDate&, const MassageDate&) = default;
        HX_FIELDS(MassageNumber, EventNumber, PosNumber, buildType, Name, Talk)
    };
    struct PataDate {
        int Number = 0;
        TableEnums::GridType GridType = TableEnums::GridType::Sea;
        bool IsShowTu = false;
        // Both bounds start at 0, so a row that leaves them out holds the range 0 to 0, not an
        // open one.
        int MinProgress = 0;
        int MaxProgress = 0;
        std::string Name;
        AssetRef Tu;
        std::string Talk;
        int Cold = 0;
        int Odds = 0;
        int MinRank = 0;
        std::vector<std::string> Chooses;
        friend bool operator==(const PataDate&, const PataDate&) = default;
        HX_FIELDS(Number, GridType, IsShowTu, MinProgress, MaxProgress, Name, Tu, Talk, Cold, Odds, MinRank,
                  Chooses)
    };

    std::vector<FieldEnemy> FightDate;
    std::vector<CityEnemysDate> CityEnemysDates;
    // Nests are split by act first and by row second, the reverse of CityEnemysDates, where a
    // country's row holds all three acts.
    std::vector<NestEnemyDate> ActINestEnemy;
    std::vector<NestEnemyDate> ActIINestEnemy;
    std::vector<NestEnemyDate> ActIIINestEnemy;
    // From here to TeachEnemy each list is a single pool with no terrain, country or act key.
    std::vector<CustomArrays> HalfHorseEnemy;
    std::vector<CustomArrays> DwarfEnemy;
    std::vector<CustomArrays> DragonEnemy;
    std::vector<CustomArrays> UndeadEnemy;
    std::vector<CustomArrays> HaiDaoEnemy;
    std::vector<CustomArrays> GhostShipEnemy;
    std::vector<CustomArrays> KrakenEnemy;
    // The tutorial's end-city siege: one wave of its own, sized for the tutorial's deck and its pages.
    std::vector<CustomArrays> TeachEnemy;
    std::vector<AssetRef> Tus;
    std::vector<EventsDate> EventsDates;
    std::vector<MassageDate> MassagesDate;
    std::vector<PataDate> PataDates;

    HX_FIELDS(FightDate, CityEnemysDates, ActINestEnemy, ActIINestEnemy, ActIIINestEnemy, HalfHorseEnemy,
              DwarfEnemy, DragonEnemy, UndeadEnemy, HaiDaoEnemy, GhostShipEnemy, KrakenEnemy, TeachEnemy, Tus,
              EventsDates, MassagesDate, PataDates)
};

/*
 * Holds table rows as plain data: small structs with default values, gathered in lists and single
 * fields of one component. TableLoader fills the component from JSON text by way of
 * TableLoader::fill, which reads it and then runs the table checks over it. Nothing here looks up,
 * validates or changes a row, so range checks belong to the readers of the data.
 */
#pragma once

// Hero jobs (row n = job n), the tutorial pages and many interface texts, sounds and effects.

#include "engine/core/Component.h"
#include "game/data/AssetRef.h"
#include "game/data/GridDateBase.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class heroDateBase : public hx::Component {
    HX_COMPONENT(heroDateBase)

public:
    using JobType = TableEnums::JobType;

    // A row that gives no values stays a fighter with zero stats and no passive skills. The
    // defaulted comparison covers all members, so a new member needs an equality operator of its
    // own type.
    struct Hero {
        AssetRef HeadTu;
        // The type is written with its full qualifier because the member has the same name and
        // hides the class's JobType alias inside this struct.
        TableEnums::JobType JobType = TableEnums::JobType::fighter;
        std::string HeroJob;
        std::string JobTalk;
        bool IsFirst = false;
        int Level = 0;
        std::string ActionTalk;
        int ActionNumber = 0;
        bool IsDifferent = false;
        std::string ActIIIActionTalk;
        int ActIIIActionNumber = 0;
        int Health = 0;
        int Attack = 0;
        int Magic = 0;
        int ActiveSkillNumber = 0;
        int ReplaceSkillNumber = 0;
        std::vector<int> PassiveSkillNumber;
        friend bool operator==(const Hero&, const Hero&) = default;
        // The comparison above picks up a new member by itself, but this list does not: the name
        // has to be added here by hand.
        HX_FIELDS(HeadTu, JobType, HeroJob, JobTalk, IsFirst, Level, ActionTalk, ActionNumber, IsDifferent,
                  ActIIIActionTalk, ActIIIActionNumber, Health, Attack, Magic, ActiveSkillNumber,
                  ReplaceSkillNumber, PassiveSkillNumber)
    };
    // TeachDiType is an asset reference in spite of its name, while TeachType is a bare number
    // that no enum limits.
    struct TeachDate {
        int TeachType = 0;
        int TeachNumber = 0;
        std::string Text;
        AssetRef TeachDiType;
        bool NeedSearch = false;
        int PosX = 0;
        int PosY = 0;
        friend bool operator==(const TeachDate&, const TeachDate&) = default;
        HX_FIELDS(TeachType, TeachNumber, Text, TeachDiType, NeedSearch, PosX, PosY)
    };
    struct PataCountsText {
        std::string Name;
        std::string Talk;
        int add = 0;
        bool IsRepeat = false;
        friend bool operator==(const PataCountsText&, const PataCountsText&) = default;
        HX_FIELDS(Name, Talk, add, IsRepeat)
    };
    // Talk and Cost are separate lists, and nothing in the type keeps them equally long. Check
    // both sizes before using one index for the two.
    struct PataShopOptionDate {
        bool IsJobLock = false;
        int Number = 0;
        std::string Name;
        std::vector<std::string> Talk;
        std::vector<int> Cost;
        bool IsRepeat = false;
        friend bool operator==(const PataShopOptionDate&, const PataShopOptionDate&) = default;
        HX_FIELDS(IsJobLock, Number, Name, Talk, Cost, IsRepeat)
    };

    // The position is the key, so a row inserted in the middle gives all later jobs the wrong row.
    // Add new jobs at the end.
    std::vector<Hero> HeroDate;
    std::vector<int> HeroOrder;
    std::vector<std::string> ScrollShowDate;
    std::vector<AssetRef> BGms;
    std::vector<AssetRef> Click;
    std::vector<AssetRef> TrunChangeSpr;
    AssetRef TrunChangeAni;
    std::vector<AssetRef> CountEff;
    AssetRef NewlogEff;
    std::vector<AssetRef> ClearCountTalkEff; // the clear badge's five speech pictures, by streak
    AssetRef WinBGM;
    AssetRef WinPS;
    AssetRef WinAni;
    AssetRef LoseBGM;
    AssetRef LosePS;
    AssetRef LoseAni;
    AssetRef GameEnd;
    AssetRef GameEndController;
    std::vector<std::string> EventLogs;
    std::vector<std::string> CountTxt;
    std::vector<AssetRef> HeroRares;
    std::string UnBlockTxt;
    std::vector<std::string> TimeStr;
    std::vector<TeachDate> TeachDates;
    AssetRef Default;
    AssetRef OutLine;
    // Uses the grid table's own map type, so a change to GridDateBase::MapDate also changes what
    // this table stores.
    GridDateBase::MapDate TeachMapDate;
    AssetRef TeachMapSpr;
    std::vector<std::string> BigTipsDate;
    std::vector<AssetRef> BigTipsSpr;
    std::vector<std::string> BigTipsText;
    std::vector<std::string> PataShopTipsText;
    std::vector<PataCountsText> PataCountTexts;
    std::vector<PataShopOptionDate> PataShopOptionDates;

    HX_FIELDS(HeroDate, HeroOrder, ScrollShowDate, BGms, Click, TrunChangeSpr, TrunChangeAni, CountEff,
              NewlogEff, ClearCountTalkEff, WinBGM, WinPS, WinAni, LoseBGM, LosePS, LoseAni, GameEnd,
              GameEndController, EventLogs, CountTxt, HeroRares, UnBlockTxt, TimeStr, TeachDates, Default,
              OutLine, TeachMapDate, TeachMapSpr, BigTipsDate, BigTipsSpr, BigTipsText, PataShopTipsText,
              PataCountTexts, PataShopOptionDates)
};

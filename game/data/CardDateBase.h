#pragma once

// The card table and the shared name lists, pictures, effect templates and short texts that many screens
// use. One instance, a child of the game-state object; everything in it is authored content except the
// name dictionaries (built by the table loader) and the creation step's scaling of health and shield.

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "game/data/AssetRef.h"
#include "game/data/CustomArrays.h"
#include "game/data/TableEnums.h"

#include <string>
#include <vector>

class CardDateBase : public hx::Component {
    HX_COMPONENT(CardDateBase)

public:
    using CountryType = TableEnums::CountryType;
    using NationType = TableEnums::NationType;
    using ColourType = TableEnums::ColourType;
    using SkillTarget = TableEnums::SkillTarget;
    using JobType = TableEnums::JobType; // heroDateBase::JobType

    // The card record: the most copied value of the game (deck, piles, slots, markets, saves).
    struct Card {
        int Number = 0;
        int Level = 0;
        TableEnums::JobType JobType = TableEnums::JobType::fighter;
        int OnlyNumber = 0;
        std::string Name;
        AssetRef Tu;
        AssetRef Tus;
        int Health = 0;
        int NowHealth = 0;
        int Attack = 0;
        int Shield = 0;
        int Magic = 0;
        std::string SkillName;
        bool IsPassive = false;
        std::string SkillBefore;
        std::string PataSkill;
        SkillTarget Skilltarget = SkillTarget::None;
        AssetRef effect;
        int SkillTimes = 0;
        CountryType countryType = CountryType::Empty;
        NationType nationType = NationType::No;
        int Rare = 0;
        ColourType colour01 = ColourType::Empty;
        ColourType colour02 = ColourType::Empty;
        ColourType colour03 = ColourType::Empty;
        int Power = 0;
        ColourType Combo01 = ColourType::Empty;
        ColourType Combo02 = ColourType::Empty;
        ColourType Combo03 = ColourType::Empty;
        int Fix = 0;
        std::vector<std::string> Dates;

        friend bool operator==(const Card&, const Card&) = default;

        HX_FIELDS(Number, Level, JobType, OnlyNumber, Name, Tu, Tus, Health, NowHealth, Attack, Shield, Magic,
                  SkillName, IsPassive, SkillBefore, PataSkill, Skilltarget, effect, SkillTimes, countryType,
                  nationType, Rare, colour01, colour02, colour03, Power, Combo01, Combo02, Combo03, Fix,
                  Dates)
    };

    struct CountryNameDicSt {
        CountryType countryType = CountryType::Empty;
        std::string name;
        friend bool operator==(const CountryNameDicSt&, const CountryNameDicSt&) = default;
        HX_FIELDS(countryType, name)
    };
    struct NationNameDicSt {
        NationType nationType = NationType::No;
        std::string name;
        friend bool operator==(const NationNameDicSt&, const NationNameDicSt&) = default;
        HX_FIELDS(nationType, name)
    };
    struct JobNameDicSt {
        TableEnums::JobType JobType = TableEnums::JobType::fighter;
        std::string name;
        friend bool operator==(const JobNameDicSt&, const JobNameDicSt&) = default;
        HX_FIELDS(JobType, name)
    };
    struct CardRareDicSt {
        int CardRare = 0;
        std::string name;
        friend bool operator==(const CardRareDicSt&, const CardRareDicSt&) = default;
        HX_FIELDS(CardRare, name)
    };
    // update[k]: the increments for a copy of this job at Level k: [0] Attack, [1] Magic, [2] Health and
    // NowHealth, [3] Shield.
    struct UpdateSt {
        TableEnums::JobType JobType = TableEnums::JobType::fighter;
        std::vector<CustomArrays> update;
        friend bool operator==(const UpdateSt&, const UpdateSt&) = default;
        HX_FIELDS(JobType, update)
    };
    struct StartJobTalk {
        TableEnums::JobType JobType = TableEnums::JobType::fighter;
        std::string talk;
        std::vector<CountryNameDicSt> EveryCountryTalk;
        friend bool operator==(const StartJobTalk&, const StartJobTalk&) = default;
        HX_FIELDS(JobType, talk, EveryCountryTalk)
    };

    // Built by the table loader from the lists below (first entry of a key wins).
    hx::OrderedMap<CountryType, std::string> CountryNameDic;
    hx::OrderedMap<NationType, std::string> NationNameDic;
    hx::OrderedMap<JobType, std::string> JobNameDic;
    hx::OrderedMap<int, std::string> CardRareDic;
    std::vector<CountryNameDicSt> CountryNameDicList;
    std::vector<NationNameDicSt> NationNameDicList;
    std::vector<JobNameDicSt> JobNameDicList;
    std::vector<CardRareDicSt> CardRareDicList;
    std::string DefautDropDown;
    std::vector<std::string> SpecialChara;
    std::vector<std::string> SpecialCharaTalk;
    std::vector<AssetRef> AllCountry;
    AssetRef TorchFire;
    AssetRef BG;
    AssetRef Title;
    AssetRef HurtGo;
    AssetRef DefenceGo;
    AssetRef BeShieldGo;
    AssetRef BeHealthGo;
    AssetRef EatGo;
    AssetRef Bow;
    AssetRef Through;
    AssetRef Sweep;
    AssetRef Boom;
    std::vector<Card> CardDate;
    std::vector<int> CardOrder;
    std::vector<AssetRef> RareS;
    std::vector<UpdateSt> Updates;
    std::vector<UpdateSt> PataBuffDate;
    std::vector<UpdateSt> PataHeroBuffDate;
    AssetRef Block;
    std::string UnGet;
    std::string None;
    std::vector<std::string> LoadTalks;
    std::vector<std::string> DifficultyName;
    std::vector<std::string> DifficultyTalk;
    std::vector<StartJobTalk> startJobTalks;
    std::vector<std::string> BlockInfo;

    HX_FIELDS(CountryNameDic, NationNameDic, JobNameDic, CardRareDic, CountryNameDicList, NationNameDicList,
              JobNameDicList, CardRareDicList, DefautDropDown, SpecialChara, SpecialCharaTalk, AllCountry,
              TorchFire, BG, Title, HurtGo, DefenceGo, BeShieldGo, BeHealthGo, EatGo, Bow, Through, Sweep,
              Boom, CardDate, CardOrder, RareS, Updates, PataBuffDate, PataHeroBuffDate, Block, UnGet, None,
              LoadTalks, DifficultyName, DifficultyTalk, startJobTalks, BlockInfo)

    // The creation step: every card's Health (and NowHealth) becomes trunc(Health * 1.5f) and its Shield
    // trunc(Shield * 1.2f), in single precision. Runs once per table: a copy of a table that has had it
    // (a clone of the object, a second load into the same holder) is not scaled again. Returns false when
    // it had already run.
    bool applyCreationStep();
    bool creationStepDone() const { return creationStepDone_; }

private:
    // Not a field: it travels with C++ copies (template clones) but never through content or saves.
    bool creationStepDone_ = false;
};

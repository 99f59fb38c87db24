#pragma once

// The one game-state object: it lives from the first scene until the game quits and holds the data
// tables, the running campaign or tower run, the chosen profile, the play-time clocks and the shared
// rule operations every subsystem calls. Other parts reach it through Globle::Ins() and read and write
// its fields directly, so the field names below are an interface.
//
// The operations are split over source files by area: GlobleState.cpp (lifecycle, clocks, top bar,
// tips, sounds), GlobleSetup.cpp (new runs, job change), GlobleEconomy.cpp (money, food, calendar,
// prices, relations), GlobleStatuses.cpp (run statuses), GlobleDeck.cpp (deck), GlobleItems.cpp
// (items, equipment, quest scrolls); the run save and the profile live in files of their own.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Task.h"
#include "game/data/CardDateBase.h"
#include "game/data/EnemyDateBase.h"
#include "game/data/FileSave.h"
#include "game/data/GridDateBase.h"
#include "game/data/ItemDateBase.h"
#include "game/data/SkillDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"
#include "game/data/heroDateBase.h"
#include "game/map/BMapC.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TopC;
class PataPointC;
struct SaveNew;
struct FileDateNew;

class Globle : public hx::Component {
    HX_COMPONENT(Globle)

public:
    // The run's hero; a value record copied whole into saves and run logs.
    struct TheHero {
        int JobNumber = 0; // row of the hero table
        std::string HeroJob;
        std::string JobTalk;
        std::string LastJob; // earlier job names, each preceded by a blank
        int Level = 0;
        heroDateBase::JobType JobType = heroDateBase::JobType::fighter;
        ::CardDateBase::CountryType CountryType = ::CardDateBase::CountryType::Empty; // home country
        bool IsIns = false;                                                           // a first job
        int MaXHealth = 0;
        int MaXAttack = 0;
        int MaXMagic = 0;
        int Shield = 0;
        int HealthPlus = 0;
        int AttackPlus = 0;
        int MagicPlus = 0;
        int DamageHealth = 0;
        int DamageAttack = 0;
        int DamageMagic = 0;
        std::array<int, 4> Actives = {0, 0, 0, 0};
        std::vector<int> Passives;

        friend bool operator==(const TheHero&, const TheHero&) = default;
        HX_FIELDS(JobNumber, HeroJob, JobTalk, LastJob, Level, JobType, CountryType, IsIns, MaXHealth,
                  MaXAttack, MaXMagic, Shield, HealthPlus, AttackPlus, MagicPlus, DamageHealth, DamageAttack,
                  DamageMagic, Actives, Passives)
    };

    struct EquipStats {
        int Health = 0;
        int Attack = 0;
        int Magic = 0;
        int Shield = 0;
        friend bool operator==(const EquipStats&, const EquipStats&) = default;
        HX_FIELDS(Health, Attack, Magic, Shield)
    };

    // The reduced card of saves and run logs; loading rebuilds the full record from the card table.
    struct CardForSaveNew {
        int Number = 0;
        int Level = 0;
        int OnlyNumber = 0;
        int Health = 0;
        int NowHealth = 0;
        int Attack = 0;
        int Shield = 0;
        int Magic = 0;
        int Rare = 0;
        int Fix = 0;
        std::vector<std::string> Dates;
        friend bool operator==(const CardForSaveNew&, const CardForSaveNew&) = default;
        HX_FIELDS(Number, Level, OnlyNumber, Health, NowHealth, Attack, Shield, Magic, Rare, Fix, Dates)
    };

    // The card form of the old save files, read once by the upgrade.
    struct CardForSave {
        int Number = 0;
        int Level = 0;
        int OnlyNumber = 0;
        int Health = 0;
        int NowHealth = 0;
        int Attack = 0;
        int Shield = 0;
        int Magic = 0;
        int Rare = 0;
        friend bool operator==(const CardForSave&, const CardForSave&) = default;
        HX_FIELDS(Number, Level, OnlyNumber, Health, NowHealth, Attack, Shield, Magic, Rare)
    };

    // ---- Scene wiring and tables (never saved) ----
    bool IsTest = false; // developer flag: debug keys of the map, tower, battle, board and start menu
    int test01 = 0;      // board cell (row, column) whose colour the board's debug key prints
    int test02 = 0;
    hx::Handle<::CardDateBase> CardDateBase;
    hx::Handle<::EnemyDateBase> EnemyDateBase;
    hx::Handle<::heroDateBase> HeroDateBase;
    hx::Handle<::SkillDateBase> SkillDateBase;
    hx::Handle<::ItemDateBase> ItemDateBase;
    bool IsAndroid = false;
    // `ins`: the one live instance, see Ins() (kept out of the instance fields).
    std::vector<::CardDateBase::NationType> HaveNation;
    // Names of the archives held open in the registry for the scenes: [0] "AB/datebm.date",
    // [1] "AB/bmhero.wenjian", [2] "AB/datefight.date" ("" while not open).
    std::array<std::string, 3> DateBases;

    // ---- Run state, profile state and the rest ----
    std::vector<int> ArtifactItem;
    bool IsFirstStart = true;
    std::vector<int> EnemyNumbersList;
    int RandomSeed = 0;
    int eventactnumber = 0;
    int eventdatesave = 0;
    bool HaveCaptive = true;
    std::vector<StatesDate::State> states;
    std::vector<GridDateBase::Grid> MapGrids;
    std::vector<BMapC::CityDate> CityDates;
    int NowGridNumber = 0;
    bool IsSea = false;
    bool IsActTwo = true;
    int MapNumber = 0;
    int ActNumber = 0; // 0 in a tower run, 1..3 the campaign's acts
    bool IsBack = false;
    GridDateBase::GridType NowField = GridDateBase::GridType::Sea;
    int GaiTeCountry = 0;
    ::CardDateBase::CountryType EnemyCountry = ::CardDateBase::CountryType::Empty;
    hx::OrderedMap<::CardDateBase::CountryType, int> CountryDic;
    std::vector<::CardDateBase::CountryType> CityFriends;
    std::vector<int> UsedEvents;
    std::vector<int> MovedGridNumber;
    int TempFightTimes = 0;
    int AllFightTimes = 0;
    int LastOnlyNumber = 0;
    std::vector<::CardDateBase::Card> AllDeck;
    TheHero NowHero;
    EquipStats NowEquip;    // not saved, recomputed
    EquipStats MinionEquip; // not saved, recomputed
    EquipStats MinionState;
    EquipStats HeroState;
    std::vector<int> EquipItems = std::vector<int>(9, 0);
    std::vector<int> PackItems;
    std::vector<std::array<int, 4>> ScrollNumber; // [item, job, need, progress]
    std::shared_ptr<const hx::AudioClip> GetFoodAu;
    std::shared_ptr<const hx::AudioClip> GetMoneyAu;
    hx::Handle<::TopC> TopC;
    int Money = 2000;
    int Food = 100;
    int Year = 1;  // in a tower run: the rank
    int Mouth = 1; // in a tower run: the steps per rank
    int Day = 1;   // in a tower run: the step
    static constexpr int FoodTop = 999;
    static constexpr int MoneyTop = 99999;
    int TempMoney = 0;
    int TempFood = 0;
    std::string FileName;
    int FileNumber = 0;
    FileSave NowFile;
    std::array<int, 17> PataCountDate = {};
    std::array<int, 2> PataMaxRank = {};
    std::array<int, 12> PataShopOption = {};
    std::array<int, 2> PataShopJobLock = {};
    int PataShopPoint = 0;
    hx::Handle<::PataPointC> PataPointC;
    bool PataCoutIsOver = true;
    std::array<int, 5> NowTime = {};
    int LoadType = 0;
    std::array<int, 2> AllTime = {0, 0};     // minutes, seconds
    std::array<int, 2> FileAllTime = {0, 0}; // minutes, seconds not yet added to the slot index
    bool BeginTiming = false;
    hx::TaskHandle TimeCor;
    std::vector<int> UnBlockTips;
    std::array<int, 4> UnBlockTeach = {0, 0, 0, 0};
    int UnBlockDifficulty = 0;
    int NowDifficulty = 0;
    std::vector<int> GetCardList;
    std::vector<int> UnBlockCardList;
    std::vector<int> UnBlockItemList;
    std::vector<int> UnBlockJobList;
    std::vector<std::vector<int>> EventLog;

    HX_FIELDS(IsTest, test01, test02, CardDateBase, EnemyDateBase, HeroDateBase, SkillDateBase, ItemDateBase,
              IsAndroid, HaveNation, DateBases, ArtifactItem, IsFirstStart, EnemyNumbersList, RandomSeed,
              eventactnumber, eventdatesave, HaveCaptive, states, MapGrids, CityDates, NowGridNumber, IsSea,
              IsActTwo, MapNumber, ActNumber, IsBack, NowField, GaiTeCountry, EnemyCountry, CountryDic,
              CityFriends, UsedEvents, MovedGridNumber, TempFightTimes, AllFightTimes, LastOnlyNumber,
              AllDeck, NowHero, NowEquip, MinionEquip, MinionState, HeroState, EquipItems, PackItems,
              ScrollNumber, GetFoodAu, GetMoneyAu, TopC, Money, Food, Year, Mouth, Day, TempMoney, TempFood,
              FileName, FileNumber, NowFile, PataCountDate, PataMaxRank, PataShopOption, PataShopJobLock,
              PataShopPoint, PataPointC, PataCoutIsOver, NowTime, LoadType, AllTime, FileAllTime, BeginTiming,
              TimeCor, UnBlockTips, UnBlockTeach, UnBlockDifficulty, NowDifficulty, GetCardList,
              UnBlockCardList, UnBlockItemList, UnBlockJobList, EventLog)

    // ---- Lifecycle, clocks, top bar, tips and sounds (GlobleState.cpp) ----

    // The live instance, null before the first Globle wakes and after it goes.
    static Globle* Ins();

    // Places a Globle as every scene builder does: a root object "Globle" with its sound source and the
    // music source on its first child "BGM". Returns the live instance: the new one, or the one already
    // kept (the copy then destroys itself, as in any later scene).
    static Globle* createForScene();

    void awake() override;
    void start() override;
    void onDestroy() override;

    static std::array<int, 5> GetNowTime();
    hx::Task Timing();
    void TimeAdd();
    void OpenBigTips(int number);
    void TopRefresh();
    hx::Task ChangeTextAni();
    void ChangeBGM(int BGMnumber);
    void ClickAudio(int number);
    static bool IsPointerOverUIObject();

    // ---- New run set-up (GlobleSetup.cpp) ----
    void InsGlobleDate(heroDateBase::JobType jobType, ::CardDateBase::CountryType countryType,
                       int difficulty);
    void InsPataDate(heroDateBase::JobType jobType, ::CardDateBase::CountryType countryType);
    void InsTeachDate();
    void ChangeJob(int JobNumber);

    // ---- Economy, calendar and relations (GlobleEconomy.cpp) ----
    void ChangeMoney(int number, bool HaveNoisy);
    void ChangeFood(int number, bool HaveNoisy);
    void DayOver(int number);
    int GetFoodCost() const;
    int GetCardCost(int Rare, ::CardDateBase::NationType nationType,
                    ::CardDateBase::CountryType countryType) const;
    int JudgeNowDiff() const;
    void ChangeCountryDic(::CardDateBase::CountryType countryType, int number);
    void ChangeGaiTeCountry(int number);

    // ---- Run statuses (GlobleStatuses.cpp) ----
    int GetStatesNumber(int stateType) const;
    void AddStates(int stateType, int stateRank, bool CanReduce, std::vector<int> date);
    void CloseStates(int statepos);
    void StatesTrunAdd(int number);
    void HeroStateRefresh();
    void MinionsStateRefresh();

    // ---- Deck (GlobleDeck.cpp) ----
    int GetCard(int CardNumber);
    int GetCardBuff(::CardDateBase::Card card);
    ::CardDateBase::Card PataCardBuff(int CardNumber, int buffLevel) const;
    void CardUpdate(int cardonlynumber);
    void AllDeckHealth(int number, ::CardDateBase::NationType Type, bool AllNoUndead);
    void AllDeckAutoHealth(bool IsDamage);
    void AllDeckChangeStates(int statetype, int number, ::CardDateBase::NationType Type, bool AllNoUndead);
    std::array<int, 3> IsInDeck(int CardNumber) const; // {found 0/1, highest level, highest magic}
    bool IsInAmyBase(int CardNumber) const;
    std::vector<TableEnums::ChessColourType> GetColourTypes(int CardNumber) const;
    std::vector<int> HaveThisNation(::CardDateBase::NationType Type) const;
    int GetOneCardPos(int onlynumber) const;
    int GetLevel(int CardNumber, int CardRare, int Fix) const;

    // ---- Items, equipment and quest scrolls (GlobleItems.cpp) ----
    void GetItems(int ItemNumber);
    int IntoEquipItem(int ItemNumber, int TypeNumber);
    int RemovePackItems(int IndexNumber);
    void NowEquipRefresh();
    std::array<int, 2> GetRandomItem(ItemDateBase::RareType rare);
    // A copy of the first entry of that job, or a made-up entry [0, job, need, 0] that is not stored.
    std::array<int, 4> ScrollNumberGet(int heronumber) const;
    void ScrollNumberAdd(int heronumber, int addnumber);
    void SpcScrollNumberAdd(int heronumber, int addnumber);
    void ScrollNumberBeZero(int heronumber);
    bool ScrollNumberHaveDone(int heronumber) const;
    void SpcScrollNumber();

    // ---- Profile and run log (GlobleProfile.cpp, persistence) ----
    void AddAllCardDate(int CardNumber, bool IsGetCard);
    void AddAllItemDate(int number);
    void AddAllJobDate(int number);
    void SaveLog(int EndType, bool IsNewGame);

    // ==== Run save, profile, slot index and run log (GlobleSave.cpp, GlobleProfile.cpp) ====
    // Run save: the tower file while ActNumber is 0, the campaign file otherwise.
    void BeSaveGame();
    SaveNew CreatSaveDate();
    void BeLoadGame(const SaveNew& save);
    static CardForSaveNew TransCardForSave(const ::CardDateBase::Card& card);
    ::CardDateBase::Card TransSaveToCard(const CardForSaveNew& saved) const;
    static BMapC::CityDateForSaveNew TransCityForSave(const BMapC::CityDate& city);
    BMapC::CityDate TransSaveToCity(const BMapC::CityDateForSaveNew& saved) const;
    std::vector<std::string> GetSaveDates(std::vector<std::string> olddate) const;
    static bool IsSaveActII(const std::vector<std::string>& date);
    void SetSaveDate(const std::vector<std::string>& date);
    // Reads the campaign (false) or tower (true) save into `out`; false when it is missing or unreadable
    // (an unreadable one is moved aside), `out` then unchanged.
    static bool ReadSaveFile(bool tower, SaveNew& out);

    // Slot index and profile.
    void InsFile(); // scene start: the slot index, then the chosen profile
    // The slot index made again from the profile files on disk: profile file N fills slot N with its name
    // ("Hero" when it has none) and play time. An unreadable profile is moved aside by its loader and its
    // slot left empty. False when no profile could be read (`out` is then three empty slots).
    bool IndexFromProfiles(FileSave& out);
    bool IsFileReadNow() const;
    void RefreshFile();
    // The chosen slot's profile, held in memory from the first read until the slot changes; null when
    // no slot is chosen or its file is missing or unreadable. Change it, then SaveNowProfile(). The run
    // logs (fileLogs) are changed by SaveLog only: their text is kept between rewrites.
    FileDateNew* NowProfile();
    void SaveNowProfile();
    std::vector<int> GetEventLog(int PosNumber) const;
    static std::vector<CardForSaveNew> SaveCardAddHealth(std::vector<CardForSaveNew> oldlist);

    // Tower meta progress.
    void PataProgressAdd();
    void PataMaxDateAdd();
    void ChangePataShopPoint(int Number);
    void ChangePataShopOption(bool IsJob, int Index, int Cost);
    void OpenPataShopOption(int Index, bool IsOpen);
    void PataCoutLog();

private:
    // Reads the profile of `slot` from disk into the cache (true on success).
    bool ReloadProfile(int slot);
    // Writes `record` into the profile's Dates, replacing every entry of `key` or appending it.
    void SetTowerRecord(std::string_view key, const std::string& record);

    std::shared_ptr<FileDateNew> profile_; // the cached profile (shared_ptr: FileDateNew is incomplete here)
    int profileSlot_ = 0;                  // slot the cache belongs to, 0 none
    // The serialised run logs: the bulk of the profile, changed only by SaveLog, so a rewrite at the end
    // of a move serialises just the rest.
    std::string profileLogsJson_;
    bool profileLogsDirty_ = true;

public:
    // ==== end of the persistence block ====

    // ---- Guarded table rows: null (and logged) for a missing table or a number outside it ----
    const ::CardDateBase::Card* CardRow(int number) const;
    const heroDateBase::Hero* HeroRow(int number) const;
    const ItemDateBase::Item* ItemRow(int number) const;

    // Name of the active scene ("" before any scene is loaded).
    static std::string ActiveScene();

private:
    void LoadAB();
    // Finds the top bar by the tag "Top" once and keeps it.
    ::TopC* FindTop();
    // Need of the ritual of job j by the ritual rule (0 for a job outside the hero table).
    int RitualNeed(int heronumber) const;
    // A new copy number: LastOnlyNumber + 1, or 1 on an empty deck.
    int NextOnlyNumber();
    // Deck positions chosen by AllDeckHealth / AllDeckChangeStates.
    bool DeckCardChosen(const ::CardDateBase::Card& card, ::CardDateBase::NationType Type,
                        bool AllNoUndead) const;
    bool HasPassive(int passive) const;
    void ResetRunLists();
    void RestartTiming();
    // ChangeJob to the job's starting hero record; returns its starting cards (none for other jobs).
    std::vector<int> SetStartJob(heroDateBase::JobType jobType);

    static hx::Handle<Globle> ins_;
};

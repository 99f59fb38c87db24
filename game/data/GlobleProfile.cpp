// Globle: the slot index, the chosen profile, the run log and the tower meta progress.
//
// The profile is rewritten whole at every end of a move, so it is read from disk once per slot change
// and kept in memory; each rewrite serialises that record and queues the atomic write. Nothing else in
// the game writes the profile file behind this cache (the front end creates a profile, then calls
// RefreshFile, which reads it again).

#include "engine/core/Entity.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/Settings.h"
#include "game/SceneNames.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/data/LoadChecks.h"
#include "game/data/SaveNew.h"
#include "game/data/SaveTexts.h"
#include "game/tower/PataPointC.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace {
constexpr const char* kFileNumberSetting = "FileNumber";

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string ProfilePath(int slot) {
    return hx::Paths::dataPath(FileDateNew::path(slot));
}

bool IsFirstDay(int year, int mouth, int day) {
    return year == 1 && mouth == 1 && day == 1;
}

// [year, month, day, -PosNumber, then per "enemy" piece of the text the enemy country and per "country"
// piece the owner of the city on the hero's cell].
std::vector<int> EventLogEntry(std::string_view text, std::array<int, 3> date, int PosNumber,
                               ::CardDateBase::CountryType enemy, ::CardDateBase::CountryType owner) {
    std::vector<int> entry = {date[0], date[1], date[2], -PosNumber};
    for (std::string_view piece : SaveTexts::split(text, '-')) {
        if (piece == "enemy") {
            entry.push_back(static_cast<int>(enemy));
        } else if (piece == "country") {
            entry.push_back(static_cast<int>(owner));
        }
    }
    return entry;
}

template <class City>
::CardDateBase::CountryType OwnerOnCell(const std::vector<City>& cities, int gridNumber) {
    for (const City& city : cities) {
        if (city.GridNumber == gridNumber) {
            return city.OverCountryType;
        }
    }
    return ::CardDateBase::CountryType::Empty;
}

// The run-end entry for each end type: won, lost, given up.
int EndEntryFor(int EndType) {
    switch (EndType) {
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return 3;
    default:
        hx::Log::warning("Globle::SaveLog: unknown end %d", EndType);
        return 0;
    }
}
} // namespace

// ---- Slot index and profile ----

void Globle::InsFile() {
    const std::string path = hx::Paths::dataPath(FileSave::IndexFile);
    // Loaded without testing first that it exists: a pipe or a folder where the index should be is then
    // moved aside like an unreadable file, instead of being taken for none and blocking every rewrite.
    FileSave index;
    const hx::LoadStatus status = hx::loadRecordFile(path, index, LoadChecks::fileOptions());
    if (status == hx::LoadStatus::Ok) {
        LoadChecks::checkIndex(index);
        NowFile = std::move(index);
        RefreshFile();
        return;
    }
    // Missing on a first start; unreadable when the loader moved it aside (kept for inspection). Either way
    // the profiles on disk say who was in which slot: an empty index over them would show the player's
    // profiles as gone.
    FileSave rebuilt;
    if (IndexFromProfiles(rebuilt)) {
        hx::Log::warning("Globle::InsFile: slot index %s; rebuilt from the profiles on disk",
                         status == hx::LoadStatus::Missing ? "missing" : "unreadable");
        hx::saveRecordFile(path, rebuilt);
        NowFile = std::move(rebuilt);
        RefreshFile();
        return;
    }
    if (status == hx::LoadStatus::Unreadable) {
        hx::Log::warning("Globle::InsFile: slot index unreadable and no profile to rebuild it from; "
                         "starting a new one");
    }
    hx::saveRecordFile(path, FileSave{});
    NowFile = FileSave{};
}

bool Globle::IndexFromProfiles(FileSave& out) {
    out = FileSave{};
    bool found = false;
    for (int slot = 1; slot <= static_cast<int>(out.FileNumber.size()); ++slot) {
        FileDateNew p;
        if (hx::loadRecordFile(ProfilePath(slot), p, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
            continue;
        }
        LoadChecks::checkProfile(p, slot, LoadChecks::tablesOf(this));
        const auto i = static_cast<std::size_t>(slot - 1);
        out.FileName[i] = p.FileName.empty() ? "Hero" : p.FileName; // the name a blank entry gets
        out.FileNumber[i] = slot;
        out.AllTime[i] = p.AllTime;
        found = true;
    }
    return found;
}

bool Globle::IsFileReadNow() const {
    if (hx::Settings::has(kFileNumberSetting)) {
        return hx::Settings::getInt(kFileNumberSetting) != 0;
    }
    return FileNumber != 0 && hx::Files::exists(ProfilePath(FileNumber));
}

bool Globle::ReloadProfile(int slot) {
    profile_.reset();
    profileSlot_ = 0;
    if (slot < 1 || slot > 3) {
        return false;
    }
    const std::string path = ProfilePath(slot);
    auto record = std::make_shared<FileDateNew>();
    if (hx::loadRecordFile(path, *record, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
        // None, or unreadable and moved aside by the loader: the slot counts as having no profile rather
        // than being overwritten.
        return false;
    }
    LoadChecks::checkProfile(*record, slot, LoadChecks::tablesOf(this));
    profile_ = std::move(record);
    profileSlot_ = slot;
    profileLogsDirty_ = true;
    return true;
}

FileDateNew* Globle::NowProfile() {
    if (!profile_ || profileSlot_ != FileNumber) {
        ReloadProfile(FileNumber);
    }
    return profile_.get();
}

void Globle::SaveNowProfile() {
    if (!profile_ || profileSlot_ < 1) {
        return;
    }
    if (profileLogsDirty_) {
        profileLogsJson_ = hx::toJson(profile_->fileLogs);
        profileLogsDirty_ = false;
    }
    // The rest of the record with an empty log list, then the kept log text put in its place. The key
    // with its raw quotes cannot occur inside a string value (quotes there are escaped).
    std::vector<FileLogNew> logs;
    logs.swap(profile_->fileLogs);
    std::string json = hx::toJson(*profile_);
    logs.swap(profile_->fileLogs);
    constexpr std::string_view kEmptyLogs = "\"fileLogs\":[]";
    const std::size_t at = json.find(kEmptyLogs);
    if (at == std::string::npos) {
        json = hx::toJson(*profile_);
    } else {
        json.replace(at + kEmptyLogs.size() - 2, 2, profileLogsJson_);
    }
    hx::Files::write(ProfilePath(profileSlot_), std::move(json));
}

void Globle::RefreshFile() {
    if (!hx::Settings::has(kFileNumberSetting)) {
        return;
    }
    FileNumber = hx::Settings::getInt(kFileNumberSetting);
    if (FileNumber > 3) {
        // No such slot: taken as none chosen, as a missing one is.
        hx::Log::warning("Globle::RefreshFile: the chosen slot %d does not exist; none is chosen",
                         FileNumber);
        FileNumber = 0;
    }
    if (FileNumber <= 0) {
        return;
    }
    // The front end may have just written the index and a new profile: read both again.
    FileSave index;
    if (hx::loadRecordFile(hx::Paths::dataPath(FileSave::IndexFile), index, LoadChecks::fileOptions()) ==
        hx::LoadStatus::Ok) {
        LoadChecks::checkIndex(index);
        NowFile = std::move(index);
    }
    const auto slot = static_cast<std::size_t>(FileNumber - 1);
    if (slot < NowFile.FileName.size()) {
        FileName = NowFile.FileName[slot];
    }
    if (!ReloadProfile(FileNumber)) {
        hx::Log::warning("Globle::RefreshFile: slot %d has no readable profile", FileNumber);
        return;
    }
    FileDateNew& p = *profile_;
    UnBlockTips = p.TipsList;
    UnBlockTeach = p.TeachList;
    GetCardList = p.GetCards;
    UnBlockCardList = p.UnBlockCards;
    UnBlockItemList = p.UnBlockItem;
    UnBlockJobList = p.UnBlockJob;
    UnBlockDifficulty = p.UnBlockDifficulty;
    const SaveTexts::TowerRecords tower = SaveTexts::readTowerRecords(p.Dates);
    PataMaxRank = tower.PataMaxRank;
    PataShopOption = tower.PataShopOption;
    PataShopJobLock = tower.PataShopJobLock;
    PataShopPoint = tower.PataShopPoint;
    SaveTexts::ensureTowerRecords(p.Dates);
    SaveNowProfile();
}

// ---- Unlocks ----

void Globle::AddAllCardDate(int CardNumber, bool IsGetCard) {
    if (CardNumber == 0) {
        return;
    }
    if (IsGetCard) {
        if (Contains(GetCardList, CardNumber)) {
            return;
        }
        GetCardList.push_back(CardNumber);
        if (!Contains(UnBlockCardList, CardNumber)) {
            UnBlockCardList.push_back(CardNumber);
        }
    } else {
        if (Contains(UnBlockCardList, CardNumber)) {
            return;
        }
        UnBlockCardList.push_back(CardNumber);
    }
    if (FileDateNew* p = NowProfile()) {
        p->GetCards = GetCardList;
        p->UnBlockCards = UnBlockCardList;
        SaveNowProfile();
    }
}

void Globle::AddAllItemDate(int number) {
    if (number == 0 || Contains(UnBlockItemList, number)) {
        return;
    }
    const ItemDateBase::Item* item = ItemRow(number);
    if (!item || item->EquipType == ItemDateBase::EquipType::Scroll) {
        return;
    }
    UnBlockItemList.push_back(number);
    if (FileDateNew* p = NowProfile()) {
        p->UnBlockItem = UnBlockItemList;
        SaveNowProfile();
    }
}

void Globle::AddAllJobDate(int number) {
    if (number == 0 || Contains(UnBlockJobList, number)) {
        return;
    }
    UnBlockJobList.push_back(number);
    if (FileDateNew* p = NowProfile()) {
        p->UnBlockJob = UnBlockJobList;
        SaveNowProfile();
    }
}

// ---- Run log ----

std::vector<int> Globle::GetEventLog(int PosNumber) const {
    if (!HeroDateBase || PosNumber < 0 ||
        static_cast<std::size_t>(PosNumber) >= HeroDateBase->EventLogs.size()) {
        hx::Log::error("Globle::GetEventLog(%d): no such run-log text", PosNumber);
        return {Year, Mouth, Day, -PosNumber};
    }
    // The owner of the city on the hero's cell: the map's live cities while it is open.
    const std::vector<BMapC::CityDate>& cities = BMapC::Ins() ? BMapC::Ins()->CityDates : CityDates;
    return EventLogEntry(HeroDateBase->EventLogs[static_cast<std::size_t>(PosNumber)], {Year, Mouth, Day},
                         PosNumber, EnemyCountry, OwnerOnCell(cities, NowGridNumber));
}

std::vector<Globle::CardForSaveNew> Globle::SaveCardAddHealth(std::vector<CardForSaveNew> oldlist) {
    for (CardForSaveNew& card : oldlist) {
        card.NowHealth = card.Health;
    }
    return oldlist;
}

void Globle::SaveLog(int EndType, bool IsNewGame) {
    const std::string campaignPath = hx::Paths::dataPath(SaveNew::CampaignFile);
    // The run to log: the saved campaign being given up for a new one, or the run in memory.
    SaveNew run;
    if (IsNewGame) {
        if (!ReadSaveFile(false, run)) {
            return; // nothing readable to log (an unreadable save was moved aside)
        }
        // The day-one test is the logged run's: right after the game starts the date in memory is 1/1/1,
        // and testing that would drop every campaign given up from the start menu unlogged.
        if (IsFirstDay(run.Year, run.Mouth, run.Day)) {
            return;
        }
    } else {
        if (IsFirstDay(Year, Mouth, Day)) {
            hx::Files::remove(campaignPath);
            return;
        }
    }
    if (const int endEntry = EndEntryFor(EndType); endEntry != 0) {
        EventLog.push_back(GetEventLog(endEntry));
        if (IsNewGame) {
            // The logged run is the saved one: its end goes into its own log, on its date, against its
            // enemy and the owner of the city its hero stood on.
            const bool known =
                HeroDateBase && static_cast<std::size_t>(endEntry) < HeroDateBase->EventLogs.size();
            const std::string_view text =
                known ? std::string_view(HeroDateBase->EventLogs[static_cast<std::size_t>(endEntry)]) : "";
            run.EventLog.push_back(EventLogEntry(text, {run.Year, run.Mouth, run.Day}, endEntry,
                                                 run.EnemyCountry,
                                                 OwnerOnCell(run.CityDates, run.NowGridNumber)));
        }
    }
    if (!IsNewGame) {
        run = CreatSaveDate();
    }
    if (FileDateNew* p = NowProfile()) {
        const bool won = EndType == 0;
        if (won) {
            p->UnBlockDifficulty = p->UnBlockDifficulty == 0 ? 2 : std::min(p->UnBlockDifficulty + 1, 6);
            if (run.NowHero.JobType == heroDateBase::JobType::fighter &&
                !Contains(p->UnBlockFightCountryChoice, 1)) {
                p->UnBlockFightCountryChoice.push_back(1);
            }
            if (run.NowHero.JobType == heroDateBase::JobType::Wizard &&
                !Contains(p->UnBlockWizardCountryChoice, 2)) {
                p->UnBlockWizardCountryChoice.push_back(2);
            }
        }
        UnBlockDifficulty = p->UnBlockDifficulty;
        UnBlockTeach = p->TeachList;
        GetCardList = p->GetCards;
        UnBlockCardList = p->UnBlockCards;
        UnBlockItemList = p->UnBlockItem;
        UnBlockJobList = p->UnBlockJob;
        if (won) {
            const std::array<int, 2>& best = p->ShortAllTime;
            const bool none = best[0] == 0 && best[1] == 0;
            const bool shorter =
                run.AllTime[0] < best[0] || (run.AllTime[0] == best[0] && run.AllTime[1] < best[1]);
            if (none || shorter) {
                p->ShortAllTime = run.AllTime;
            }
        }
        FileLogNew log;
        log.NowTime = run.NowTime;
        log.AllTime = run.AllTime;
        log.AllFightTimes = run.AllFightTimes;
        log.Succee = won;
        log.NowHero = run.NowHero;
        log.EquipItems = run.EquipItems;
        log.DeckForSave = SaveCardAddHealth(run.DeckForSave);
        log.EventLog = run.EventLog;
        // Once the log is full, later runs are not logged; the statistics and unlocks above still count.
        if (p->fileLogs.size() < static_cast<std::size_t>(FileDateNew::MaxLogs)) {
            p->fileLogs.push_back(std::move(log));
            profileLogsDirty_ = true;
        }
        SaveNowProfile();
    } else {
        hx::Log::warning("Globle::SaveLog: no profile for slot %d, the run is not logged", FileNumber);
    }
    hx::Files::remove(campaignPath);
}

// ---- Tower meta progress ----

void Globle::SetTowerRecord(std::string_view key, const std::string& record) {
    FileDateNew* p = NowProfile();
    if (!p) {
        return;
    }
    // A profile that lost a record gets it back rather than silently losing the new value.
    if (SaveTexts::replaceRecords(p->Dates, key, SaveTexts::ProfileSeparator, record) == 0) {
        p->Dates.push_back(record);
    }
}

void Globle::PataProgressAdd() {
    AllDeckAutoHealth(false);
    if (Contains(EquipItems, 41)) {
        ChangeMoney(80, false);
    }
    if (Day < Mouth) {
        Day += 1;
        PataMaxDateAdd();
        StatesTrunAdd(1);
    }
    TopRefresh();
}

void Globle::PataMaxDateAdd() {
    FileDateNew* p = NowProfile();
    if (!p) {
        return;
    }
    const SaveTexts::TowerRecords tower = SaveTexts::readTowerRecords(p->Dates);
    const int rank = tower.hasMaxRank ? tower.PataMaxRank[0] : 0;
    const int step = tower.hasMaxRank ? tower.PataMaxRank[1] : 0;
    if (Year > rank || (Year == rank && Day > step)) {
        SetTowerRecord(SaveTexts::PataMaxRank, SaveTexts::maxRankRecord(Year, Day));
        SaveNowProfile();
    }
}

void Globle::ChangePataShopPoint(int Number) {
    PataShopPoint += Number;
    SetTowerRecord(SaveTexts::PataShopPoint, SaveTexts::shopPointRecord(PataShopPoint));
    SaveNowProfile();
}

void Globle::ChangePataShopOption(bool IsJob, int Index, int Cost) {
    const std::size_t size = IsJob ? PataShopJobLock.size() : PataShopOption.size();
    if (Index < 0 || static_cast<std::size_t>(Index) >= size) {
        hx::Log::error("Globle::ChangePataShopOption: no option %d", Index);
        return;
    }
    (IsJob ? PataShopJobLock[static_cast<std::size_t>(Index)]
           : PataShopOption[static_cast<std::size_t>(Index)]) += 1;
    PataShopPoint -= Cost;
    SetTowerRecord(SaveTexts::PataShopPoint, SaveTexts::shopPointRecord(PataShopPoint));
    SetTowerRecord(SaveTexts::PataShopOption, SaveTexts::shopOptionRecord(PataShopOption));
    SetTowerRecord(SaveTexts::PataShopJobLock, SaveTexts::jobLockRecord(PataShopJobLock));
    SaveNowProfile();
}

void Globle::OpenPataShopOption(int Index, bool IsOpen) {
    if (Index < 0 || static_cast<std::size_t>(Index) >= PataShopOption.size()) {
        hx::Log::error("Globle::OpenPataShopOption: no option %d", Index);
        return;
    }
    int& level = PataShopOption[static_cast<std::size_t>(Index)];
    level = IsOpen ? std::abs(level) : -std::abs(level);
    SetTowerRecord(SaveTexts::PataShopOption, SaveTexts::shopOptionRecord(PataShopOption));
    SaveNowProfile();
}

void Globle::PataCoutLog() {
    const std::string scene = ActiveScene();
    if (scene != SceneNames::Start && scene != SceneNames::SampleScene && scene != SceneNames::Tower) {
        return;
    }
    const std::string path = hx::Paths::dataPath(SaveNew::TowerFile);
    if (!hx::Files::exists(path)) {
        return;
    }
    if (scene == SceneNames::Start) {
        SaveNew save;
        if (!ReadSaveFile(true, save)) {
            return; // unreadable: moved aside, there is no run to tally
        }
        BeLoadGame(save);
    }
    if (!PataPointC) {
        if (hx::Entity* e = hx::Entity::findWithTag("PataPoint")) {
            PataPointC = e->getComponent<::PataPointC>();
        }
    }
    if (PataPointC) {
        PataCoutIsOver = false;
        PataPointC->InsPataPoint();
    } else {
        // The callers wait for the tally to close; without a panel it never would.
        hx::Log::error("Globle::PataCoutLog: no tally panel (tag PataPoint) in scene %s", scene.c_str());
    }
    hx::Files::remove(path);
}

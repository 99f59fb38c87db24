// Globle: the run save. One campaign file and one tower file, shared by the three slots; the save
// keeps reduced cards and rebuilds them from the card table on loading, so content updates reach
// runs already saved.

#include "engine/core/Fields.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "game/SceneNames.h"
#include "game/data/CardMapping.h"
#include "game/data/CityMapping.h"
#include "game/data/Globle.h"
#include "game/data/LoadChecks.h"
#include "game/data/SaveNew.h"
#include "game/data/SaveTexts.h"
#include "game/map/BMapC.h"

#include <string>

namespace {
std::string SavePath(bool tower) {
    return hx::Paths::dataPath(tower ? SaveNew::TowerFile : SaveNew::CampaignFile);
}
} // namespace

void Globle::BeSaveGame() {
    // The write replaces the file atomically: a crash mid-save keeps the previous save instead of
    // leaving no save at all.
    hx::saveRecordFile(SavePath(ActNumber == 0), CreatSaveDate());
}

// The save and Globle share most fields by name and type (copied by hx::copyFieldsByName); the ones
// below are named or shaped differently in the file.
SaveNew Globle::CreatSaveDate() {
    // The loaders resume the battle by this flag. On the map the live cells and cities are handed over
    // first, so the save holds the map as it is now.
    const std::string scene = ActiveScene();
    if (scene == SceneNames::BigMap) {
        if (BMapC* map = BMapC::Ins()) {
            map->OutToGridsDate();
        }
    }
    SaveNew save;
    hx::copyFieldsByName(*this, save);
    save.Difficulty = NowDifficulty;
    save.InFight = scene == SceneNames::SampleScene;
    save.CityDates.reserve(CityDates.size());
    for (const BMapC::CityDate& city : CityDates) {
        save.CityDates.push_back(TransCityForSave(city));
    }
    save.FightTimes = TempFightTimes;
    save.DeckForSave.reserve(AllDeck.size());
    for (const ::CardDateBase::Card& card : AllDeck) {
        save.DeckForSave.push_back(TransCardForSave(card));
    }
    std::vector<std::string> old;
    if (IsActTwo) {
        old.emplace_back(SaveTexts::ActII);
    }
    save.Dates = GetSaveDates(std::move(old));
    return save;
}

void Globle::BeLoadGame(const SaveNew& save) {
    IsFirstStart = false;
    hx::copyFieldsByName(save, *this);
    TempMoney = Money; // the top bar shows the saved run's numbers, with no roll from another run's
    TempFood = Food;
    NowDifficulty = save.Difficulty;
    CityDates.clear();
    CityDates.reserve(save.CityDates.size());
    for (const BMapC::CityDateForSaveNew& city : save.CityDates) {
        CityDates.push_back(TransSaveToCity(city));
    }
    TempFightTimes = save.FightTimes;
    AllDeck.clear();
    AllDeck.reserve(save.DeckForSave.size());
    for (const CardForSaveNew& card : save.DeckForSave) {
        AllDeck.push_back(TransSaveToCard(card));
    }
    IsActTwo = IsSaveActII(save.Dates);
    SetSaveDate(save.Dates);
    BeginTiming = true;
    RestartTiming();
}

Globle::CardForSaveNew Globle::TransCardForSave(const ::CardDateBase::Card& card) {
    return CardMapping::reduce(card);
}

::CardDateBase::Card Globle::TransSaveToCard(const CardForSaveNew& saved) const {
    return CardMapping::rebuild(saved, CardDateBase.get());
}

BMapC::CityDateForSaveNew Globle::TransCityForSave(const BMapC::CityDate& city) {
    return CityMapping::toSave(city);
}

BMapC::CityDate Globle::TransSaveToCity(const BMapC::CityDateForSaveNew& saved) const {
    return CityMapping::fromSave(saved, CardDateBase.get());
}

std::vector<std::string> Globle::GetSaveDates(std::vector<std::string> olddate) const {
    return SaveTexts::saveDates(std::move(olddate), ActNumber, CityFriends, PataCountDate);
}

bool Globle::IsSaveActII(const std::vector<std::string>& date) {
    return SaveTexts::isActII(date);
}

void Globle::SetSaveDate(const std::vector<std::string>& date) {
    SaveTexts::SaveRecords records = SaveTexts::readSaveDates(date);
    PataCountDate = records.PataCountDate;
    CityFriends = std::move(records.CityFriends);
}

bool Globle::ReadSaveFile(bool tower, SaveNew& out) {
    const std::string path = SavePath(tower);
    // An unreadable save, or a pipe or folder in its place, is moved aside by the loader and counts as
    // no save; a missing one is none.
    SaveNew loaded = out;
    if (hx::loadRecordFile(path, loaded, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
        return false;
    }
    LoadChecks::checkSave(loaded, tower, LoadChecks::tablesOf(Ins()));
    out = std::move(loaded);
    return true;
}

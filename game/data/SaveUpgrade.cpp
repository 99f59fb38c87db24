#include "game/data/SaveUpgrade.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/Settings.h"
#include "game/data/LoadAllAB.h"
#include "game/data/LoadChecks.h"

#include <cstdint>
#include <type_traits>
#include <vector>

// Every element of an old list converted by `up`, in order.
template <class From, class Up> auto upAll(const std::vector<From>& old, Up up) {
    std::vector<std::invoke_result_t<Up, const From&>> out;
    out.reserve(old.size());
    for (const From& item : old) {
        out.push_back(up(item));
    }
    return out;
}

Globle::CardForSaveNew SaveUpgrade::CardDateUp(const Globle::CardForSave& old) {
    Globle::CardForSaveNew card;
    hx::copyFieldsByName(old, card);
    card.Fix = 0;
    card.Dates.clear();
    return card;
}

CityDateForSaveNew SaveUpgrade::CityDateUp(const CityDateForSave& old) {
    CityDateForSaveNew city;
    hx::copyFieldsByName(old, city);
    city.AmyBase = upAll(old.AmyBase, CardDateUp);
    city.MarketItemCost.reset();
    city.Dates.clear();
    return city;
}

SaveNew SaveUpgrade::SaveDateUp(const Save& old) {
    SaveNew save;
    hx::copyFieldsByName(old, save);
    save.CityDates = upAll(old.CityDates, CityDateUp);
    save.DeckForSave = upAll(old.DeckForSave, CardDateUp);
    save.Dates.clear();
    return save;
}

FileLogNew SaveUpgrade::FileLogUp(const FileLog& old) {
    FileLogNew log;
    hx::copyFieldsByName(old, log);
    log.DeckForSave = upAll(old.DeckForSave, CardDateUp);
    log.Dates.clear();
    return log;
}

FileDateNew SaveUpgrade::FileDateUp(const FileDate& old, int bigTips) {
    FileDateNew profile;
    hx::copyFieldsByName(old, profile);
    profile.fileLogs = upAll(old.fileLogs, FileLogUp);
    profile.Dates.clear();
    profile.TipsList = tipsFromBits(bigTips);
    return profile;
}

std::vector<int> SaveUpgrade::tipsFromBits(int bigTips) {
    const auto bits = static_cast<std::uint32_t>(bigTips);
    std::vector<int> tips;
    for (int bit = 31; bit >= 0; --bit) {
        if (bits & (std::uint32_t{1} << bit)) {
            tips.push_back(bit);
        }
    }
    return tips;
}

namespace {

using Form = SaveUpgrade::Form;

// The form of the file at `path`. An unparsable file is moved aside on the way, with its parse error
// logged, and so is what no reader takes (a pipe, a device, a folder, a file over the read cap), as every
// later load of that file would. A read that failed leaves the file where it is.
Form probeFile(const std::string& path, Form (*detect)(std::string_view, std::string*)) {
    std::string bytes;
    switch (hx::readRecordBytes(path, bytes)) {
    case hx::LoadStatus::Ok:
        break;
    case hx::LoadStatus::Missing:
        return Form::Missing;
    case hx::LoadStatus::Unreadable:
        return Form::Unreadable;
    }
    std::string error;
    Form form = detect(bytes, &error);
    if (form == Form::Unreadable) {
        hx::record_file_detail::reportUnparsable(path, error);
    } else if (form == Form::Unknown) {
        hx::Log::warning("%s is neither an old nor a current file; left as it is", path.c_str());
    }
    return form;
}

} // namespace

SaveUpgrade::Outcome SaveUpgrade::upgradeSaveFile(const std::string& path) {
    Outcome outcome;
    outcome.form = probeFile(path, &detectSave);
    if (outcome.form != Form::Old) {
        return outcome;
    }
    Save old;
    // Converting rewrites the file: one with keys out of place keeps its copy first.
    if (hx::loadRecordFile(path, old, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
        outcome.form = Form::Unreadable;
        return outcome;
    }
    hx::saveRecordFile(path, SaveDateUp(old));
    outcome.converted = true;
    hx::Log::info("%s upgraded to the current save form", path.c_str());
    return outcome;
}

SaveUpgrade::Outcome SaveUpgrade::upgradeProfileFile(const std::string& path, int bigTips) {
    Outcome outcome;
    outcome.form = probeFile(path, &detectProfile);
    if (outcome.form != Form::Old) {
        return outcome;
    }
    FileDate old;
    if (hx::loadRecordFile(path, old, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
        outcome.form = Form::Unreadable;
        return outcome;
    }
    hx::saveRecordFile(path, FileDateUp(old, bigTips));
    outcome.converted = true;
    hx::Log::info("%s upgraded to the current profile form", path.c_str());
    return outcome;
}

SaveUpgrade::Report SaveUpgrade::VersionUp() {
    Report report;
    report.campaign = upgradeSaveFile(hx::Paths::dataPath(SaveNew::CampaignFile));
    // Profiles only once one has been chosen; before that an old profile is read by name like a current
    // one (its missing lists start empty), so nothing is lost by leaving it.
    if (!LoadAllAB::IsFileReadNow()) {
        return report;
    }
    const int bigTips = hx::Settings::has("BigTips") ? hx::Settings::getInt("BigTips", 0) : 0;
    for (int slot = 1; slot <= 3; ++slot) {
        report.profiles[static_cast<std::size_t>(slot - 1)] =
            upgradeProfileFile(hx::Paths::dataPath(FileDateNew::path(slot)), bigTips);
    }
    return report;
}

bool SaveUpgrade::isNeeded() {
    return !hx::Settings::has("Version") || hx::Settings::getFloat("Version", 0.0f) < Version;
}

std::optional<SaveUpgrade::Report> SaveUpgrade::runIfNeeded() {
    if (!isNeeded()) {
        return std::nullopt;
    }
    hx::Settings::setFloat("Version", Version);
    return VersionUp();
}

#pragma once

// The one-time upgrade of files written by older versions: the old campaign save (Save) becomes a
// SaveNew, old profiles (FileDate) become FileDateNew. The conversions are pure; the file pass reads each
// file, works out which form it is in, and converts it only when it is the old form - a current file is
// never touched, and a file that does not parse is moved aside (never converted, never destroyed).
//
// The loading scene calls runIfNeeded() once per start; the setting "Version" marks that the pass ran.

#include "game/data/CityDateForSave.h"
#include "game/data/CityDateForSaveNew.h"
#include "game/data/FileDate.h"
#include "game/data/FileDateNew.h"
#include "game/data/FileLog.h"
#include "game/data/FileLogNew.h"
#include "game/data/Globle.h"
#include "game/data/Save.h"
#include "game/data/SaveNew.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveUpgrade {
public:
    static constexpr float Version = 0.1f;

    // ---- Conversions ----

    // The nine saved fields; Fix 0, Dates empty.
    static Globle::CardForSaveNew CardDateUp(const Globle::CardForSave& old);
    // Every field by name, the army base through CardDateUp, Dates empty. The old EnemyDate holds the
    // market price table and stays in EnemyDate, where the loader takes it from; MarketItemCost is "no
    // array", as every current save writes it.
    static CityDateForSaveNew CityDateUp(const CityDateForSave& old);
    // Every field by name, cities and deck converted in order, Dates empty (a three-act campaign without
    // friends).
    static SaveNew SaveDateUp(const Save& old);
    static FileLogNew FileLogUp(const FileLog& old);
    // Every field by name, logs through FileLogUp, Dates empty; TipsList from the old bit set of tips shown.
    static FileDateNew FileDateUp(const FileDate& old, int bigTips);
    // The numbers of the set bits, highest first (10 gives [3, 1]; 0 gives []).
    static std::vector<int> tipsFromBits(int bigTips);

    // ---- Detection ----

    enum class Form {
        Missing,    // no such file
        Unreadable, // not JSON, or the wrong shape
        Unknown,    // a JSON object that is neither form: left alone
        Old,
        Current,
    };
    // A current save always has Dates; an old one never has, but has its deck. (SaveFormDetect.cpp)
    // `error` gets the parse error of an Unreadable text.
    static Form detectSave(std::string_view json, std::string* error = nullptr);
    // A current profile always has TipsList and Dates; an old one has neither, but has its run logs.
    static Form detectProfile(std::string_view json, std::string* error = nullptr);

    // ---- Files ----

    struct Outcome {
        Form form = Form::Missing;
        bool converted = false;
    };
    struct Report {
        Outcome campaign;
        std::array<Outcome, 3> profiles;
    };

    // One file: converted in place (atomically) when it is the old form.
    static Outcome upgradeSaveFile(const std::string& path);
    static Outcome upgradeProfileFile(const std::string& path, int bigTips);

    // The campaign save, and when a profile is chosen (setting "FileNumber" set and not 0) the profiles of
    // slots 1 to 3, in the data folder. The tower save and the slot index are not touched.
    static Report VersionUp();
    // Missing "Version" or one below 0.1.
    static bool isNeeded();
    // When needed: "Version" = 0.1 first (a pass that fails is not retried), then VersionUp.
    static std::optional<Report> runIfNeeded();
};

// LoadChecks: the key rules of the stored records. The range checks are in LoadClamps.cpp.

#include "game/data/LoadChecks.h"

#include "game/data/CityDateForSave.h"
#include "game/data/CityDateForSaveNew.h"
#include "game/data/FileDate.h"
#include "game/data/FileDateNew.h"
#include "game/data/FileLog.h"
#include "game/data/FileLogNew.h"
#include "game/data/Globle.h"
#include "game/data/Save.h"
#include "game/data/SaveNew.h"

const hx::KeyRules& LoadChecks::keyRules() {
    // A tower save is never upgraded and a profile only once one is chosen, so files of the old forms
    // are read as the current ones: what the old forms do not declare may be absent. Every other record
    // type has always been written with all its fields.
    static const hx::KeyRules rules = hx::KeyRules()
                                          .olderForm<SaveNew, Save>()
                                          .olderForm<CityDateForSaveNew, CityDateForSave>()
                                          .olderForm<Globle::CardForSaveNew, Globle::CardForSave>()
                                          .olderForm<FileDateNew, FileDate>()
                                          .olderForm<FileLogNew, FileLog>();
    return rules;
}

hx::JsonOptions LoadChecks::fileOptions() {
    hx::JsonOptions options;
    options.keyRules = &keyRules();
    return options;
}

LoadChecks::Tables LoadChecks::tablesOf(const Globle* globle) {
    if (!globle) {
        return {};
    }
    return {globle->CardDateBase.get(), globle->ItemDateBase.get(), globle->HeroDateBase.get()};
}

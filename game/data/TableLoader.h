#pragma once

// Takes the data tables out of their archives at start-up: one child object per table under the given
// parent (the game-state object), each with its holder component filled, the card table's creation step
// applied once, and the name dictionaries built. Bad content never stops the game: every problem is
// logged with its archive object, row and field, and mended with a safe default (an empty row, an empty
// reference, a missing table as an empty one with the rows the code indexes).

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/OrderedMap.h"
#include "game/data/TableChecks.h"
#include "game/data/TableIssue.h"
#include "game/data/TableSet.h"

#include <string>
#include <vector>

// The name dictionaries of LoadAB step 3 (copies of what the holders now carry).
struct TableDictionaries {
    hx::OrderedMap<CardDateBase::CountryType, std::string> CountryNameDic;
    hx::OrderedMap<CardDateBase::NationType, std::string> NationNameDic;
    hx::OrderedMap<CardDateBase::JobType, std::string> JobNameDic;
    hx::OrderedMap<int, std::string> CardRareDic;
    hx::OrderedMap<ItemDateBase::EquipType, std::string> ItemTypeDic;
    hx::OrderedMap<ItemDateBase::RareType, std::string> ItemRareDic;
};

struct LoadedTables {
    hx::Handle<CardDateBase> cards;
    hx::Handle<EnemyDateBase> enemies;
    hx::Handle<heroDateBase> heroes;
    hx::Handle<SkillDateBase> skills;
    hx::Handle<ItemDateBase> items;
    hx::Handle<GridDateBase> grid;
    hx::Handle<EventsDateBase> events;
    hx::Handle<StatesDate> states;
    hx::Handle<EnvDateBase> env;
    // The map hero figure's template object, as stored (templates from data come later).
    std::string heroFigureJson;
    TableDictionaries dictionaries;
    // Everything that was logged, in order.
    std::vector<TableIssue> issues;
};

class TableLoader {
public:
    struct Options {
        // Check asset references against the archives that are open now (references into archives not
        // open yet cannot be judged and pass).
        bool checkAssets = true;
    };

    static LoadedTables load(hx::Entity& parent, const Options& options);
    static LoadedTables load(hx::Entity& parent) { return load(parent, Options{}); }

    // LoadAB step 3: each dictionary new and empty, then filled from its list in order; a key already
    // present is skipped (first wins), card rarities outside 0..3 are skipped. Each skip is reported.
    static void buildNameDictionaries(CardDateBase& cards, ItemDateBase& items,
                                      std::vector<TableIssue>& issues);

    // One holder from JSON text: read row by row, then checked and mended as at start-up. `where` names
    // the source in the issues.
    template <class Holder>
    static void fill(std::string_view json, Holder& holder, const std::string& where, const Options& options,
                     std::vector<TableIssue>& issues);

    // How references are judged under these options.
    static TableChecks::AssetCheck assetCheck(const Options& options);
};

#include "game/data/TableJsonReader.h"

template <class Holder>
void TableLoader::fill(std::string_view json, Holder& holder, const std::string& where,
                       const Options& options, std::vector<TableIssue>& issues) {
    const std::size_t first = issues.size();
    TableJsonReader::read(json, holder, where, issues);
    TableChecks::check(holder, TableChecks::Mode::Load, assetCheck(options), issues);
    // The checks name the content file; at run time the archive object is the place to look.
    for (std::size_t i = first; i < issues.size(); ++i) {
        issues[i].file = where;
    }
}

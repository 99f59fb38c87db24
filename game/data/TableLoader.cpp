/*
 * Builds the nine game tables from archive objects, each as a component on its own child entity,
 * and returns handles to them together with the name dictionaries and the hero figure text.
 * Problems do not stop the load: each step appends to one shared issue list, which is logged once
 * at the end. Order matters, because the dictionaries are built from the loaded card and item
 * lists, and the fight group check needs events, cards and enemies in place.
 */
#include "game/data/TableLoader.h"

#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"

namespace {

// Starts at an index so that a caller with an already logged list can print just the newer
// entries; load passes 0 because its list starts out empty.
void logFrom(const std::vector<TableIssue>& issues, std::size_t first) {
    for (std::size_t i = first; i < issues.size(); ++i) {
        hx::Log::warning("table content: %s", issues[i].text().c_str());
    }
}

// The bytes of one archive object, or nullopt with the reason recorded.
std::optional<std::string> readObject(const TableSource& source, const std::string& where,
                                      std::vector<TableIssue>& issues) {
    hx::Archive* archive = hx::Archives::open(std::string(source.archive));
    if (archive == nullptr) {
        issues.push_back({where, -1, {}, "archive missing or unreadable; going on without it"});
        return std::nullopt;
    }
    // Asking first keeps an absent object apart from one that is present but cannot be read, so
    // the log tells which of the two happened.
    if (!archive->contains(source.object)) {
        issues.push_back({where, -1, {}, "object missing from the archive; going on without it"});
        return std::nullopt;
    }
    std::optional<std::string> bytes = archive->read(source.object);
    if (!bytes) {
        issues.push_back({where, -1, {}, "object unreadable; going on without it"});
    }
    return bytes;
}

// The holder is created before its bytes are read, so a failed read still yields a handle to a
// real component, which load dereferences without a test.
template <class Holder>
hx::Handle<Holder> loadOne(hx::Entity& parent, const TableLoader::Options& options,
                           std::vector<TableIssue>& issues) {
    const TableSource& source = TableSourceOf<Holder>::value;
    const std::string where = std::string(source.archive) + ":" + std::string(source.object);
    hx::Entity* child = parent.createChild(std::string(source.object));
    Holder* holder = child->addComponent<Holder>();
    // Must stay a named local: the view handed to fill points into this string.
    std::optional<std::string> bytes = readObject(source, where, issues);
    // A missing table still goes through the checks, which give it the rows the code indexes.
    TableLoader::fill(bytes ? std::string_view(*bytes) : std::string_view("{}"), *holder, where, options,
                      issues);
    return hx::Handle<Holder>(holder);
}

// Turns a list of key and name rows into a map. For keys A, B, A the third row is reported as row
// 2 (rows count from 0) and A keeps the name from row 0.
template <class Map, class Row, class KeyOf>
void buildDictionary(Map& map, const std::vector<Row>& rows, KeyOf keyOf, const std::string& where,
                     const std::string& field, std::vector<TableIssue>& issues) {
    // Starting from an empty map lets the build be repeated; otherwise a second run would report
    // every row as a duplicate.
    map = Map{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (map.contains(keyOf(rows[i]))) {
            issues.push_back(
                {where, static_cast<int>(i), field, "duplicate key skipped: the first entry wins"});
            continue;
        }
        map.insert_or_assign(keyOf(rows[i]), rows[i].name);
    }
}

} // namespace

TableChecks::AssetCheck TableLoader::assetCheck(const Options& options) {
    if (!options.checkAssets) {
        return [](const AssetRef&) { return true; };
    }
    // A reference fails only when its archive is open and lacks the asset; with the archive closed
    // nothing can be judged, so it passes.
    return [](const AssetRef& ref) { return !ref.archiveOpen() || ref.resolves(); };
}

// Both holders must already be filled. Issues are appended, not logged, and their row numbers are
// positions in the source list.
void TableLoader::buildNameDictionaries(CardDateBase& cards, ItemDateBase& items,
                                        std::vector<TableIssue>& issues) {
    const TableSource& cardSource = TableSourceOf<CardDateBase>::value;
    const TableSource& itemSource = TableSourceOf<ItemDateBase>::value;
    const std::string cardWhere = std::string(cardSource.archive) + ":" + std::string(cardSource.object);
    const std::string itemWhere = std::string(itemSource.archive) + ":" + std::string(itemSource.object);

    buildDictionary(
        cards.CountryNameDic, cards.CountryNameDicList, [](const auto& r) { return r.countryType; },
        cardWhere, "CountryNameDicList", issues);
    buildDictionary(
        cards.NationNameDic, cards.NationNameDicList, [](const auto& r) { return r.nationType; }, cardWhere,
        "NationNameDicList", issues);
    buildDictionary(
        cards.JobNameDic, cards.JobNameDicList, [](const auto& r) { return r.JobType; }, cardWhere,
        "JobNameDicList", issues);

    // Rarity is a plain number, so its range is tested before the lookup. Rows with rarities 0, 1,
    // 1, 5 give two entries: row 2 is a duplicate and row 3 is out of range.
    cards.CardRareDic = {};
    for (std::size_t i = 0; i < cards.CardRareDicList.size(); ++i) {
        const CardDateBase::CardRareDicSt& entry = cards.CardRareDicList[i];
        if (entry.CardRare < 0 || entry.CardRare > 3) {
            issues.push_back({cardWhere, static_cast<int>(i), "CardRareDicList.CardRare",
                              "rarity " + std::to_string(entry.CardRare) + " outside 0..3 skipped"});
            continue;
        }
        // Each rarity is expected once; should one come twice, the first name stays like everywhere else.
        if (cards.CardRareDic.contains(entry.CardRare)) {
            issues.push_back(
                {cardWhere, static_cast<int>(i), "CardRareDicList.CardRare",
                 "duplicate rarity " + std::to_string(entry.CardRare) + " skipped: the first entry wins"});
            continue;
        }
        cards.CardRareDic.insert_or_assign(entry.CardRare, entry.name);
    }

    buildDictionary(
        items.ItemTypeDic, items.ItemTypeDicList, [](const auto& r) { return r.equipType; }, itemWhere,
        "ItemTypeDicList", issues);
    buildDictionary(
        items.ItemRareDic, items.ItemRareDicList, [](const auto& r) { return r.rareType; }, itemWhere,
        "ItemRareDicList", issues);
}

LoadedTables TableLoader::load(hx::Entity& parent, const Options& options) {
    LoadedTables out;
    out.cards = loadOne<CardDateBase>(parent, options, out.issues);
    out.enemies = loadOne<EnemyDateBase>(parent, options, out.issues);
    out.heroes = loadOne<heroDateBase>(parent, options, out.issues);
    out.skills = loadOne<SkillDateBase>(parent, options, out.issues);
    out.items = loadOne<ItemDateBase>(parent, options, out.issues);
    out.grid = loadOne<GridDateBase>(parent, options, out.issues);
    out.events = loadOne<EventsDateBase>(parent, options, out.issues);
    out.states = loadOne<StatesDate>(parent, options, out.issues);
    out.env = loadOne<EnvDateBase>(parent, options, out.issues);

    // The holder is fresh, so this is its one creation step; clones of it carry the done flag along.
    out.cards->applyCreationStep();

    const std::string heroWhere =
        std::string(kHeroFigureSource.archive) + ":" + std::string(kHeroFigureSource.object);
    // The figure is kept as raw text, with no parsing here; if it cannot be read, the field stays
    // at its default and the issue is recorded.
    if (std::optional<std::string> figure = readObject(kHeroFigureSource, heroWhere, out.issues)) {
        out.heroFigureJson = std::move(*figure);
    }

    buildNameDictionaries(*out.cards, *out.items, out.issues);
    // A fight group naming an unwritten enemy is logged with the rest (the packer refuses such content).
    TableChecks::checkEnemyGroups(*out.events, *out.cards, *out.enemies, out.issues);
    // Taken after buildNameDictionaries, since the maps are filled there.
    out.dictionaries =
        TableDictionaries{out.cards->CountryNameDic, out.cards->NationNameDic, out.cards->JobNameDic,
                          out.cards->CardRareDic,    out.items->ItemTypeDic,   out.items->ItemRareDic};
    logFrom(out.issues, 0);
    return out;
}

/*
 * Reads the JSON tables into a TableSet, checks them and turns each holder into a packed object.
 * Packing and the check-only run share the same reading step, so both apply the same rules. Issues
 * are gathered in one list and passed to the diagnostics at the end; objects are produced only if
 * no error was recorded.
 */
#include "tools/pack/tables/TablePacker.h"

#include "engine/platform/RecordJson.h"
#include "game/data/TableChecks.h"
#include "game/data/TableJsonReader.h"
#include "game/data/TableSet.h"
#include "tools/pack/tables/MapLayouts.h"

#include <fstream>
#include <sstream>

namespace hexpack {
namespace {

bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Reads and checks every table; the holders are filled even when something failed.
bool readAndCheck(const std::filesystem::path& contentDir, const AssetIndex& assets, TableSet& tables,
                  Diagnostics& diag) {
    // Lets the table checks ask whether an asset reference names an object in the index.
    const TableChecks::AssetCheck resolves = [&assets](const AssetRef& ref) {
        return assets.contains(ref.archive, ref.object);
    };
    std::vector<TableIssue> issues;
    tables.forEach([&](auto& holder) {
        using Holder = std::remove_cvref_t<decltype(holder)>;
        const TableSource& source = TableSourceOf<Holder>::value;
        const std::string file = "tables/" + std::string(source.file);
        std::string text;
        // A missing file ends only this table's turn; the other tables are still read.
        if (!readFile(contentDir / "tables" / std::string(source.file), text)) {
            diag.error(file, "missing table file");
            return;
        }
        // Marks where this table's issues begin, so the loop below sets the file name on those
        // alone.
        const std::size_t first = issues.size();
        // Contents are checked only when the text could be read into the holder.
        if (TableJsonReader::read(text, holder, file, issues)) {
            TableChecks::check(holder, TableChecks::Mode::Pack, resolves, issues);
        }
        for (std::size_t i = first; i < issues.size(); ++i) {
            issues[i].file = file;
        }
    });
    const std::size_t first = issues.size();
    // Needs three tables at once, so it runs after all of them are read. Its issues already name a
    // file and only lack the folder.
    TableChecks::checkEnemyGroups(tables.events, tables.cards, tables.enemies, issues);
    for (std::size_t i = first; i < issues.size(); ++i) {
        issues[i].file = "tables/" + issues[i].file;
    }
    // Has to follow the table reading: it fills layout fields inside the holders and reports those
    // the JSON had already set.
    readMapLayouts(contentDir, tables, issues);
    for (const TableIssue& issue : issues) {
        diag.error(issue.file, issue.row, issue.field, issue.message);
    }
    return diag.ok();
}

} // namespace

// Nothing is added to out when a check fails.
bool packTables(const std::filesystem::path& contentDir, const AssetIndex& assets,
                std::vector<PackedObject>& out, Diagnostics& diag) {
    TableSet tables;
    if (!readAndCheck(contentDir, assets, tables, diag)) {
        return false;
    }
    const hx::JsonOptions options{.enumsAsNames = true};
    tables.forEach([&](const auto& holder) {
        using Holder = std::remove_cvref_t<decltype(holder)>;
        const TableSource& source = TableSourceOf<Holder>::value;
        out.push_back({std::string(source.archive), std::string(source.object), hx::toJson(holder, options)});
    });
    return true;
}

// The filled tables are dropped; only the diagnostics and the result remain.
bool checkTablesOnly(const std::filesystem::path& contentDir, const AssetIndex& assets, Diagnostics& diag) {
    TableSet tables;
    return readAndCheck(contentDir, assets, tables, diag);
}

} // namespace hexpack

/*
 * Moves table sets between the repository's JSON files, memory and zip archives for the content
 * tests. Reading goes through the JSON reader and the Pack checks, with asset references judged
 * against the manifest, and gathers issues in one list. Packing turns each holder into JSON under
 * its archive and object name, and the result can then be written out as real zip files, usually
 * into a temporary folder that deletes itself.
 */
#include "TableTestSupport.h"

#include "engine/platform/RecordJson.h"
#include "game/data/TableChecks.h"
#include "game/data/TableJsonReader.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unistd.h>
#include <zip.h>

namespace tabletest {

void writeArchives(const std::filesystem::path& root, const ArchiveFiles& archives) {
    for (const auto& [archiveName, objects] : archives) {
        const std::filesystem::path path = root / archiveName;
        std::filesystem::create_directories(path.parent_path());
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr) << path;
        for (const auto& [objectName, bytes] : objects) {
            // The final 0 tells libzip not to free the buffer, which stays owned by the map.
            zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
            ASSERT_NE(source, nullptr);
            ASSERT_GE(zip_file_add(zip, objectName.c_str(), source, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(zip), 0) << path; // the buffers above are read here, while still alive
    }
}

std::filesystem::path contentTablesDir() {
    return std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content" / "tables";
}

// The objects the manifest packs, as "archive:object", so that references from the tables can be checked
// as the packer checks them.
static std::set<std::string> manifestObjects() {
    std::set<std::string> out;
    std::ifstream in(contentTablesDir().parent_path() / "archives.json", std::ios::binary);
    // With exceptions off, a missing or broken manifest gives a discarded value, which is turned
    // into a test failure below.
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded()) {
        ADD_FAILURE() << "content/archives.json does not parse";
        return out;
    }
    for (const auto& archive : manifest.value("archives", nlohmann::json::array())) {
        for (const auto& member : archive.value("members", nlohmann::json::array())) {
            if (member.contains("name")) {
                out.insert(archive.value("name", "") + ":" + member.value("name", ""));
            }
        }
    }
    return out;
}

void readContent(TableSet& tables, std::vector<TableIssue>& issues) {
    const std::set<std::string> objects = manifestObjects();
    const TableChecks::AssetCheck manifestAssets = [&objects](const AssetRef& ref) {
        return objects.contains(ref.text());
    };
    tables.forEach([&](auto& holder) {
        using Holder = std::remove_cvref_t<decltype(holder)>;
        const TableSource& source = TableSourceOf<Holder>::value;
        std::ifstream in(contentTablesDir() / std::string(source.file), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A table that cannot be read is not checked further, but the remaining tables still are.
        if (TableJsonReader::read(text.str(), holder, std::string(source.file), issues)) {
            TableChecks::check(holder, TableChecks::Mode::Pack, manifestAssets, issues);
        }
    });
    // Compares three tables with each other, so it has to wait until all are read.
    TableChecks::checkEnemyGroups(tables.events, tables.cards, tables.enemies, issues);
}

ArchiveFiles pack(const TableSet& tables) {
    ArchiveFiles out;
    tables.forEach([&](const auto& holder) {
        using Holder = std::remove_cvref_t<decltype(holder)>;
        const TableSource& source = TableSourceOf<Holder>::value;
        // Tables with the same archive name become separate objects in one inner map.
        out[std::string(source.archive)][std::string(source.object)] =
            hx::toJson(holder, hx::JsonOptions{.enumsAsNames = true});
    });
    return out;
}

// Process id and counter keep folders of parallel runs and of the same run apart. Leftovers under
// a reused id are removed first.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("hexmarch-tables-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

} // namespace tabletest

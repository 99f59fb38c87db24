// Start-up cost of the data tables: every table object taken out of its archive, read row by row,
// checked, scaled and indexed. Budget: 50 ms for the shipped tables.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordJson.h"
#include "game/data/TableLoader.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <zip.h>

namespace {

std::filesystem::path contentTables() {
    return std::filesystem::path(HEXMARCH_SOURCE_DIR) / "content" / "tables";
}

// Packs the repository's tables the way the packer does into a folder of the benchmark's own.
std::filesystem::path packRepositoryTables() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("hexmarch-tablebench-" + std::to_string(::getpid()));
    std::map<std::string, std::map<std::string, std::string>> archives;
    TableSet tables;
    std::vector<TableIssue> issues;
    tables.forEach([&](auto& holder) {
        using Holder = std::remove_cvref_t<decltype(holder)>;
        const TableSource& source = TableSourceOf<Holder>::value;
        std::ifstream in(contentTables() / std::string(source.file), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        TableJsonReader::read(text.str(), holder, std::string(source.file), issues);
        archives[std::string(source.archive)][std::string(source.object)] =
            hx::toJson(holder, hx::JsonOptions{.enumsAsNames = true});
    });
    for (const auto& [name, objects] : archives) {
        const std::filesystem::path path = root / name;
        std::filesystem::create_directories(path.parent_path());
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [object, bytes] : objects) {
            zip_file_add(zip, object.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0),
                         ZIP_FL_OVERWRITE);
        }
        zip_close(zip);
    }
    return root;
}

void BM_LoadAllTables(benchmark::State& state) {
    const std::filesystem::path root = packRepositoryTables();
    hx::Paths::overrideForTests(
        (std::filesystem::temp_directory_path() / ("hexmarch-tablebench-data-" + std::to_string(::getpid())))
            .string(),
        root.string());
    hx::Engine engine(std::make_unique<hx::HeadlessBackend>());
    for (auto _ : state) {
        hx::Archives::closeAll(); // each round opens its archives from disk, as a start-up does
        hx::Entity* globle = hx::Entity::create("Globle");
        LoadedTables loaded = TableLoader::load(*globle);
        benchmark::DoNotOptimize(loaded.cards->CardDate.data());
        hx::destroyImmediate(globle);
    }
    hx::Archives::closeAll();
    hx::Paths::reset();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

} // namespace

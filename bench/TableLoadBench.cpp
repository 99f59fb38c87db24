// Start-up cost of the data tables: every table object taken out of its archive, read row by row,
// checked, scaled and indexed. Budget: 50 ms for the shipped tables.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Paths.h"
#include "game/data/TableLoader.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The archives the release build packed (the packer's own output, every table archive included).
std::filesystem::path packedContent() {
    const char* dir = std::getenv("HEXMARCH_CONTENT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(HEXMARCH_CONTENT_ROOT);
}

void BM_LoadAllTables(benchmark::State& state) {
    const std::filesystem::path root = packedContent();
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
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

} // namespace

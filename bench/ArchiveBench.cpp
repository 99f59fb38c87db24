// Start-up cost of the loading screen's work: the 28 content archives opened one after another in the
// background, each waited for before the next, as LoadAllAB does. Budget: 500 ms for all of them.
//
// The archives are the packed ones of the build folder (HEXMARCH_CONTENT_DIR, else the folder above the
// benchmark's own).

#include "BenchRig.h"
#include "engine/platform/ArchiveLoad.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Paths.h"
#include "game/data/LoadAllAB.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void BM_LoadAll28Archives(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("hexmarch-archivebench-" + std::to_string(::getpid()));
    hx::Paths::overrideForTests(data.string(), benchrig::ContentDir());
    int opened = 0;
    for (auto _ : state) {
        hx::Archives::closeAll(); // each round reads every archive from disk, as a start does
        opened = 0;
        for (const char* name : LoadAllAB::ArchiveOrder) {
            std::shared_ptr<hx::ArchiveLoad> load = hx::Archives::openAsync(name);
            while (load && !load->isDone()) {
                std::this_thread::yield();
            }
            opened += hx::Archives::get(name) != nullptr;
        }
    }
    hx::Archives::closeAll();
    if (opened != static_cast<int>(LoadAllAB::ArchiveOrder.size())) {
        state.SkipWithError("not every archive opened: is HEXMARCH_CONTENT_DIR the packed content?");
    }
    state.counters["archives"] = opened;
}
BENCHMARK(BM_LoadAll28Archives)->Unit(benchmark::kMillisecond);

} // namespace

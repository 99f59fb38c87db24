#include "game/data/LoadAllAB.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/SceneNames.h"
#include "game/data/SaveUpgrade.h"

#include <memory>

namespace {

bool loadFinished(const std::shared_ptr<hx::ArchiveLoad>& load) {
    return !load || load->isDone();
}

} // namespace

int LoadAllAB::TalkAt(int index) {
    switch (index) {
    case 0:
        return 0;
    case 4:
        return 1;
    case 7:
        return 2;
    case 10:
        return 3;
    case 15:
        return 4;
    case 16:
        return 5;
    case 18:
    case 21: // the same line again at the flags
        return 6;
    case 25:
        return 7;
    default:
        return -1;
    }
}

float LoadAllAB::GrowthBefore(int index) {
    if (index == 5) {
        return 0.05f;
    }
    return index > 5 && index <= static_cast<int>(ArchiveOrder.size()) ? 0.04f : 0.0f;
}

bool LoadAllAB::IsFileReadNow() {
    return hx::Settings::has("FileNumber") && hx::Settings::getInt("FileNumber") != 0;
}

void LoadAllAB::start() {
    startTask(loadAB());
    startTask(WaitTime());
}

void LoadAllAB::ShowTalk(int entry) {
    hx::ui::Text* talk = Talk.get();
    if (!talk || entry < 0) {
        return;
    }
    if (entry >= static_cast<int>(TalkDate.size())) {
        // Short content must not stop the start-up; the line just keeps its last text.
        hx::Log::warning("LoadAllAB: no status text %d (TalkDate holds %zu)", entry, TalkDate.size());
        return;
    }
    talk->text = TalkDate[static_cast<std::size_t>(entry)];
}

void LoadAllAB::GrowBar(float by) {
    if (hx::ui::Scrollbar* bar = Scrollbar.get()) {
        bar->setSize(bar->size() + by);
    }
}

hx::Task LoadAllAB::WaitTime() {
    co_await hx::seconds(MinimumSeconds);
    Waitting = false;
}

hx::Task LoadAllAB::loadAB() {
    ShowTalk(0);
    if (hx::ui::Scrollbar* bar = Scrollbar.get()) {
        bar->setValue(0, false);
        bar->setSize(0);
    }
#if defined(__ANDROID__)
    // Everything is built into the package: nothing to open, nothing to upgrade.
    hx::SceneManager::current().load(SceneNames::Start);
    co_return;
#endif
    const int count = static_cast<int>(ArchiveOrder.size());
    for (int i = 0; i < count; ++i) {
        if (i == 4) {
            // Old saves and profiles are converted before anything can read them.
            SaveUpgrade::runIfNeeded();
        }
        GrowBar(GrowthBefore(i));
        ShowTalk(TalkAt(i));
        opening_ = ArchiveOrder[static_cast<std::size_t>(i)];
        std::shared_ptr<hx::ArchiveLoad> load = hx::Archives::openAsync(opening_);
        // Every archive keeps its line on screen for at least one frame, so how the screen steps does not
        // depend on how fast the disk answers (a small archive can be read before the wait is first tested).
        co_await hx::nextFrame();
        hx::WaitUntil done = hx::until([load] { return loadFinished(load); });
        co_await done;
        // Moves the finished load into the registry; a missing archive was logged by the load and the
        // screen goes on without it.
        hx::Archives::get(opening_);
        loaded_ = i + 1;
    }
    opening_ = nullptr;
    GrowBar(GrowthBefore(count));
    while (Waitting) {
        co_await hx::nextFrame();
    }
    hx::SceneManager::current().load(SceneNames::Start);
}

#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/platform/ArchiveLoad.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"

namespace hx {

namespace {
// The scene that exists before any is loaded (and in tests that build objects directly).
constexpr const char* kInitialScene = "";
} // namespace

SceneManager::SceneManager(Lifecycle& lifecycle)
    : lifecycle_(lifecycle), active_(std::make_unique<Scene>(kInitialScene, -1)),
      kept_(std::make_unique<Scene>("KeptAcrossLoads", -1)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::current() { return Engine::current()->scenes(); }

void SceneManager::registerScene(SceneDefinition def) {
    for (auto& d : defs_) {
        if (d.name == def.name) {
            d = std::move(def);
            return;
        }
    }
    defs_.push_back(std::move(def));
}

bool SceneManager::hasScene(std::string_view name) const { return definition(name) != nullptr; }

const SceneDefinition* SceneManager::definition(std::string_view name) const {
    for (auto& d : defs_) {
        if (d.name == name) {
            return &d;
        }
    }
    return nullptr;
}

const SceneDefinition* SceneManager::definition(int buildIndex) const {
    for (auto& d : defs_) {
        if (d.buildIndex == buildIndex) {
            return &d;
        }
    }
    return nullptr;
}

void SceneManager::load(std::string_view name) {
    const SceneDefinition* def = definition(name);
    if (!def) {
        Log::error("no scene named '%.*s'", static_cast<int>(name.size()), name.data());
        return;
    }
    pending_ = def->name;
}

void SceneManager::load(int buildIndex) {
    const SceneDefinition* def = definition(buildIndex);
    if (!def) {
        Log::error("no scene with build index %d", buildIndex);
        return;
    }
    pending_ = def->name;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(std::string_view name) {
    const SceneDefinition* def = definition(name);
    if (!def) {
        Log::error("no scene named '%.*s'", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    auto op = std::make_shared<AsyncSceneLoad>();
    op->sceneName_ = def->name;
    for (const auto& archive : def->archives) {
        if (!Archives::get(archive)) {
            if (auto load = Archives::openAsync(archive)) {
                op->loads_.push_back(std::move(load));
            }
        }
    }
    op->total_ = op->loads_.size();
    asyncLoads_.push_back(op);
    return op;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(int buildIndex) {
    const SceneDefinition* def = definition(buildIndex);
    if (!def) {
        Log::error("no scene with build index %d", buildIndex);
        return nullptr;
    }
    return loadAsync(def->name);
}

void SceneManager::pollAsync() {
    for (auto& op : asyncLoads_) {
        std::size_t finished = 0;
        for (auto& l : op->loads_) {
            finished += l->isDone() ? 1 : 0;
        }
        float fraction = op->total_ == 0 ? 1.0f : static_cast<float>(finished) / static_cast<float>(op->total_);
        op->progress_ = 0.9f * fraction;
        // The first load that is ready and allowed to activate takes the end-of-frame switch.
        if (finished == op->total_ && op->allowActivation_ && !pendingAsync_ && pending_.empty()) {
            pendingAsync_ = op;
        }
    }
}

void SceneManager::endOfFrame() {
    const SceneDefinition* def = pending_.empty() ? nullptr : definition(pending_);
    std::shared_ptr<AsyncSceneLoad> op;
    if (!def && pendingAsync_) {
        op = std::move(pendingAsync_);
        def = definition(op->sceneName_);
    }
    pending_.clear();
    pendingAsync_.reset();
    if (!def) {
        return;
    }
    if (op) {
        std::erase(asyncLoads_, op);
    }
    activate(*def);
    if (op) {
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void SceneManager::activate(const SceneDefinition& def) {
    // Copy: a builder may register scenes, which can move the definitions.
    SceneBuilder builder = def.builder;
    std::string name = def.name;
    int index = def.buildIndex;
    lifecycle_.destroyScene(*active_);
    active_ = std::make_unique<Scene>(name, index);
    Log::info("scene '%s' (%d) active", name.c_str(), index);
    if (builder) {
        builder(*active_);
    }
}

void SceneManager::unloadAll() {
    lifecycle_.destroyScene(*active_);
    lifecycle_.destroyScene(*kept_);
    asyncLoads_.clear();
    pending_.clear();
    pendingAsync_.reset();
}

} // namespace hx

/*
 * Keeps a registry of scene definitions and replaces the active scene only at the end of a frame.
 * A direct load records the wanted name; an asynchronous one also opens the scene's archives
 * first, with pollAsync() tracking them and nominating one finished operation. endOfFrame() then
 * picks at most one request, the direct one first, and activate() destroys the old scene before
 * building the new one. The cause text travels with each request so that the switch can be logged
 * with its origin.
 */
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

// Both scenes exist from the start, so the accessors can dereference them without a check. Their
// index -1 is also the default of a definition that sets none.
SceneManager::SceneManager(Lifecycle& lifecycle)
    : lifecycle_(lifecycle), active_(std::make_unique<Scene>(kInitialScene, -1)),
      kept_(std::make_unique<Scene>("KeptAcrossLoads", -1)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::current() {
    return Engine::current()->scenes();
}

void SceneManager::registerScene(SceneDefinition def) {
    for (auto& d : defs_) {
        if (d.name == def.name) {
            // A repeated name replaces the definition in place. This changes what an earlier
            // definition() pointer refers to, and the push_back below may invalidate such
            // pointers, so don't keep them across a registration.
            d = std::move(def);
            return;
        }
    }
    defs_.push_back(std::move(def));
}

bool SceneManager::hasScene(std::string_view name) const {
    return definition(name) != nullptr;
}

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

std::string SceneManager::describe(const Caller& caller) {
    // The last two parts of the path name the source well enough (game/battle/WinChooseC.cpp).
    std::string_view file = caller.file_name();
    if (std::size_t last = file.rfind('/'); last != std::string_view::npos && last > 0) {
        if (std::size_t before = file.rfind('/', last - 1); before != std::string_view::npos) {
            file.remove_prefix(before + 1);
        }
    }
    // The function's name without its return type and parameters (a coroutine's would carry its frame).
    std::string_view function = caller.function_name();
    function = function.substr(0, function.find('('));
    if (std::size_t space = function.rfind(' '); space != std::string_view::npos) {
        function.remove_prefix(space + 1);
    }
    return std::string(file) + ":" + std::to_string(caller.line()) + " (" + std::string(function) + ")";
}

void SceneManager::load(std::string_view name, Caller caller) {
    const SceneDefinition* def = definition(name);
    const std::string cause = describe(caller);
    if (!def) {
        Log::error("no scene named '%.*s' (asked by %s)", static_cast<int>(name.size()), name.data(),
                   cause.c_str());
        return;
    }
    Log::info("scene '%s' asked for in '%s' by %s", def->name.c_str(), active_->name().c_str(),
              cause.c_str());
    // Stored by name, not by pointer, so a registration before the end of the frame does no harm.
    // A second load in the same frame overwrites the first: the last request wins.
    pending_ = def->name;
    pendingCause_ = cause;
}

void SceneManager::load(int buildIndex, Caller caller) {
    const SceneDefinition* def = definition(buildIndex);
    if (!def) {
        Log::error("no scene with build index %d (asked by %s)", buildIndex, describe(caller).c_str());
        return;
    }
    load(def->name, caller);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(std::string_view name, Caller caller) {
    const SceneDefinition* def = definition(name);
    const std::string cause = describe(caller);
    if (!def) {
        Log::error("no scene named '%.*s' (asked by %s)", static_cast<int>(name.size()), name.data(),
                   cause.c_str());
        return nullptr;
    }
    Log::info("scene '%s' prepared in '%s' by %s", def->name.c_str(), active_->name().c_str(), cause.c_str());
    auto op = std::make_shared<AsyncSceneLoad>();
    op->sceneName_ = def->name;
    op->cause_ = cause;
    for (const auto& archive : def->archives) {
        // Only archives that are not open yet are waited for. With none left to open, total_ is 0
        // and the next pollAsync() counts the operation as ready.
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

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(int buildIndex, Caller caller) {
    const SceneDefinition* def = definition(buildIndex);
    if (!def) {
        Log::error("no scene with build index %d (asked by %s)", buildIndex, describe(caller).c_str());
        return nullptr;
    }
    return loadAsync(def->name, caller);
}

void SceneManager::pollAsync() {
    for (auto& op : asyncLoads_) {
        std::size_t finished = 0;
        for (auto& l : op->loads_) {
            finished += l->isDone() ? 1 : 0;
        }
        float fraction =
            op->total_ == 0 ? 1.0f : static_cast<float>(finished) / static_cast<float>(op->total_);
        // Opening archives fills the first 0.9: with 3 of 4 finished the progress is 0.675. The
        // rest is added in endOfFrame() once the scene is active.
        op->progress_ = 0.9f * fraction;
        // The first load that is ready and allowed to activate takes the end-of-frame switch.
        if (finished == op->total_ && op->allowActivation_ && !pendingAsync_ && pending_.empty()) {
            pendingAsync_ = op;
        }
    }
}

void SceneManager::endOfFrame() {
    // A direct request beats a nominated asynchronous one. The loser stays in asyncLoads_, so a
    // later pollAsync() can nominate it again.
    const SceneDefinition* def = pending_.empty() ? nullptr : definition(pending_);
    std::shared_ptr<AsyncSceneLoad> op;
    if (!def && pendingAsync_) {
        op = std::move(pendingAsync_);
        def = definition(op->sceneName_);
    }
    const std::string cause = op ? op->cause_ : pendingCause_;
    // Cleared before activate(), because the builder may itself ask for a scene; that request must
    // survive until the next end of frame.
    pending_.clear();
    pendingCause_.clear();
    pendingAsync_.reset();
    if (!def) {
        return;
    }
    if (op) {
        std::erase(asyncLoads_, op);
    }
    activate(*def, cause);
    if (op) {
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

void SceneManager::activate(const SceneDefinition& def, const std::string& cause) {
    // Copy: a builder may register scenes, which can move the definitions.
    SceneBuilder builder = def.builder;
    std::string name = def.name;
    int index = def.buildIndex;
    // Copied because the old scene and its name are gone by the time of the log line.
    const std::string from = active_->name();
    lifecycle_.destroyScene(*active_);
    // The new scene is made active before its builder runs, so activeScene() inside the builder
    // already returns it. The kept scene is not touched by a switch.
    active_ = std::make_unique<Scene>(name, index);
    Log::info("scene '%s' (%d) active, after '%s', asked by %s", name.c_str(), index, from.c_str(),
              cause.c_str());
    if (builder) {
        builder(*active_);
    }
}

// Leaves the scene objects and the registered definitions in place. Dropped asynchronous
// operations are no longer polled, so handles to them stop advancing.
void SceneManager::unloadAll() {
    lifecycle_.destroyScene(*active_);
    lifecycle_.destroyScene(*kept_);
    asyncLoads_.clear();
    pending_.clear();
    pendingCause_.clear();
    pendingAsync_.reset();
}

} // namespace hx

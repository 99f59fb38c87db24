#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class ArchiveLoad;
class Lifecycle;

// Builds a scene's objects, as a scene file would. Runs on the main thread when the scene activates.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneDefinition {
    std::string name;
    int buildIndex = -1;
    SceneBuilder builder;
    // Archives the scene needs open; an asynchronous load opens them in the background first.
    std::vector<std::string> archives;
};

// Progress of an asynchronous scene load. While activation is held the progress stops at 0.9, as in
// the engine we stand in for; it reaches 1 and isDone() turns true once the scene is active.
class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    std::string cause_;
    std::vector<std::shared_ptr<ArchiveLoad>> loads_;
    std::size_t total_ = 0;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
};

// The registry of scenes, the active scene and the objects kept across loads. Loads happen at the end
// of the frame that asks for them.
class SceneManager {
public:
    explicit SceneManager(Lifecycle& lifecycle);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // The scene manager of the running engine.
    static SceneManager& current();

    void registerScene(SceneDefinition def);
    bool hasScene(std::string_view name) const;
    const SceneDefinition* definition(std::string_view name) const;
    const SceneDefinition* definition(int buildIndex) const;

    // Loads at the end of this frame (unknown names are logged and ignored). Every request and every
    // switch is logged with the place in the code that asked for it, so a log tells why a scene came.
    // Where a request was made: filled in at the caller's site by the default argument, as
    // std::source_location would be (which clang 14 with libstdc++ 12 cannot build).
    struct Caller {
        const char* file = "";
        int lineNumber = 0;
        const char* function = "";
        static constexpr Caller current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                        const char* function = __builtin_FUNCTION()) {
            return {file, line, function};
        }
        constexpr const char* file_name() const { return file; }
        constexpr int line() const { return lineNumber; }
        constexpr const char* function_name() const { return function; }
    };
    void load(std::string_view name, Caller caller = Caller::current());
    void load(int buildIndex, Caller caller = Caller::current());
    std::shared_ptr<AsyncSceneLoad> loadAsync(std::string_view name, Caller caller = Caller::current());
    std::shared_ptr<AsyncSceneLoad> loadAsync(int buildIndex, Caller caller = Caller::current());

    Scene& activeScene() { return *active_; }
    const std::string& activeName() const { return active_->name(); }
    int activeBuildIndex() const { return active_->buildIndex(); }
    // Holds the objects marked to survive scene loads.
    Scene& keptScene() { return *kept_; }

    // Engine side: advances background loads, and switches scenes at the end of a frame.
    void pollAsync();
    void endOfFrame();
    void unloadAll();

private:
    void activate(const SceneDefinition& def, const std::string& cause);
    // "file:line (function)" of a request, logged with it.
    static std::string describe(const Caller& caller);

    Lifecycle& lifecycle_;
    std::vector<SceneDefinition> defs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::string pending_;
    std::string pendingCause_;
    std::shared_ptr<AsyncSceneLoad> pendingAsync_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
};

} // namespace hx

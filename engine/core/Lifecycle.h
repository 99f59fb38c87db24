#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hx {

class Component;
class Entity;
class Scene;
class Scheduler;
class Template;

// Runs the component callbacks in order and owns the deferred destruction. One per engine.
class Lifecycle {
public:
    explicit Lifecycle(Scheduler& scheduler);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // A component was attached to a live object (runs awake/onEnable now when the object is active).
    void componentAttached(Component& c);
    // Registers a component of a freshly copied tree without running callbacks (refreshActive does).
    void registerDetached(Component& c);
    // An object's hierarchy-active state may have changed; brings its subtree's components in line.
    void refreshActive(Entity& e);
    void componentEnabledChanged(Component& c);

    // Frame phases.
    void runStarts();
    void ensureStarted(Component& c);
    void markUpdatePhase();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    void endOfFrame();
    void applicationQuit();

    void destroy(Entity* e, float delay);
    void destroy(Component* c, float delay);
    void destroyNow(Entity* e);
    void destroyNow(Component* c);
    // Destroys every root of `scene` at once (scene unload).
    void destroyScene(Scene& scene);

    std::size_t liveComponentCount() const;

private:
    struct Delayed {
        Handle<Entity> entity;
        Handle<Component> component;
        double due;
    };

    void activate(Component& c);
    void deactivate(Component& c);
    void retire(Component& c);
    void compact();
    template <class F> void forEachLive(F&& f);

    Scheduler& scheduler_;
    // Objects destroyed at once stay in memory until the end of the frame (their handles already read
    // empty): the code that destroyed them may still be running inside one of their own members.
    std::vector<std::unique_ptr<Entity>> entityGraveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Component*> live_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Entity>> destroyQueue_;
    std::vector<Handle<Component>> destroyComponentQueue_;
    std::vector<Delayed> delayed_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t epoch_ = 1;
    std::uint64_t updateMark_ = 0;
    bool needsCompact_ = false;
};

// Destroys at the end of the frame, or after `delay` seconds of game time.
void destroy(Entity* e, float delay = 0);
void destroy(Component* c, float delay = 0);
// Destroys at once: callbacks run and the object leaves its parent inside this call.
void destroyImmediate(Entity* e);
void destroyImmediate(Component* c);

// Live deep copies of a template or of any object tree. Creation callbacks of the copy run inside the
// call, before it returns. Without a position the copy keeps the source's local placement (under
// `parent` when given, else at the scene root); with one it is placed there in world space.
Entity* instantiate(const Template& tpl, Entity* parent = nullptr);
Entity* instantiate(const Template& tpl, Vec3 position, Quat rotation = {}, Entity* parent = nullptr);
Entity* instantiate(const Entity& source, Entity* parent = nullptr);
Entity* instantiate(const Entity& source, Vec3 position, Quat rotation = {}, Entity* parent = nullptr);

} // namespace hx

/*
 * Finds, adopts or creates one T and remembers it in a per-type static handle. Instance() checks
 * the quitting flag first, then under a lock reuses the handle, searches the scenes or builds a
 * new entity. The component's own awake and onDestroy drive that flag, and the registered reset
 * clears both flag and handle.
 */
#pragma once

// A component base that gives a lazily found or created instance of T. Its one user is the double-click
// and long-press input wrapper; nothing else calls it.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

#include <mutex>
#include <string>
#include <vector>

template <class T> class MonoSingleton : public hx::Component {
public:
    static T* Instance() {
        registerReset();
        // Once a T has been destroyed, callers get null instead of a fresh object, so they must
        // check the result.
        if (bAppQuitting) {
            instance.reset();
            return nullptr;
        }
        // The mutex is not recursive: nothing that runs while it is held, such as T's constructor,
        // may call Instance() for the same T.
        std::lock_guard<std::mutex> guard(locker);
        if (!instance) {
            std::vector<T*> found = findAll();
            const std::string typeName =
                found.empty() ? std::string() : std::string(found.front()->typeName());
            if (found.size() == 1) {
                instance = found.front();
                found.front()->entity()->setName(typeName);
            } else if (found.size() > 1) {
                hx::Log::error(
                    "%s", ("Class " + typeName +
                           " exists multiple times in violation of singleton pattern. Destroying all copies")
                              .c_str());
                // No copy is adopted here; the handle stays empty, so the block below builds a
                // replacement.
                for (T* t : found) {
                    hx::destroyImmediate(t->entity());
                }
            }
            if (!instance) {
                hx::Entity* e = hx::Entity::create("(singleton)");
                T* t = e->addComponent<T>();
                e->setName("(singleton)" + std::string(t->typeName()));
                e->dontDestroyOnLoad();
                instance = t;
            }
        }
        // The engine has no hiding flags to clear.
        return instance.get();
    }

    // A T that overrides awake or onDestroy must call these versions too, or the flag no longer
    // follows its lifetime.
    void awake() override { bAppQuitting = false; }
    void onDestroy() override { bAppQuitting = true; }

private:
    static void registerReset() {
        // The local static registers the reset once per T, on the first Instance() call.
        static const hx::StaticReset reset(&instance, [] {
            instance.reset();
            bAppQuitting = false;
        });
    }

    // Searches the active scene and the kept one, skipping entities already due for destruction.
    // Without a running engine the result is empty.
    static std::vector<T*> findAll() {
        std::vector<T*> out;
        if (!hx::Engine::current()) {
            return out;
        }
        hx::SceneManager& scenes = hx::SceneManager::current();
        for (hx::Scene* scene : {&scenes.activeScene(), &scenes.keptScene()}) {
            for (std::size_t i = 0; i < scene->rootCount(); ++i) {
                for (T* t : scene->root(i)->template getComponentsInChildren<T>()) {
                    if (!t->entity()->destroyPending()) {
                        out.push_back(t);
                    }
                }
            }
        }
        return out;
    }

    static inline hx::Handle<T> instance;
    static inline std::mutex locker;
    static inline bool bAppQuitting = false;
};

/*
 * Creates root entities, owned by roots_ and returned as raw pointers; the destructor clears them
 * while the scene's name and index are still readable.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

namespace hx {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { roots_.clear(); }

Entity* Scene::createRoot(std::string name) {
    auto owned = std::make_unique<Entity>(std::move(name), this);
    Entity* raw = owned.get();
    roots_.push_back(std::move(owned));
    return raw;
}

} // namespace hx

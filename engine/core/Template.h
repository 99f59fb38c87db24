#pragma once

#include <memory>
#include <string>

#include "engine/core/Entity.h"

namespace hx {

// A template ("prefab"): an object tree that lives outside every scene. Its components are inert (no
// callbacks ever run on them) but can be read and set up before any copy is made; hx::instantiate
// makes live deep copies of it.
class Template {
public:
    static std::shared_ptr<Template> create(std::string name);

    Entity& root() { return *root_; }
    const Entity& root() const { return *root_; }
    const std::string& name() const { return root_->name(); }

    template <class T> T* getComponent() const { return root_->getComponent<T>(); }

private:
    Template() = default;
    std::unique_ptr<Entity> root_;
};

} // namespace hx

/*
 * Holds a scene's identity and owns its root objects, which callers reach through borrowed raw
 * pointers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace hx {

class Entity;

// One loaded scene: its name, build index and root objects (which it owns).
class Scene {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Defined out of line because deleting the roots needs the complete Entity, which is only
    // declared here.
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::size_t rootCount() const { return roots_.size(); }
    // With two roots, root(2) is null.
    Entity* root(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }

    Entity* createRoot(std::string name);

private:
    friend class Entity;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Instantiator;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Entity>> roots_;
};

} // namespace hx

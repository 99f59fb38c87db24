#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace hx {

class Scene;

// A scene object: name, tag, layer, active flag, parent and ordered children, a transform and its
// components. The scene owns its root objects, every object owns its children and components;
// everyone else holds Handle<Entity>.
//
// Destruction (hx::destroy) is deferred to the end of the frame: until then the object still exists,
// still counts among its parent's children and is still found by lookups (destroyPending() tells).
// hx::destroyImmediate removes it at once, so its parent's child count drops in the same call.
class Entity : public Object {
public:
    // Creates an active object at the root of the active scene.
    static Entity* create(std::string name = "Entity");
    // Creates an active object as the last child of this one.
    Entity* createChild(std::string name = "Entity");

    ~Entity() override;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    Entity* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: the root of its scene) as the last child.
    // With keepWorld the world position, rotation and scale stay as they were.
    void setParent(Entity* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Entity* child(std::size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Entity* ancestor) const;
    // First direct child with this name, or a path of names separated by '/'.
    Entity* findChild(std::string_view nameOrPath) const;

    // Components.
    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attachComponent(std::move(owned));
        return raw;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object first, then its children depth first; hidden objects only with includeInactive.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) {
            return nullptr;
        }
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (const auto& ch : children_) {
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then up the chain of parents.
    template <class T> T* getComponentInParent() const {
        for (const Entity* e = this; e; e = e->parent_) {
            if (T* t = e->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Keeps this root object (and its children) alive across scene loads.
    void dontDestroyOnLoad();

    Scene* scene() const { return scene_; }
    bool isTemplate() const { return isTemplate_; }
    bool destroyPending() const { return destroyPending_; }

    // Lookups over the active scene and the kept objects. Only objects active in the hierarchy are
    // found (hidden ones are not), in hierarchy order.
    static Entity* findWithTag(std::string_view tag);
    static std::vector<Entity*> findAllWithTag(std::string_view tag);
    // A root's name, or a path from a root ("Canvas/Panel/Text").
    static Entity* find(std::string_view nameOrPath);

    // Engine side.
    struct TemplateTag {};
    Entity(std::string name, TemplateTag);
    Entity(std::string name, Scene* scene);

private:
    friend class Lifecycle;
    friend class Scene;
    friend class Template;
    friend class Instantiator;
    friend class SceneManager;

    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                out.push_back(t);
            }
        }
        for (const auto& ch : children_) {
            ch->collectInChildren<T>(out, includeInactive);
        }
    }

    void attachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<Entity> detach();
    void adoptChild(std::unique_ptr<Entity> child, int index = -1);
    void setSceneRecursive(Scene* scene);
    bool parentActiveInHierarchy() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
    Transform transform_;
    Entity* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Entity>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const { return entity_ ? entity_->getComponent<T>() : nullptr; }

} // namespace hx

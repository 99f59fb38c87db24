/*
 * Keeps the tree of scene objects consistent while objects are created, moved, reordered and
 * looked up. Each object sits as a unique_ptr in exactly one list, its parent's children or its
 * scene's roots, and a move takes it out of one list and puts it in another, then updates the
 * parent and scene pointers. Changes to visibility and components are passed on to the engine's
 * Lifecycle, which template objects skip. The static lookups walk the active scene first, then the
 * kept one.
 */
#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace hx {

// A template has no scene, so activeInHierarchy_ stays false for its whole tree. transform_ is
// declared before parent_, scene_ and the lists, so those are not yet initialised when it receives
// *this.
Entity::Entity(std::string name, TemplateTag) : name_(std::move(name)), isTemplate_(true), transform_(*this) {}

Entity::Entity(std::string name, Scene* scene) : name_(std::move(name)), transform_(*this), scene_(scene) {
    activeInHierarchy_ = scene != nullptr;
}

// Without this body the members would go in reverse order of declaration, components before
// children.
Entity::~Entity() {
    // Children first, then components, each with its anchor cleared by its own destructor.
    children_.clear();
    components_.clear();
}

Entity* Entity::create(std::string name) {
    Engine* e = Engine::current();
    if (!e) {
        Log::error("Entity::create('%s') with no engine running", name.c_str());
        return nullptr;
    }
    return e->scenes().activeScene().createRoot(std::move(name));
}

Entity* Entity::createChild(std::string name) {
    std::unique_ptr<Entity> child;
    if (isTemplate_) {
        child = std::make_unique<Entity>(std::move(name), TemplateTag{});
    } else {
        child = std::make_unique<Entity>(std::move(name), scene_);
    }
    Entity* raw = child.get();
    adoptChild(std::move(child));
    // The constructor assumes a visible parent, so the flag is worked out again here: under a
    // hidden parent it becomes true && false, hence false.
    raw->activeInHierarchy_ = raw->active_ && raw->parentActiveInHierarchy();
    return raw;
}

// Reads the parent's cached flag instead of climbing the tree, so a parent must be up to date
// before its children are computed.
bool Entity::parentActiveInHierarchy() const {
    if (isTemplate_) {
        return false;
    }
    return parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
}

// Changes only the object's own flag; with no engine running, activeInHierarchy_ stays as it was.
void Entity::setActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    if (isTemplate_) {
        return;
    }
    if (Engine* e = Engine::current()) {
        e->lifecycle().refreshActive(*this);
    }
}

Entity* Entity::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int Entity::siblingIndex() const {
    // With neither parent nor scene the search runs over the object's own children, finds nothing
    // and gives 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Entity::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) {
        return;
    }
    int from = siblingIndex();
    // The index is the position after the move: in A B C D, moving A to 2 erases it first, leaving
    // B C D, and inserts it to give B C A D.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) {
        return;
    }
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

// Any index past the end is clamped to the last slot.
void Entity::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Entity::setAsFirstSibling() { setSiblingIndex(0); }

// Looks at every level above, not just the direct parent. An object is not its own child, and a
// null ancestor gives false.
bool Entity::isChildOf(const Entity* ancestor) const {
    for (const Entity* p = parent_; p; p = p->parent_) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

// Takes the first child that matches at each level and never backtracks: with two children named
// "Panel", "Panel/Title" is looked for only in the first. Hidden children are found too. An empty
// path gives nullptr, not this object.
Entity* Entity::findChild(std::string_view nameOrPath) const {
    const Entity* at = this;
    while (!nameOrPath.empty() && at) {
        auto slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const Entity* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        at = next;
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Entity*>(at);
}

// Hands ownership to the caller, who must store the result or the object dies with it. scene_ and
// the active flags keep their old values, so the caller must also bring those up to date.
std::unique_ptr<Entity> Entity::detach() {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) {
        return nullptr;
    }
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list->erase(it);
            parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

// A negative index, or one past the end, appends. The whole subtree takes this object's scene, but
// active flags are left to the caller.
void Entity::adoptChild(std::unique_ptr<Entity> child, int index) {
    child->parent_ = this;
    if (child->isTemplate_ != isTemplate_) {
        Log::error("cannot mix template and scene objects ('%s' under '%s')", child->name_.c_str(), name_.c_str());
    }
    child->setSceneRecursive(scene_);
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

void Entity::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) {
        c->setSceneRecursive(scene);
    }
}

void Entity::setParent(Entity* parent, bool keepWorld) {
    // Moving an object below itself or its own descendant would cut the subtree off in a cycle
    // that owns itself.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) {
        return;
    }
    if (destroying_ || (parent && parent->destroying_)) {
        return;
    }
    if (parent && parent->isTemplate_ != isTemplate_) {
        Log::error("cannot move '%s' between a template and a scene", name_.c_str());
        return;
    }
    // World values are read while the old parent is still linked, since detach() clears it.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scale = transform_.lossyScale();
    Scene* scene = parent ? parent->scene_ : scene_;
    auto owned = detach();
    if (!owned) {
        return;
    }
    if (parent) {
        parent->adoptChild(std::move(owned));
    } else if (scene) {
        owned->setSceneRecursive(scene);
        scene->roots_.push_back(std::move(owned));
    }
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // The local scale is the world scale divided by the new parent's: world 2 under a parent
        // of 4 gives 0.5. Where the parent's scale is 0, the world value is used undivided.
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    if (!isTemplate_) {
        if (Engine* e = Engine::current()) {
            // The new parent may be hidden where the old one was visible, or the reverse.
            e->lifecycle().refreshActive(*this);
        }
    }
}

void Entity::attachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.entity_ = this;
    // The component is linked and stored before Lifecycle hears of it, so getComponent can already
    // find it by then.
    components_.push_back(std::move(component));
    if (!isTemplate_) {
        if (Engine* e = Engine::current()) {
            e->lifecycle().componentAttached(c);
        }
    }
}

void Entity::dontDestroyOnLoad() {
    if (isTemplate_) {
        return;
    }
    if (parent_) {
        Log::warning("only root objects can be kept across scene loads ('%s')", name_.c_str());
        return;
    }
    Engine* e = Engine::current();
    // An object already in the kept scene stays where it is, so repeated calls do not change its
    // order.
    if (!e || scene_ == &e->scenes().keptScene()) {
        return;
    }
    auto owned = detach();
    if (owned) {
        Scene& kept = e->scenes().keptScene();
        owned->setSceneRecursive(&kept);
        kept.roots_.push_back(std::move(owned));
    }
}

namespace {

// Visits a parent before its children and returns true once f asks to stop. A hidden object ends
// the descent, as everything below it is hidden too.
template <class F> bool walkActive(const Entity& e, F& f) {
    if (!e.activeInHierarchy()) {
        return false;
    }
    if (f(e)) {
        return true;
    }
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        if (walkActive(*e.child(i), f)) {
            return true;
        }
    }
    return false;
}

// Visits the active objects of the active scene, then of the kept objects, until `f` returns true.
template <class F> void walkScenes(F&& f) {
    Engine* engine = Engine::current();
    if (!engine) {
        return;
    }
    for (Scene* s : {&engine->scenes().activeScene(), &engine->scenes().keptScene()}) {
        for (std::size_t i = 0; i < s->rootCount(); ++i) {
            if (walkActive(*s->root(i), f)) {
                return;
            }
        }
    }
}

} // namespace

Entity* Entity::findWithTag(std::string_view tag) {
    const Entity* found = nullptr;
    walkScenes([&](const Entity& e) {
        if (e.compareTag(tag)) {
            found = &e;
            return true;
        }
        return false;
    });
    return const_cast<Entity*>(found);
}

std::vector<Entity*> Entity::findAllWithTag(std::string_view tag) {
    std::vector<Entity*> out;
    walkScenes([&](const Entity& e) {
        if (e.compareTag(tag)) {
            out.push_back(const_cast<Entity*>(&e));
        }
        // Returning false keeps the walk going, so matches from both scenes are collected.
        return false;
    });
    return out;
}

Entity* Entity::find(std::string_view nameOrPath) {
    Engine* engine = Engine::current();
    if (!engine) {
        return nullptr;
    }
    auto slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Scene* s : {&engine->scenes().activeScene(), &engine->scenes().keptScene()}) {
        for (std::size_t i = 0; i < s->rootCount(); ++i) {
            Entity* r = s->root(i);
            if (r->name() != rootName || !r->activeInHierarchy()) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return r;
            }
            Entity* c = r->findChild(nameOrPath.substr(slash + 1));
            // A missing or hidden target does not end the search: for "Canvas/Panel", a second
            // visible root named "Canvas" is tried next.
            if (c && c->activeInHierarchy()) {
                return c;
            }
        }
    }
    return nullptr;
}

} // namespace hx

/*
 * Deep-copies an object tree and brings the copy to life. copyTree recurses through the source and
 * records each source and copy pair. Once the whole tree exists, instantiate rewrites the
 * components' handles, links the copy to a parent or the scene roots, applies a placement and
 * registers the components. Lifecycle::refreshActive comes last, because it runs user callbacks
 * that must find all of this finished.
 */
#include "engine/core/Instantiator.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/HandleRemap.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"

namespace hx {

std::unique_ptr<Entity> Instantiator::copyTree(const Entity& source, Scene* scene, HandleRemap& remap,
                                               std::vector<Entity*>& created) {
    auto copy = std::make_unique<Entity>(source.name(), scene);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->active_ = source.active_;
    // Starts as inactive whatever the source shows, so that refreshActive sees a change for an
    // active copy and runs its callbacks.
    copy->activeInHierarchy_ = false;
    copy->transform_.copyFrom(source.transform_);
    remap.add(source, *copy);
    // Recorded before the children, so `created` lists parents ahead of their descendants.
    created.push_back(copy.get());
    for (const auto& c : source.components_) {
        // A skipped component gets no entry in `remap`, so handles to it keep their old target.
        if (c->destroyed_) {
            continue;
        }
        std::unique_ptr<Component> cc = c->cloneComponent();
        cc->entity_ = copy.get();
        remap.add(*c, *cc);
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& ch : source.children_) {
        if (ch->destroying_) {
            continue;
        }
        auto childCopy = copyTree(*ch, scene, remap, created);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

Entity* Instantiator::instantiate(const Entity& source, Entity* parent, std::optional<WorldPlacement> placement) {
    Engine* engine = Engine::current();
    if (!engine) {
        Log::error("instantiate('%s') with no engine running", source.name().c_str());
        return nullptr;
    }
    if (parent && parent->isTemplate()) {
        Log::error("instantiate('%s'): a copy cannot be placed inside a template", source.name().c_str());
        return nullptr;
    }
    Scene* scene = parent ? parent->scene() : &engine->scenes().activeScene();
    HandleRemap remap;
    std::vector<Entity*> created;
    std::unique_ptr<Entity> copy = copyTree(source, scene, remap, created);
    // Needs the complete map: a component may refer to a sibling or child that was copied after
    // it.
    for (Entity* e : created) {
        for (auto& c : e->components_) {
            c->remapHandles(remap);
        }
    }
    Entity* raw = copy.get();
    if (parent) {
        parent->adoptChild(std::move(copy));
    } else {
        scene->roots_.push_back(std::move(copy));
    }
    // Placed after linking, since a world position depends on the parent the copy now has.
    if (placement) {
        raw->transform_.setPosition(placement->position);
        raw->transform_.setRotation(placement->rotation);
    }
    // Register every component in tree order, then bring the tree to life: creation callbacks run
    // here, before the caller gets the copy.
    Lifecycle& life = engine->lifecycle();
    // A callback may destroy the copy at once; the handle then reads empty and the caller gets
    // null.
    Handle<Entity> keep(raw);
    for (Entity* e : created) {
        for (auto& c : e->components_) {
            life.registerDetached(*c);
        }
    }
    life.refreshActive(*raw);
    return keep.get();
}

Entity* instantiate(const Template& tpl, Entity* parent) {
    return Instantiator::instantiate(tpl.root(), parent, std::nullopt);
}

Entity* instantiate(const Template& tpl, Vec3 position, Quat rotation, Entity* parent) {
    return Instantiator::instantiate(tpl.root(), parent, Instantiator::WorldPlacement{position, rotation});
}

Entity* instantiate(const Entity& source, Entity* parent) {
    return Instantiator::instantiate(source, parent, std::nullopt);
}

Entity* instantiate(const Entity& source, Vec3 position, Quat rotation, Entity* parent) {
    return Instantiator::instantiate(source, parent, Instantiator::WorldPlacement{position, rotation});
}

} // namespace hx

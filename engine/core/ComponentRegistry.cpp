/*
 * Stores component types and finds them by template name or by C++ type. A clash on either key
 * rejects the whole entry, so both maps describe the same set.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/platform/Log.h"

namespace hx {

void ComponentRegistry::add(std::type_index id, Type type) {
    if (byName_.count(type.name) || byType_.count(id)) {
        // Registering twice is a start-up mistake; the first registration stays.
        Log::warning("component type %s registered twice", type.name.c_str());
        return;
    }
    // Each Type has its own allocation, so the raw pointers in the maps stay valid when the vector
    // grows.
    types_.push_back(std::make_unique<Type>(std::move(type)));
    const Type* t = types_.back().get();
    byName_.emplace(t->name, t);
    byType_.emplace(id, t);
}

const ComponentRegistry::Type* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentRegistry::Type* ComponentRegistry::find(const Component& c) const {
    // typeid looks at the object's dynamic type, so a base reference finds the derived entry.
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : it->second;
}

} // namespace hx

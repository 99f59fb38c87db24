#pragma once

#include <array>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace hx {

// Maps the objects of a copied tree to their copies, so that handles between parts of a template
// point at the same parts of each copy. Handles to anything outside the tree are left as they are.
class HandleRemap {
public:
    void add(const Object& source, const Object& copy) { map_[source.anchor().get()] = copy.anchor(); }

    template <class T> void apply(Handle<T>& h) const {
        if (!h.anchor()) {
            return;
        }
        auto it = map_.find(h.anchor().get());
        if (it != map_.end()) {
            h.setAnchor(it->second);
        }
    }

private:
    std::unordered_map<const detail::Anchor*, std::shared_ptr<detail::Anchor>> map_;
};

namespace detail {
template <class T> struct IsHandle : std::false_type {};
template <class T> struct IsHandle<Handle<T>> : std::true_type {};

template <class F> void remapValue(F& value, const HandleRemap& remap) {
    if constexpr (IsHandle<F>::value) {
        remap.apply(value);
    } else if constexpr (HasFields<F>) {
        forEachField(value, [&](const char*, auto& field) { remapValue(field, remap); });
    } else if constexpr (requires { value.begin(); value.end(); typename F::value_type; } &&
                         !std::is_same_v<F, std::string>) {
        using V = typename F::value_type;
        if constexpr (IsHandle<V>::value || HasFields<V> ||
                      requires(V v) { v.begin(); typename V::value_type; }) {
            for (auto& element : value) {
                remapValue(element, remap);
            }
        }
    } else if constexpr (requires { value.has_value(); *value; }) {
        if (value) {
            remapValue(*value, remap);
        }
    }
}
} // namespace detail

// Remaps every handle among the declared fields of `obj` (nested records and containers included).
template <class T> void remapFieldHandles(T& obj, const HandleRemap& remap) {
    if constexpr (HasFields<T>) {
        forEachField(obj, [&](const char*, auto& field) { detail::remapValue(field, remap); });
    }
}

} // namespace hx

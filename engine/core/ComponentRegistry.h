#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/HandlePaths.h"
#include "engine/core/MathJson.h"
#include "engine/platform/RecordJson.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace hx {

// Component types by the name template files use: how to add one to an object and how to read and
// write its declared fields (through the record serialiser, enums by name, unknown fields rejected).
// Registration is explicit - hx::registerEngineComponents() (engine/backend/EngineComponents.h) for the engine's, the game's own at start-up -
// because static libraries drop self-registering globals.
class ComponentRegistry {
public:
    struct Type {
        std::string name;
        Component* (*add)(Entity& e) = nullptr;
        bool (*read)(JsonReader& in, Component& c, const JsonOptions& options) = nullptr;
        void (*write)(JsonWriter& out, const Component& c, const JsonOptions& options) = nullptr;
    };

    // The options every template read and write uses.
    static constexpr JsonOptions kOptions{.pretty = false, .enumsAsNames = true, .rejectUnknownFields = true};

    template <class T> void registerType(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        Type type;
        type.name = name;
        type.add = [](Entity& e) -> Component* { return e.addComponent<T>(); };
        if constexpr (HasFields<T>) {
            type.read = [](JsonReader& in, Component& c, const JsonOptions& options) {
                return readJson(in, static_cast<T&>(c), options);
            };
            type.write = [](JsonWriter& out, const Component& c, const JsonOptions& options) {
                appendJson(out, static_cast<const T&>(c), options);
            };
        } else {
            // No declared fields: only an empty object (or none) is accepted.
            type.read = [](JsonReader& in, Component&, const JsonOptions&) {
                if (!in.beginObject()) {
                    return false;
                }
                std::string_view key;
                if (in.nextKey(key)) {
                    return in.failAt(in.offset(), "unknown field \"" + std::string(key) + "\"");
                }
                return in.ok();
            };
            type.write = [](JsonWriter& out, const Component&, const JsonOptions&) {
                out.beginObject();
                out.endObject();
            };
        }
        add(std::type_index(typeid(T)), std::move(type));
    }

    const Type* find(std::string_view name) const;
    const Type* find(const Component& c) const;
    std::size_t size() const { return types_.size(); }

private:
    void add(std::type_index id, Type type);

    std::vector<std::unique_ptr<Type>> types_;
    std::unordered_map<std::string, const Type*> byName_;
    std::unordered_map<std::type_index, const Type*> byType_;
};

// Registers the engine's components (render, physics, animation, audio, input gestures) under their
// type names.

} // namespace hx

#pragma once

// Handles in template files. A field of type hx::Handle<T> is written as the path of its target relative
// to the template root ("" the root itself, "Panel/Title" below it; a component handle names the object
// that has it), or null. Reading cannot resolve a path while the tree is still being built, so the codec
// only records it in the HandlePaths in use; the loader resolves them all once the tree is complete.
// Outside a HandlePaths scope, handles read and write as null.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/platform/RecordJson.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hx {

class HandlePaths {
public:
    // Reading: collects paths. Writing: `root` names the tree whose objects get paths.
    explicit HandlePaths(const Entity* root = nullptr);
    ~HandlePaths();
    HandlePaths(const HandlePaths&) = delete;
    HandlePaths& operator=(const HandlePaths&) = delete;

    // The scope in use on this thread, or nullptr.
    static HandlePaths* current();

    // A handle read from text: `bind` sets it once the path's object is known (false: the object has no
    // component of the handle's type).
    struct Pending {
        std::string path;
        std::string where; // field path for messages, filled by the loader
        std::function<bool(Entity&)> bind;
    };
    void addPending(std::string path, std::function<bool(Entity&)> bind);
    std::vector<Pending>& pending() { return pending_; }

    // Writing: the path of an object of the tree, or false if it is outside it.
    bool pathOf(const Object* target, std::string& path) const;

private:
    void index(const Entity& e, const std::string& path);

    HandlePaths* previous_;
    std::vector<Pending> pending_;
    std::unordered_map<const Object*, std::string> paths_;
};

// Points `h` at `e` (or at its first component of type T); false if there is none.
template <class T> bool bindHandle(Handle<T>& h, Entity& e) {
    if constexpr (std::is_base_of_v<Entity, T>) {
        h = static_cast<T*>(&e);
        return true;
    } else {
        T* c = e.getComponent<T>();
        h = c;
        return c != nullptr;
    }
}

template <class T> struct JsonCodec<Handle<T>> {
    static void write(JsonWriter& out, const Handle<T>& h, const JsonOptions&) {
        std::string path;
        const HandlePaths* scope = HandlePaths::current();
        if (T* target = h.get(); target && scope) {
            const Object* object = static_cast<const Object*>(target);
            if constexpr (!std::is_base_of_v<Entity, T>) {
                object = target->entity();
            }
            if (scope->pathOf(object, path)) {
                out.string(path);
                return;
            }
        }
        out.null(); // empty, or outside the tree: nothing a file could name
    }

    static bool read(JsonReader& in, Handle<T>& h, const JsonOptions&) {
        h.reset();
        if (in.tryNull()) {
            return true;
        }
        std::string path;
        if (!in.ok() || !in.readString(path)) {
            return false;
        }
        if (HandlePaths* scope = HandlePaths::current()) {
            scope->addPending(std::move(path), [&h](Entity& e) { return bindHandle(h, e); });
        }
        return true;
    }
};

// A list of handles is read whole before any is bound: growing the vector would move the elements the
// pending bindings point at.
template <class T> struct JsonCodec<std::vector<Handle<T>>> {
    static void write(JsonWriter& out, const std::vector<Handle<T>>& list, const JsonOptions& options) {
        out.beginArray();
        for (const auto& h : list) {
            JsonCodec<Handle<T>>::write(out, h, options);
        }
        out.endArray();
    }

    static bool read(JsonReader& in, std::vector<Handle<T>>& list, const JsonOptions& options) {
        if (!in.beginArray()) {
            return false;
        }
        std::vector<std::optional<std::string>> paths;
        while (in.nextElement()) {
            if (!readJson(in, paths.emplace_back(), options)) {
                in.prependErrorIndex(paths.size() - 1);
                return false;
            }
        }
        if (!in.ok()) {
            return false;
        }
        list.assign(paths.size(), Handle<T>());
        if (HandlePaths* scope = HandlePaths::current()) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                if (paths[i]) {
                    Handle<T>* h = &list[i];
                    scope->addPending(std::move(*paths[i]), [h](Entity& e) { return bindHandle(*h, e); });
                }
            }
        }
        return true;
    }
};

} // namespace hx

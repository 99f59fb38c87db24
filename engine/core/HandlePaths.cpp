#include "engine/core/HandlePaths.h"

namespace hx {

namespace {
// One scope at a time per thread; nested scopes (a loader used inside another's read) stack.
thread_local HandlePaths* g_current = nullptr;
} // namespace

HandlePaths::HandlePaths(const Entity* root) : previous_(g_current) {
    g_current = this;
    if (root) {
        index(*root, "");
    }
}

HandlePaths::~HandlePaths() {
    g_current = previous_;
}

HandlePaths* HandlePaths::current() {
    return g_current;
}

void HandlePaths::addPending(std::string path, std::function<bool(Entity&)> bind) {
    pending_.push_back({std::move(path), {}, std::move(bind)});
}

bool HandlePaths::pathOf(const Object* target, std::string& path) const {
    auto it = paths_.find(target);
    if (it == paths_.end()) {
        return false;
    }
    path = it->second;
    return true;
}

void HandlePaths::index(const Entity& e, const std::string& path) {
    paths_.emplace(&e, path);
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        const Entity& child = *e.child(i);
        // A path names the first child of that name, as findChild does; later namesakes get none.
        std::string childPath = path.empty() ? child.name() : path + "/" + child.name();
        if (e.findChild(child.name()) == &child) {
            index(child, childPath);
        }
    }
}

} // namespace hx

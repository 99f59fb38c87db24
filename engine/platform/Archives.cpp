/*
 * Keeps a process-wide registry of open archives and of background loads, both keyed by name. A
 * name moves from loading to open through adoptLoad(), which poll(), get() and a direct open all
 * use. openNamed() serves both open() and read(), preferring an open archive, then a load in the
 * registry, then a fresh open from disk.
 */
#include "engine/platform/Archives.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <map>

namespace hx {
namespace {

struct Registry {
    std::map<std::string, std::unique_ptr<Archive>, std::less<>> open;
    std::map<std::string, std::shared_ptr<ArchiveLoad>, std::less<>> loading;

    // Loads still running at exit are joined by our destructor and may log: the logger must outlive us.
    Registry() { Log::count(LogLevel::Error); }
};

Registry& registry() {
    static Registry r;
    return r;
}

// Finishes the load for `name`, if there is one (waiting for it), and registers the result.
Archive* adoptLoad(Registry& r, const std::string& name) {
    auto it = r.loading.find(name);
    if (it == r.loading.end()) {
        return nullptr;
    }
    std::shared_ptr<ArchiveLoad> load = std::move(it->second);
    // Erased before the result is known, so a failed load leaves no entry and the next request
    // tries the file again. The local pointer keeps the load alive past the erase.
    r.loading.erase(it);
    std::unique_ptr<Archive> archive = load->take();
    if (!archive) {
        return nullptr;
    }
    Archive* raw = archive.get();
    r.open[name] = std::move(archive);
    return raw;
}

Archive* openNamed(const std::string& name, std::string_view forObject) {
    Registry& r = registry();
    if (auto it = r.open.find(name); it != r.open.end()) {
        return it->second.get();
    }
    // Waits for the running load instead of opening the same file twice.
    if (r.loading.count(name) != 0) {
        return adoptLoad(r, name);
    }
    const std::string path = Paths::contentPath(name);
    std::string reason;
    std::unique_ptr<Archive> archive = Archive::tryOpenFile(path, reason);
    if (!archive) {
        // An empty forObject marks a plain open(), so the message names only the archive.
        if (forObject.empty()) {
            Log::error("cannot open archive %s: %s", path.c_str(), reason.c_str());
        } else {
            Log::error("cannot read %.*s: cannot open archive %s: %s", static_cast<int>(forObject.size()),
                       forObject.data(), path.c_str(), reason.c_str());
        }
        return nullptr;
    }
    Archive* raw = archive.get();
    r.open[name] = std::move(archive);
    return raw;
}

} // namespace

Archive* Archives::open(const std::string& name) {
    return openNamed(name, {});
}

std::shared_ptr<ArchiveLoad> Archives::openAsync(const std::string& name) {
    Registry& r = registry();
    if (auto it = r.open.find(name); it != r.open.end()) {
        return ArchiveLoad::finished(it->second->name());
    }
    if (auto it = r.loading.find(name); it != r.loading.end()) {
        return it->second;
    }
    std::shared_ptr<ArchiveLoad> load = ArchiveLoad::start(Paths::contentPath(name));
    r.loading.emplace(name, load);
    return load;
}

void Archives::poll() {
    Registry& r = registry();
    for (auto it = r.loading.begin(); it != r.loading.end();) {
        if (!it->second->isDone()) {
            ++it;
            continue;
        }
        // A copy, because adoptLoad() still uses the name after erasing the entry that holds the
        // key.
        const std::string name = it->first;
        ++it; // adoptLoad erases the entry
        adoptLoad(r, name);
    }
}

void Archives::waitForLoads() {
    // Only waits: entries stay in loading, so the loop's iterators remain valid.
    for (auto& [name, load] : registry().loading) {
        load->wait();
    }
}

Archive* Archives::get(const std::string& name) {
    Registry& r = registry();
    if (auto it = r.open.find(name); it != r.open.end()) {
        return it->second.get();
    }
    // The isDone() check keeps get() from blocking on a load still reading.
    if (auto it = r.loading.find(name); it != r.loading.end() && it->second->isDone()) {
        return adoptLoad(r, name);
    }
    return nullptr;
}

std::optional<std::string> Archives::read(const std::string& archive, std::string_view object) {
    // An empty name would count as a plain open() in openNamed(), so a placeholder keeps the
    // message about a failed read.
    Archive* a = openNamed(archive, object.empty() ? std::string_view("an object") : object);
    if (!a) {
        return std::nullopt;
    }
    return a->read(object); // names the archive and the object if it is missing
}

void Archives::close(const std::string& name) {
    Registry& r = registry();
    r.open.erase(name);
    // Dropping the last reference to a running load runs its destructor, which blocks until the
    // worker ends.
    r.loading.erase(name);
}

void Archives::closeAll() {
    Registry& r = registry();
    r.open.clear();
    r.loading.clear();
}

} // namespace hx

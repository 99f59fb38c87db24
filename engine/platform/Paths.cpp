/*
 * Resolves the data and content folders on first use, caches them in PathsState and builds file
 * paths beneath them. An override wins over the lookup from the environment or the executable's
 * location, and the result stays cached until overrideForTests() or reset() clears it, so later
 * changes to the environment go unseen. The mutex is not recursive, so the lookups, which run
 * while it is held, must not call dataDir() or contentDir().
 */
#include "engine/platform/Paths.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace hx {
namespace {

struct PathsState {
    std::mutex mutex;
    std::string dataOverride;
    std::string contentOverride;
    std::optional<std::string> data;
    std::optional<std::string> content;
};

PathsState& state() {
    static PathsState s;
    return s;
}

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string stripTrailingSlashes(std::string dir) {
    // Stops at one character so that the root "/" survives; "/a//" becomes "/a".
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

std::string lookUpDataDir() {
    std::string dir = envOrEmpty("HEXMARCH_DATA_DIR");
    // An empty variable counts as unset. With only HOME=/home/me the result is
    // /home/me/.local/share/hexmarch.
    if (dir.empty()) {
        const std::string xdg = envOrEmpty("XDG_DATA_HOME");
        if (!xdg.empty()) {
            dir = xdg + "/hexmarch";
        } else {
            const std::string home = envOrEmpty("HOME");
            if (home.empty()) {
                // No home at all (a stripped-down service account): stay usable in the working folder.
                Log::warning(
                    "Paths: none of HEXMARCH_DATA_DIR, XDG_DATA_HOME, HOME is set; using ./hexmarch-data");
                dir = "./hexmarch-data";
            } else {
                dir = home + "/.local/share/hexmarch";
            }
        }
    }
    return stripTrailingSlashes(dir);
}

std::string lookUpContentDir() {
    std::string dir = envOrEmpty("HEXMARCH_CONTENT_DIR");
    if (!dir.empty()) {
        return stripTrailingSlashes(dir);
    }
    std::error_code ec;
    // On Linux this link names the running binary, so content is looked for beside it whatever the
    // working directory: /opt/game/run gives /opt/game.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        Log::error("Paths: cannot find the running executable (%s); content is looked for in .",
                   ec.message().c_str());
        return ".";
    }
    return exe.parent_path().string();
}

// Joins the clean segments of `name` onto `dir`: empty and "." segments vanish, ".." is refused.
std::string join(const std::string& dir, std::string_view name, const char* what) {
    std::string out = dir;
    bool refused = false;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t end = name.find('/', pos);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view segment = name.substr(pos, end - pos);
        if (segment == "..") {
            // Only this segment is dropped and the walk goes on, so the caller still gets a path:
            // "../a//./b" under /d yields /d/a/b, with an error logged.
            refused = true;
        } else if (!segment.empty() && segment != ".") {
            out += '/';
            out += segment;
        }
        pos = end + 1;
    }
    if (refused) {
        Log::error("Paths: %s name \"%.*s\" climbs out of its folder; using %s", what,
                   static_cast<int>(name.size()), name.data(), out.c_str());
    }
    return out;
}

} // namespace

std::string Paths::dataDir() {
    PathsState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.data) {
        std::string dir = s.dataOverride.empty() ? lookUpDataDir() : s.dataOverride;
        std::error_code ec;
        // Runs once per resolved folder, overrides included; a folder that already exists is no
        // error.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            // Keep the path: writes will fail and be logged one by one, but the game keeps running.
            Log::error("Paths: cannot create the data folder %s: %s", dir.c_str(), ec.message().c_str());
        }
        s.data = std::move(dir);
    }
    // Copied while the lock is held, so a later reset() cannot change the caller's string.
    return *s.data;
}

std::string Paths::contentDir() {
    PathsState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.content) {
        s.content = s.contentOverride.empty() ? lookUpContentDir() : s.contentOverride;
    }
    return *s.content;
}

// The first call may create the data folder through dataDir(), but subfolders within `name` are
// not created here.
std::string Paths::dataPath(std::string_view name) {
    return join(dataDir(), name, "data file");
}

std::string Paths::contentPath(std::string_view relative) {
    return join(contentDir(), relative, "content file");
}

void Paths::overrideForTests(std::string dataDir, std::string contentDir) {
    PathsState& s = state();
    std::lock_guard lock(s.mutex);
    // An empty argument leaves that folder to the normal lookup. Dropping the cached values below
    // is what makes the change take effect on the next call.
    s.dataOverride = stripTrailingSlashes(std::move(dataDir));
    s.contentOverride = stripTrailingSlashes(std::move(contentDir));
    s.data.reset();
    s.content.reset();
}

void Paths::reset() {
    PathsState& s = state();
    std::lock_guard lock(s.mutex);
    s.dataOverride.clear();
    s.contentOverride.clear();
    s.data.reset();
    s.content.reset();
}

} // namespace hx

#pragma once

// The open archives by the name the game uses for them ("AB/date.date", relative to the content folder).
// An archive stays open until close()/closeAll(); the pointers handed out are valid until then.
//
// openAsync() starts a background open; poll() (called by the engine every frame) moves finished loads
// into the registry, and get() does the same for the one asked about, so a caller that saw isDone() can
// use get() at once. Loads returned by openAsync() belong to the registry: watch them, do not take().
//
// Main thread only.

#include "engine/platform/Archive.h"
#include "engine/platform/ArchiveLoad.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hx {

class Archives {
public:
    // Opens now (or returns the one already open, or finishes its background load). nullptr + error
    // if the file is missing or damaged.
    static Archive* open(const std::string& name);
    // Starts a background open; the same load again while it runs, a finished one if already open.
    static std::shared_ptr<ArchiveLoad> openAsync(const std::string& name);
    static void poll();
    // Blocks until every background open in flight has finished reading (poll() then takes them). The
    // test harness calls it before each frame, so a test's frames never depend on the disk's speed.
    static void waitForLoads();

    // The open archive, or nullptr if it is not open (yet).
    static Archive* get(const std::string& name);

    // One object; opens the archive first if needed. The error names the file and the object.
    static std::optional<std::string> read(const std::string& archive, std::string_view object);

    static void close(const std::string& name);
    static void closeAll();
};

} // namespace hx

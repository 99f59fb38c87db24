#pragma once

// Whole-file access for the game's own files, with writes done behind the frame.
//
// write() and remove() only queue the operation; one worker thread performs the queue in order, so a
// frame never waits for the disk. Every write is atomic: the bytes go to path + ".tmp" in the same folder,
// are flushed and synced, and the temp file is renamed over the target, then the folder is synced. A crash
// or a full disk leaves either the old file or the new one, never a mix.
//
// read() and exists() see the newest queued operation for a path even before the worker got to it, so
// the game reads back what it just wrote. Paths are compared as given: spell a file the same way each
// time (Paths::dataPath does).
//
// Failures on the worker (disk full, no permission) are logged with the path and the reason; the old file
// stays. Call from the main thread; the worker is internal.

#include <optional>
#include <string>
#include <string_view>

namespace hx {

class Files {
public:
    // The whole file, or nullopt if it does not exist (or cannot be read, which is logged).
    static std::optional<std::string> read(const std::string& path);
    static bool exists(const std::string& path);

    // Queued; parent folders are created.
    static void write(const std::string& path, std::string bytes);
    // Queued, in order with the writes; a missing file is fine.
    static void remove(const std::string& path);

    // Puts an unreadable file out of the way without destroying it: waits for the queued operations on
    // the path, then renames it to path + ".corrupt.YYYYMMDD-HHMMSS" (with "-N" added if that is taken).
    // Returns the new path, or "" if there was no file (or the rename failed, which is logged).
    static std::string moveAside(const std::string& path);

    // Blocks until every queued operation is done.
    static void flush();
    // Flushes and stops the worker. Safe to call twice; a later write starts the worker again.
    static void shutdown();

    // The same atomic write, done now on the calling thread (after the queued operations on this path).
    static bool writeSync(const std::string& path, std::string_view bytes);

    // The next write stops after the temp file is written, as if the game died before the rename.
    static void failNextWriteBeforeRenameForTests();
};

} // namespace hx

#pragma once

// Whole-file access for the game's own files, with writes done behind the frame.
//
// write() and remove() only queue the operation; one worker thread performs the queue in order, so a
// frame never waits for the disk. Every write is atomic: the bytes go to a temporary file of this process
// in the same folder (path + ".tmp." + process id + "." + counter, created exclusively, so two programs
// writing the same file never share one), are flushed and synced, and the temporary file is renamed over
// the target, then the folder is synced. A crash or a full disk leaves either the old file or the new
// one, never a mix; a crash may leave a temporary file behind, which removeStaleTemporaries() clears.
//
// read() and exists() see the newest queued operation for a path even before the worker got to it, so
// the game reads back what it just wrote. Paths are compared as given: spell a file the same way each
// time (Paths::dataPath does).
//
// Reading opens without blocking, takes only regular files (a pipe, a device or a folder standing where
// a file should be is refused) and stops at a size cap, so no file can hang the game or exhaust memory.
//
// Failures on the worker (disk full, no permission) are logged with the path and the reason; the old file
// stays. Every write's outcome is also kept for takeWriteReports(), so the game can tell the player.
// Call from the main thread; the worker is internal.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

class Files {
public:
    // The largest file read() takes unless told otherwise.
    static constexpr std::size_t kDefaultMaxRead = std::size_t{64} << 20;

    enum class ReadStatus {
        Ok,
        Missing,  // no such file (or folder on the way)
        NotAFile, // something other than a regular file stands there (pipe, device, folder)
        TooLarge, // over the cap given
        Failed,   // exists but the read failed (logged)
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes; // only with Ok
    };

    // The whole file with the reason when there is none. NotAFile and TooLarge are logged as errors;
    // Missing is quiet.
    static ReadResult load(const std::string& path, std::size_t maxBytes = kDefaultMaxRead);
    // The whole file, or nullopt if it does not exist or cannot be taken (load() says why).
    static std::optional<std::string> read(const std::string& path, std::size_t maxBytes = kDefaultMaxRead);
    // A regular file (or a queued write) is there.
    static bool exists(const std::string& path);

    // Queued; parent folders are created.
    static void write(const std::string& path, std::string bytes);
    // Queued, in order with the writes; a missing file is fine.
    static void remove(const std::string& path);

    // Puts an unreadable file out of the way without destroying it: waits for the queued operations on
    // the path, then renames it to path + ".corrupt.YYYYMMDD-HHMMSS" (with "-N" added if that is taken).
    // Returns the new path, or "" if there was no file (or the rename failed, which is logged).
    static std::string moveAside(const std::string& path);
    // Keeps a copy of `bytes` (what was read from `path`) under the same kind of name, leaving the file
    // itself in place. The copy is queued ahead of anything queued later, so a rewrite of `path` can
    // never land before it. Returns the copy's name.
    static std::string keepCopy(const std::string& path, std::string bytes);

    // Removes the temporary files that writes interrupted by a crash left in `folder` (not below it).
    // Only safe while no other program writes there (see DataLock). Returns how many went.
    static int removeStaleTemporaries(const std::string& folder);

    // Blocks until every queued operation is done.
    static void flush();
    // Flushes and stops the worker. Safe to call twice; a later write starts the worker again.
    static void shutdown();

    // The same atomic write, done now on the calling thread (after the queued operations on this path).
    static bool writeSync(const std::string& path, std::string_view bytes);

    // The outcome of one finished write (queued or sync), oldest first.
    struct WriteReport {
        std::string path;
        bool ok = false;
        int error = 0;      // errno of the failure, 0 on success
        std::string reason; // readable text of the failure
    };
    // Hands over the reports gathered since the last call. At most kMaxReports are kept between calls
    // (the oldest go first), so a program that never asks does not grow.
    static constexpr std::size_t kMaxReports = 256;
    static std::vector<WriteReport> takeWriteReports();

    // The next write stops after the temp file is written, as if the game died before the rename.
    static void failNextWriteBeforeRenameForTests();
};

} // namespace hx

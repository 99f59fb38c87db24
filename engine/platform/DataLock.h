#pragma once

// One running game per data folder. Two copies writing the same saves would overwrite each other's
// progress, so the game takes this lock before it writes anything and holds it until it quits.
//
// The lock is an advisory lock (flock) on "hexmarch.lock" in the data folder, which holds the owner's
// process id. The system drops it when the owner ends in any way, kill -9 included, so a crash never
// leaves a stale lock: the file it leaves behind is only a note, and the next start takes it over. An
// orderly quit removes the file. A second copy opens the existing lock file without changing it, finds
// the lock taken and learns the owner's id from it: it can say so and quit without having written a byte.
//
// Main thread; once per run.

#include <string>

namespace hx {

class DataLock {
public:
    enum class Result {
        Acquired,
        HeldByOther, // another running program owns the folder
        Unavailable, // the lock file cannot be made (read-only folder...): running unlocked, logged
    };

    // `owner` gets the other program's process id (or "") when the lock is held by another program.
    static Result acquire(std::string* owner = nullptr);
    // Gives the lock up and removes the file (the system drops the lock too when the process ends).
    static void release();
    static bool held();

    static std::string lockPath();
};

} // namespace hx

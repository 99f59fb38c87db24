#include "engine/platform/DataLock.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hx {
namespace {

int lockFd = -1;

std::string errnoText(int err) {
    char buffer[256];
    return std::string(strerror_r(err, buffer, sizeof buffer));
}

std::string readOwner(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string owner;
    for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) {
        owner += buffer[i];
    }
    return owner;
}

void writeOwner(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        Log::warning("DataLock: cannot note the process id in %s: %s", DataLock::lockPath().c_str(),
                     errnoText(errno).c_str());
    }
}

// The file at `path` is still the one `fd` has open: a holder that quit may have removed it after this
// program opened it, and a lock on a removed file guards nothing.
bool stillInPlace(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

std::string DataLock::lockPath() {
    return Paths::dataPath("hexmarch.lock");
}

DataLock::Result DataLock::acquire(std::string* owner) {
    if (owner) {
        owner->clear();
    }
    if (lockFd >= 0) {
        return Result::Acquired;
    }
    const std::string path = lockPath();
    // A few rounds at most: each one only repeats when a holder removed the file between our open and
    // our lock, which takes a program quitting at that very moment.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The existing file is opened as it is: a second copy must not write to it, not even to create
        // it. Never waiting on a pipe, never following a link out of the folder.
        const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        int fd = ::open(path.c_str(), flags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), flags | O_CREAT, 0644);
        }
        if (fd < 0) {
            Log::warning("DataLock: cannot open %s (%s); running without the lock", path.c_str(),
                         errnoText(errno).c_str());
            return Result::Unavailable;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            Log::warning("DataLock: %s is not a regular file; running without the lock", path.c_str());
            ::close(fd);
            return Result::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK) {
                if (owner) {
                    *owner = readOwner(fd);
                }
                ::close(fd);
                return Result::HeldByOther;
            }
            Log::warning("DataLock: cannot lock %s (%s); running without the lock", path.c_str(),
                         errnoText(err).c_str());
            ::close(fd);
            return Result::Unavailable;
        }
        if (!stillInPlace(fd, path)) {
            ::close(fd);
            continue;
        }
        // What is in the file is only a note from an earlier holder (one that crashed leaves its id
        // behind): the lock just taken is the proof that nobody runs, so the note is replaced.
        writeOwner(fd);
        lockFd = fd;
        return Result::Acquired;
    }
    Log::warning("DataLock: %s keeps being replaced; running without the lock", path.c_str());
    return Result::Unavailable;
}

void DataLock::release() {
    if (lockFd < 0) {
        return;
    }
    // Removed while still locked, so no other program can take a lock on the old file after we let go:
    // one that opened it meanwhile finds it gone from the folder once it holds the lock, and starts over.
    const std::string path = lockPath();
    if (stillInPlace(lockFd, path) && ::unlink(path.c_str()) != 0) {
        Log::warning("DataLock: cannot remove %s: %s", path.c_str(), errnoText(errno).c_str());
    }
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    lockFd = -1;
}

bool DataLock::held() {
    return lockFd >= 0;
}

} // namespace hx

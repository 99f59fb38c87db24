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
    // The existing file is opened as it is: a second copy must not write to it, not even to create it.
    // Never waiting on a pipe, never following a link out of the folder.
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
    writeOwner(fd);
    lockFd = fd;
    return Result::Acquired;
}

void DataLock::release() {
    if (lockFd < 0) {
        return;
    }
    // The file stays: removing it would race with a copy that just opened it.
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
    lockFd = -1;
}

bool DataLock::held() {
    return lockFd >= 0;
}

} // namespace hx

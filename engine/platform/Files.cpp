#include "engine/platform/Files.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace hx {
namespace {

std::string errnoText(int err) {
    char buffer[256];
    // GNU strerror_r: returns the text, which may or may not live in `buffer`. Thread-safe, unlike strerror.
    return std::string(strerror_r(err, buffer, sizeof buffer));
}

struct Op {
    enum class Kind { Write, Remove };
    Kind kind;
    std::string path;
    std::shared_ptr<const std::string> bytes; // shared with the pending table, never copied
};

// The newest queued operation for a path and how many are still queued or running for it.
struct Pending {
    std::shared_ptr<const std::string> bytes; // null: the newest operation is a remove
    int count = 0;
};

struct FileQueue {
    std::mutex mutex;
    std::condition_variable wake;    // the worker waits here for operations
    std::condition_variable settled; // flush() and per-path waits wait here
    std::deque<Op> ops;
    std::unordered_map<std::string, Pending> pending;
    size_t outstanding = 0; // queued plus the one running
    bool stopping = false;
    std::thread worker;
    std::atomic<bool> failNextWrite{false};

    FileQueue() {
        // The worker may log while this object is destroyed at exit: make sure the logger is constructed
        // first, so it is destroyed after us.
        Log::count(LogLevel::Error);
    }
    ~FileQueue() { stop(); }

    // Waits for the queue to drain, then joins the worker.
    void stop();
};

FileQueue& queue() {
    static FileQueue q;
    return q;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::warning("Files: cannot open folder %s to sync it: %s", folder.c_str(), errnoText(errno).c_str());
        return;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) { // some file systems cannot sync folders: nothing to do then
        Log::warning("Files: cannot sync folder %s: %s", folder.c_str(), errnoText(errno).c_str());
    }
    ::close(fd);
}

bool writeAtomic(const std::string& path, std::string_view bytes, bool stopBeforeRename) {
    const std::string folder = parentOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::error("Files: cannot write %s: cannot create folder %s: %s", path.c_str(), folder.c_str(),
                   ec.message().c_str());
        return false;
    }

    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error("Files: cannot write %s: %s", path.c_str(), errnoText(errno).c_str());
        return false;
    }
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Log::error("Files: cannot write %s: %s", path.c_str(), errnoText(err).c_str());
        return false;
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Log::error("Files: cannot write %s: %s", path.c_str(), errnoText(err).c_str());
        return false;
    }
    if (stopBeforeRename) {
        Log::warning("Files: stopping before the rename of %s (test hook)", path.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Log::error("Files: cannot replace %s: %s", path.c_str(), errnoText(err).c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

void removeNow(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno != ENOENT) {
            Log::error("Files: cannot remove %s: %s", path.c_str(), errnoText(errno).c_str());
        }
        return;
    }
    syncFolder(parentOf(path));
}

void workerLoop(FileQueue& q) {
    std::unique_lock lock(q.mutex);
    for (;;) {
        q.wake.wait(lock, [&] { return q.stopping || !q.ops.empty(); });
        if (q.ops.empty()) {
            return; // stopping, and everything is done
        }
        Op op = std::move(q.ops.front());
        q.ops.pop_front();
        // The disk work runs unlocked so that the main thread's reads and queueing never wait for it.
        // The pending entry stays until the work is done, so reads keep seeing the new state meanwhile.
        lock.unlock();
        if (op.kind == Op::Kind::Write) {
            writeAtomic(op.path, *op.bytes, q.failNextWrite.exchange(false));
        } else {
            removeNow(op.path);
        }
        op.bytes.reset();
        lock.lock();
        auto it = q.pending.find(op.path);
        if (it != q.pending.end() && --it->second.count == 0) {
            q.pending.erase(it);
        }
        --q.outstanding;
        q.settled.notify_all();
    }
}

void FileQueue::stop() {
    std::thread running;
    {
        std::unique_lock lock(mutex);
        settled.wait(lock, [&] { return outstanding == 0; });
        if (!worker.joinable()) {
            return;
        }
        stopping = true;
        running = std::move(worker);
        wake.notify_all();
    }
    running.join();
    std::lock_guard lock(mutex);
    stopping = false;
}

void enqueue(Op op) {
    FileQueue& q = queue();
    std::lock_guard lock(q.mutex);
    Pending& entry = q.pending[op.path];
    entry.bytes = op.bytes;
    ++entry.count;
    ++q.outstanding;
    q.ops.push_back(std::move(op));
    if (!q.worker.joinable()) {
        q.worker = std::thread(workerLoop, std::ref(q));
    }
    q.wake.notify_one();
}

// Blocks until no operation for `path` is queued or running.
void waitForPath(std::unique_lock<std::mutex>& lock, const std::string& path) {
    FileQueue& q = queue();
    q.settled.wait(lock, [&] { return q.pending.find(path) == q.pending.end(); });
}

std::string twoDigits(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

} // namespace

std::optional<std::string> Files::read(const std::string& path) {
    {
        FileQueue& q = queue();
        std::lock_guard lock(q.mutex);
        auto it = q.pending.find(path);
        if (it != q.pending.end()) {
            if (!it->second.bytes) {
                return std::nullopt;
            }
            return *it->second.bytes;
        }
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            Log::error("Files: cannot read %s: %s", path.c_str(), errnoText(errno).c_str());
        }
        return std::nullopt;
    }
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        out.reserve(static_cast<size_t>(st.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::error("Files: cannot read %s: %s", path.c_str(), errnoText(errno).c_str());
            ::close(fd);
            return std::nullopt;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::exists(const std::string& path) {
    {
        FileQueue& q = queue();
        std::lock_guard lock(q.mutex);
        auto it = q.pending.find(path);
        if (it != q.pending.end()) {
            return it->second.bytes != nullptr;
        }
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void Files::write(const std::string& path, std::string bytes) {
    enqueue(Op{Op::Kind::Write, path, std::make_shared<const std::string>(std::move(bytes))});
}

void Files::remove(const std::string& path) {
    enqueue(Op{Op::Kind::Remove, path, nullptr});
}

std::string Files::moveAside(const std::string& path) {
    FileQueue& q = queue();
    {
        std::unique_lock lock(q.mutex);
        waitForPath(lock, path);
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return "";
    }
    const LocalTime t = LocalClock::now();
    const std::string base = path + ".corrupt." + std::to_string(t.year) + twoDigits(t.month) +
                             twoDigits(t.day) + "-" + twoDigits(t.hour) + twoDigits(t.minute) +
                             twoDigits(t.second);
    std::string target = base;
    for (int n = 1; ::lstat(target.c_str(), &st) == 0; ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Log::error("Files: cannot move unreadable file %s aside to %s: %s", path.c_str(), target.c_str(),
                   errnoText(errno).c_str());
        return "";
    }
    syncFolder(parentOf(path));
    Log::warning("Files: moved unreadable file %s aside to %s", path.c_str(), target.c_str());
    return target;
}

void Files::flush() {
    FileQueue& q = queue();
    std::unique_lock lock(q.mutex);
    q.settled.wait(lock, [&] { return q.outstanding == 0; });
}

void Files::shutdown() {
    queue().stop();
}

bool Files::writeSync(const std::string& path, std::string_view bytes) {
    {
        // A queued older write landing after this one would undo it.
        FileQueue& q = queue();
        std::unique_lock lock(q.mutex);
        waitForPath(lock, path);
    }
    return writeAtomic(path, bytes, queue().failNextWrite.exchange(false));
}

void Files::failNextWriteBeforeRenameForTests() {
    queue().failNextWrite = true;
}

} // namespace hx

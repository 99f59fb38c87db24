#include "engine/platform/Files.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"

#include <algorithm>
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
#include <optional>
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
    std::deque<Files::WriteReport> reports; // finished writes not yet taken, oldest first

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

// The outcome of one write, as the reports hand it out.
struct WriteOutcome {
    bool ok = false;
    int error = 0;
};

WriteOutcome failed(const std::string& path, const char* what, int err) {
    Log::error("Files: %s %s: %s", what, path.c_str(), errnoText(err).c_str());
    return {false, err};
}

// A temporary name no other write can have: this process's id and a counter of its own. Created with
// O_EXCL, so even a name left by a dead process that had the same id is never reused.
int openTemporary(const std::string& path, std::string& temp) {
    static std::atomic<unsigned long long> counter{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

WriteOutcome writeAtomic(const std::string& path, std::string_view bytes, bool stopBeforeRename) {
    const std::string folder = parentOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::error("Files: cannot write %s: cannot create folder %s: %s", path.c_str(), folder.c_str(),
                   ec.message().c_str());
        return {false, ec.value()};
    }

    std::string temp;
    const int fd = openTemporary(path, temp);
    if (fd < 0) {
        return failed(path, "cannot write", errno);
    }
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failed(path, "cannot write", err);
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return failed(path, "cannot write", err);
    }
    if (stopBeforeRename) {
        Log::warning("Files: stopping before the rename of %s (test hook)", path.c_str());
        return {false, EINTR};
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return failed(path, "cannot replace", err);
    }
    syncFolder(folder);
    return {true, 0};
}

// Called with the queue locked.
void addReport(FileQueue& q, const std::string& path, WriteOutcome outcome) {
    if (q.reports.size() >= Files::kMaxReports) {
        q.reports.pop_front();
    }
    q.reports.push_back(
        {path, outcome.ok, outcome.error, outcome.ok ? std::string() : errnoText(outcome.error)});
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
        std::optional<WriteOutcome> outcome;
        if (op.kind == Op::Kind::Write) {
            outcome = writeAtomic(op.path, *op.bytes, q.failNextWrite.exchange(false));
        } else {
            removeNow(op.path);
        }
        op.bytes.reset();
        lock.lock();
        if (outcome) {
            addReport(q, op.path, *outcome);
        }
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

// path + ".corrupt.YYYYMMDD-HHMMSS", with "-N" added while that names a file or a queued write.
std::string asideName(const std::string& path, FileQueue& q) {
    const LocalTime t = LocalClock::now();
    const std::string base = path + ".corrupt." + std::to_string(t.year) + twoDigits(t.month) +
                             twoDigits(t.day) + "-" + twoDigits(t.hour) + twoDigits(t.minute) +
                             twoDigits(t.second);
    auto taken = [&q](const std::string& name) {
        struct stat st {};
        std::lock_guard lock(q.mutex);
        return q.pending.count(name) != 0 || ::lstat(name.c_str(), &st) == 0;
    };
    std::string target = base;
    for (int n = 1; taken(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    return target;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// "name.tmp" (older builds) or "name.tmp.<pid>.<counter>"; `own` is set when the pid is ours.
bool isTemporaryName(const std::string& name, bool& own) {
    own = false;
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0) {
        return false;
    }
    const std::string rest = name.substr(at + 4);
    if (rest.empty()) {
        return true;
    }
    // ".<digits>.<digits>"
    const std::size_t dot = rest.find('.', 1);
    if (rest[0] != '.' || dot == std::string::npos || dot == 1 || dot + 1 == rest.size()) {
        return false;
    }
    auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string pid = rest.substr(1, dot - 1);
    if (!digits(pid) || !digits(std::string_view(rest).substr(dot + 1))) {
        return false;
    }
    own = pid == std::to_string(::getpid());
    return true;
}

} // namespace

Files::ReadResult Files::load(const std::string& path, std::size_t maxBytes) {
    {
        FileQueue& q = queue();
        std::lock_guard lock(q.mutex);
        auto it = q.pending.find(path);
        if (it != q.pending.end()) {
            if (!it->second.bytes) {
                return {ReadStatus::Missing, {}};
            }
            return {ReadStatus::Ok, *it->second.bytes};
        }
    }
    // Without O_NONBLOCK opening a pipe would wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {ReadStatus::Missing, {}};
        }
        Log::error("Files: cannot read %s: %s", path.c_str(), errnoText(errno).c_str());
        return {ReadStatus::Failed, {}};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        Log::error("Files: cannot read %s: %s", path.c_str(), errnoText(errno).c_str());
        ::close(fd);
        return {ReadStatus::Failed, {}};
    }
    if (!S_ISREG(st.st_mode)) {
        Log::error("Files: refusing to read %s: it is %s", path.c_str(), kindOf(st.st_mode));
        ::close(fd);
        return {ReadStatus::NotAFile, {}};
    }
    auto tooLarge = [&] {
        Log::error("Files: refusing to read %s: larger than %zu bytes", path.c_str(), maxBytes);
        ::close(fd);
        return ReadResult{ReadStatus::TooLarge, {}};
    };
    if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return tooLarge();
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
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
            return {ReadStatus::Failed, {}};
        }
        // The size can grow after fstat (or lie, as some special files do): the cap holds regardless.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            return tooLarge();
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {ReadStatus::Ok, std::move(out)};
}

std::optional<std::string> Files::read(const std::string& path, std::size_t maxBytes) {
    ReadResult result = load(path, maxBytes);
    if (result.status != ReadStatus::Ok) {
        return std::nullopt;
    }
    return std::move(result.bytes);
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
    const std::string target = asideName(path, q);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Log::error("Files: cannot move unreadable file %s aside to %s: %s", path.c_str(), target.c_str(),
                   errnoText(errno).c_str());
        return "";
    }
    syncFolder(parentOf(path));
    Log::warning("Files: moved unreadable file %s aside to %s", path.c_str(), target.c_str());
    return target;
}

std::string Files::keepCopy(const std::string& path, std::string bytes) {
    const std::string target = asideName(path, queue());
    write(target, std::move(bytes));
    return target;
}

int Files::removeStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        bool own = false;
        std::error_code typeError;
        if (!isTemporaryName(name, own) || own || !entry.is_regular_file(typeError)) {
            continue; // our own may belong to a write in flight
        }
        if (::unlink(entry.path().c_str()) == 0) {
            ++removed;
            Log::info("Files: removed %s, left by a write that did not finish", entry.path().c_str());
        } else {
            Log::warning("Files: cannot remove %s: %s", entry.path().c_str(), errnoText(errno).c_str());
        }
    }
    if (removed > 0) {
        syncFolder(folder);
    }
    return removed;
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
    FileQueue& q = queue();
    const WriteOutcome outcome = writeAtomic(path, bytes, q.failNextWrite.exchange(false));
    std::lock_guard lock(q.mutex);
    addReport(q, path, outcome);
    return outcome.ok;
}

std::vector<Files::WriteReport> Files::takeWriteReports() {
    FileQueue& q = queue();
    std::lock_guard lock(q.mutex);
    std::vector<WriteReport> out(std::make_move_iterator(q.reports.begin()),
                                 std::make_move_iterator(q.reports.end()));
    q.reports.clear();
    return out;
}

void Files::failNextWriteBeforeRenameForTests() {
    queue().failNextWrite = true;
}

} // namespace hx

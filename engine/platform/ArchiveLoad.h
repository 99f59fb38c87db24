#pragma once

// Opens an archive in the background: a worker thread reads the file and checks the zip in memory, the
// main thread watches isDone() and then takes the result. Nothing runs on the worker but the read and
// the check; the failure (if any) is logged by take(), once, on the taking thread.

#include "engine/platform/Archive.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace hx {

class Archives;

class ArchiveLoad {
public:
    static std::shared_ptr<ArchiveLoad> start(std::string path);

    // Waits for the worker if it is still reading.
    ~ArchiveLoad();
    ArchiveLoad(const ArchiveLoad&) = delete;
    ArchiveLoad& operator=(const ArchiveLoad&) = delete;

    const std::string& path() const { return path_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Blocks until the read is over (main thread); isDone() is true afterwards.
    void wait();

    // The opened archive, or nullptr if the open failed (logged here). Waits if the read is not done
    // yet. Only the first call gets the archive; later calls return nullptr without a log line.
    std::unique_ptr<Archive> take();

private:
    friend class Archives;

    explicit ArchiveLoad(std::string path);
    // A load that is already over with nothing to take (the archive was open before).
    static std::shared_ptr<ArchiveLoad> finished(std::string path);

    void run();

    std::string path_;
    std::atomic<bool> done_{false};
    std::thread worker_;
    // Written by the worker before done_ is set, read after joining it.
    std::unique_ptr<Archive> result_;
    std::string error_;
    bool taken_ = false;
};

} // namespace hx

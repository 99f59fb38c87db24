/*
 * Runs one archive open on a worker thread and hands the result to a single taker. run() fills
 * result_ and error_, then sets done_; take() joins the worker before reading either. The
 * destructor joins too, so the worker cannot outlive the object.
 */
#include "engine/platform/ArchiveLoad.h"

#include "engine/platform/Log.h"

namespace hx {

ArchiveLoad::ArchiveLoad(std::string path) : path_(std::move(path)) {}

ArchiveLoad::~ArchiveLoad() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::shared_ptr<ArchiveLoad> ArchiveLoad::start(std::string path) {
    std::shared_ptr<ArchiveLoad> load(new ArchiveLoad(std::move(path)));
    // The worker uses the object through a plain pointer: the destructor joins it first.
    load->worker_ = std::thread([self = load.get()] { self->run(); });
    return load;
}

std::shared_ptr<ArchiveLoad> ArchiveLoad::finished(std::string path) {
    std::shared_ptr<ArchiveLoad> load(new ArchiveLoad(std::move(path)));
    // With taken_ set, take() returns null without logging an error for a load that never ran.
    load->taken_ = true;
    load->done_.store(true, std::memory_order_release);
    return load;
}

void ArchiveLoad::run() {
    std::string reason;
    std::unique_ptr<Archive> archive = Archive::tryOpenFile(path_, reason);
    result_ = std::move(archive);
    error_ = std::move(reason);
    // Stored last with release, so a thread that sees isDone() true also sees the result.
    done_.store(true, std::memory_order_release);
}

void ArchiveLoad::wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::unique_ptr<Archive> ArchiveLoad::take() {
    if (taken_) {
        return nullptr;
    }
    taken_ = true;
    wait();
    if (!result_) {
        Log::error("cannot open archive %s: %s", path_.c_str(), error_.c_str());
    }
    return std::move(result_);
}

} // namespace hx

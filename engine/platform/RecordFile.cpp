/*
 * Maps the outcome of a file read to a LoadStatus and deals with files that cannot be used as they
 * are. readRecordBytes handles what goes wrong before parsing; the loadRecordFile template itself
 * calls reportUnparsable for parse errors and keepOddFile for audit findings. Only keepOddFile
 * holds state here, a set that lasts for the whole run.
 */
#include "engine/platform/RecordFile.h"

#include "engine/platform/Log.h"

#include <functional>
#include <mutex>
#include <set>
#include <utility>

namespace hx::record_file_detail {

void reportUnparsable(const std::string& path, const std::string& error) {
    std::string aside = Files::moveAside(path);
    if (aside.empty()) {
        Log::error("%s is unreadable (%s) and could not be moved aside", path.c_str(), error.c_str());
    } else {
        Log::error("%s is unreadable (%s); kept as %s", path.c_str(), error.c_str(), aside.c_str());
    }
}

void reportUnreadable(const std::string& path) {
    Log::error("%s exists but could not be read; left in place", path.c_str());
}

void keepOddFile(const std::string& path, const std::string& bytes, const std::string& findings) {
    // The same content read again in this run (the slot index is read at scene start and again when
    // a profile is chosen) already has its copy.
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::size_t>> kept;
    {
        std::lock_guard lock(mutex);
        // The emplace tests and records in one step under the lock, so of two threads with the
        // same content only one goes on to copy. Changed bytes at the same path normally hash
        // differently and get their own copy.
        if (!kept.emplace(path, std::hash<std::string>{}(bytes)).second) {
            return;
        }
    }
    const std::string copy = Files::keepCopy(path, bytes);
    Log::warning("%s has keys this game does not expect (%s); kept a copy as %s and read the rest",
                 path.c_str(), findings.c_str(), copy.c_str());
}

} // namespace hx::record_file_detail

namespace hx {

LoadStatus readRecordBytes(const std::string& path, std::string& bytes) {
    Files::ReadResult file = Files::load(path);
    switch (file.status) {
    case Files::ReadStatus::Ok:
        bytes = std::move(file.bytes);
        return LoadStatus::Ok;
    case Files::ReadStatus::Missing:
        return LoadStatus::Missing;
    case Files::ReadStatus::Failed:
        // Files logged why.
        record_file_detail::reportUnreadable(path);
        return LoadStatus::Unreadable;
    case Files::ReadStatus::NotAFile:
    case Files::ReadStatus::TooLarge:
        record_file_detail::reportUnparsable(
            path, file.status == Files::ReadStatus::NotAFile ? "not a regular file" : "too large");
        return LoadStatus::Unreadable;
    }
    // Reached only by a status outside the cases above.
    return LoadStatus::Unreadable;
}

} // namespace hx

#pragma once

// A record kept in a file of its own (a save, the profile, a slot index), as JSON through hx::Files:
// writes are queued and atomic, reads see queued writes.
//
//     Profile profile;                        // defaults for a first run
//     switch (hx::loadRecordFile(path, profile)) { ... }
//     hx::saveRecordFile(path, profile);
//
// A file that exists but does not parse is never destroyed and never crashes the game: it is moved
// aside (path + ".corrupt.<time>"), the error is logged with the path and the parse error, and
// Unreadable is returned with `out` untouched - the caller carries on with what it had. The same goes
// for a pipe, a device or a folder standing where the file should be, and for a file over the read cap.
//
// With JsonOptions::keyRules the file's keys are audited as well (see StoredKeys.h): a file of ours that
// carries a key no record declares, or lacks one that is always written, still loads, but a copy of it
// is kept first (path + ".corrupt.<time>", queued ahead of any rewrite) and one line is logged.

#include "engine/platform/Files.h"
#include "engine/platform/RecordJson.h"

#include <optional>
#include <string>
#include <utility>

namespace hx {

enum class LoadStatus { Ok, Missing, Unreadable };

namespace record_file_detail {
void reportUnparsable(const std::string& path, const std::string& error);
void reportUnreadable(const std::string& path);
// A file that read but failed its key audit: a copy is kept (once per content and run) and one line
// logged.
void keepOddFile(const std::string& path, const std::string& bytes, const std::string& findings);
} // namespace record_file_detail

// The bytes of a record file, before they are parsed. Unreadable is reported as loadRecordFile reports
// it: a pipe, a device, a folder or a file over the read cap is moved aside; a read that failed (not
// proof of corruption) leaves the file where it is. `bytes` is set only on Ok.
LoadStatus readRecordBytes(const std::string& path, std::string& bytes);

// Fields missing from the file keep the values `out` had, as with fromJson. `out` changes only on Ok.
template <class T>
LoadStatus loadRecordFile(const std::string& path, T& out, const JsonOptions& options = {}) {
    std::string bytes;
    if (const LoadStatus read = readRecordBytes(path, bytes); read != LoadStatus::Ok) {
        return read;
    }
    T loaded = out;
    JsonOptions reading = options;
    std::optional<KeyAudit> audit;
    if (options.keyRules) {
        reading.keyAudit = &audit.emplace(*options.keyRules);
    }
    ReadResult result = fromJson(bytes, loaded, reading);
    if (!result) {
        record_file_detail::reportUnparsable(path, result.error);
        return LoadStatus::Unreadable;
    }
    if (audit && !audit->clean()) {
        // What was read is used; the copy keeps what a rewrite would drop.
        record_file_detail::keepOddFile(path, bytes, audit->summary());
    }
    out = std::move(loaded);
    return LoadStatus::Ok;
}

template <class T>
void saveRecordFile(const std::string& path, const T& record, const JsonOptions& options = {}) {
    Files::write(path, toJson(record, options));
}

} // namespace hx

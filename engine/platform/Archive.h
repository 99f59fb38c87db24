#pragma once

// A zip archive of content, read with libzip: one opened from a file keeps only its directory in memory
// and reads each object from the file when asked; one opened from bytes (tests, fuzzing) reads from them.
// Objects are addressed by their entry name inside the zip, matched exactly ("Cards/1001.json"). Failures
// never throw: a missing or damaged archive gives nullptr, a missing or damaged object gives nullopt, each
// with a logged error naming the archive (and the object).
//
// One archive is used by one thread at a time (libzip keeps read state in the handle).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace hx {

class Archive {
public:
    // Logs "cannot open archive <path>: <reason>" on failure.
    static std::unique_ptr<Archive> openFile(const std::string& path);
    // `name` is what errors call the archive.
    static std::unique_ptr<Archive> openBytes(std::string bytes, std::string name);

    // The same without logging, for callers that report the failure themselves (or on another thread).
    static std::unique_ptr<Archive> tryOpenFile(const std::string& path, std::string& reason);
    static std::unique_ptr<Archive> tryOpenBytes(std::string bytes, std::string name, std::string& reason);

    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const std::string& name() const { return name_; }
    // Every entry name, in the order of the zip's directory.
    std::vector<std::string> names() const;
    bool contains(std::string_view object) const;
    std::optional<std::string> read(std::string_view object) const;

private:
    Archive(std::string bytes, std::string name);

    // Index of the entry, or -1.
    long long find(std::string_view object) const;

    std::string bytes_; // an archive opened from bytes reads straight from here, so it must not move
    std::string name_;
    struct zip* zip_ = nullptr;
};

} // namespace hx

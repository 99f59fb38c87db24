/*
 * Opens zip archives from a file or from memory and reads single entries out of them. The try
 * functions do the opening and hand back a reason on failure; openFile() and openBytes() wrap them
 * and log that reason. read() looks the name up through find(), then unpacks the entry in chunks
 * and checks the total against the declared size if there is one, so a caller gets a whole entry
 * or nothing.
 */
#include "engine/platform/Archive.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace hx {
namespace {

std::string errnoText() {
    char buffer[256];
    // Relies on the GNU strerror_r, which returns the text and may leave the buffer unused.
    return strerror_r(errno, buffer, sizeof buffer);
}

std::string zipErrorText(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? std::string(text) : std::string("unknown zip error");
}

} // namespace

Archive::Archive(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}

Archive::~Archive() {
    if (zip_) {
        zip_discard(zip_); // read-only: nothing to write back
    }
}

std::unique_ptr<Archive> Archive::tryOpenBytes(std::string bytes, std::string name, std::string& reason) {
    if (bytes.empty()) {
        // libzip would take zero bytes for an empty archive; for us it is a file cut short.
        reason = "the file is empty";
        return nullptr;
    }
    // The bytes move into the archive before libzip sees them, because the source below keeps a
    // pointer to bytes_ rather than a copy. The 0 passed there leaves ownership of the buffer with
    // the archive.
    std::unique_ptr<Archive> archive(new Archive(std::move(bytes), std::move(name)));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &error);
    if (!source) {
        reason = zipErrorText(&error);
        zip_error_fini(&error);
        return nullptr;
    }
    // ZIP_CHECKCONS: compare the central directory with the local headers, so damage shows at open time.
    archive->zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive->zip_) {
        reason = zipErrorText(&error);
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // the zip handle and must not be freed here.
        zip_source_free(source);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    return archive;
}

std::unique_ptr<Archive> Archive::tryOpenFile(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = errnoText();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) {
        reason = st.st_size == 0 ? "the file is empty" : errnoText();
        ::close(fd);
        return nullptr;
    }
    // The zip keeps the descriptor and reads each object from it when asked: only the directory is held
    // in memory. A packer that replaces the file (by renaming a new one over it) leaves this one intact.
    int code = 0;
    struct zip* zip = zip_fdopen(fd, ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        reason = zipErrorText(&error);
        zip_error_fini(&error);
        ::close(fd);
        return nullptr;
    }
    // From here the zip handle owns the descriptor. bytes_ stays empty, and the path becomes the
    // name shown in errors.
    std::unique_ptr<Archive> archive(new Archive(std::string(), path));
    archive->zip_ = zip;
    return archive;
}

std::unique_ptr<Archive> Archive::openFile(const std::string& path) {
    std::string reason;
    std::unique_ptr<Archive> archive = tryOpenFile(path, reason);
    if (!archive) {
        Log::error("cannot open archive %s: %s", path.c_str(), reason.c_str());
    }
    return archive;
}

std::unique_ptr<Archive> Archive::openBytes(std::string bytes, std::string name) {
    std::string reason;
    // Copied first, since name is moved from before the error line needs it.
    const std::string shownName = name;
    std::unique_ptr<Archive> archive = tryOpenBytes(std::move(bytes), std::move(name), reason);
    if (!archive) {
        Log::error("cannot open archive %s: %s", shownName.c_str(), reason.c_str());
    }
    return archive;
}

std::vector<std::string> Archive::names() const {
    std::vector<std::string> out;
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0)) {
            out.emplace_back(name);
        }
    }
    return out;
}

long long Archive::find(std::string_view object) const {
    if (object.find('\0') != std::string_view::npos) {
        return -1; // would match a shorter name through the C string
    }
    const std::string key(object);
    // Flags of 0 ask for an exact, case-sensitive match; a missing name gives -1.
    return zip_name_locate(zip_, key.c_str(), 0);
}

bool Archive::contains(std::string_view object) const {
    return find(object) >= 0;
}

std::optional<std::string> Archive::read(std::string_view object) const {
    const long long index = find(object);
    if (index < 0) {
        // A string_view need not end in a null, so its length is passed along with the pointer.
        Log::error("archive %s has no object %.*s", name_.c_str(), static_cast<int>(object.size()),
                   object.data());
        return std::nullopt;
    }
    auto fail = [&](const char* reason) {
        Log::error("cannot read %.*s from archive %s: %s", static_cast<int>(object.size()), object.data(),
                   name_.c_str(), reason);
        return std::nullopt;
    };

    const auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, entry, 0, &st) != 0) {
        return fail(zip_strerror(zip_));
    }
    zip_file_t* file = zip_fopen_index(zip_, entry, 0);
    if (!file) {
        return fail(zip_strerror(zip_));
    }
    std::string out;
    const bool sizeKnown = (st.valid & ZIP_STAT_SIZE) != 0;
    // The declared size comes from the file and may lie: reserve only a bounded amount up front.
    if (sizeKnown) {
        // The cap is 16 MiB: an entry that declares 1 GiB still reserves only 16 MiB, and the
        // string grows further as real data arrives.
        out.reserve(static_cast<size_t>(std::min<zip_uint64_t>(st.size, 16u << 20)));
    }
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // Copied before the close, which frees the handle that the text belongs to.
            const std::string reason = zip_file_strerror(file);
            zip_fclose(file);
            return fail(reason.c_str());
        }
        out.append(chunk, static_cast<size_t>(n));
        // Checked after each chunk, so an entry that unpacks past its declared size stops at most
        // one 64 KiB chunk beyond it.
        if (sizeKnown && out.size() > st.size) {
            zip_fclose(file);
            return fail("the entry is longer than its declared size");
        }
    }
    if (zip_fclose(file) != 0) {
        return fail("the entry is damaged");
    }
    // Catches data that ended early without a read or close error.
    if (sizeKnown && out.size() != st.size) {
        return fail("the entry is shorter than its declared size");
    }
    return out;
}

} // namespace hx

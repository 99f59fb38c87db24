/*
 * Builds a zip from byte strings the caller holds in memory and swaps it in for the target file.
 * Entries are queued on a temp archive, zip_close does the actual writing, and a rename puts the
 * result in place. Once the archive is open, a failure up to and including zip_close goes through
 * one local helper that discards it and deletes the temp file.
 */
#include "tools/pack/ZipWriter.h"

#include <system_error>
#include <unistd.h>
#include <zip.h>

namespace hexpack {

namespace {

// Already-compressed formats are stored; deflating them again costs time and gains nothing.
bool storeOnly(const std::string& name) {
    // The extension runs from the last dot and is compared case-sensitively: "a.b.png" gives
    // ".png" and is stored, while "a.PNG" is deflated.
    auto dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    return ext == ".png" || ext == ".jpg" || ext == ".ogg";
}

constexpr time_t kFixedTime = 1704067200; // 2024-01-01: reproducible archives

} // namespace

bool ZipWriter::write(const std::filesystem::path& target, const std::vector<Entry>& entries,
                      std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // The process id keeps two packs running at once off each other's temp file.
    const std::filesystem::path temp = target.string() + ".tmp" + std::to_string(::getpid());
    std::filesystem::remove(temp, ec);
    int code = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = "cannot create " + temp.string() + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = what + ": " + zip_strerror(zip);
        zip_discard(zip);
        std::filesystem::remove(temp, ec);
        return false;
    };
    for (const Entry& e : entries) {
        // The final 0 leaves the buffer with the caller, so the strings must stay alive and
        // unchanged until zip_close has read them.
        zip_source_t* source = zip_source_buffer(zip, e.bytes->data(), e.bytes->size(), 0);
        if (source == nullptr) {
            return fail("cannot add " + e.name);
        }
        zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes over the source only when the add succeeds, so here it is freed by
            // hand.
            zip_source_free(source);
            return fail("cannot add " + e.name);
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                 storeOnly(e.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 6);
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kFixedTime, 0);
    }
    if (entries.empty()) {
        // libzip writes no file for an empty archive; the game still expects one to open.
        return fail("an archive needs at least one object");
    }
    // A failed zip_close leaves the archive open, so fail can still read its error and discard it.
    if (zip_close(zip) != 0) {
        return fail("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + target.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace hexpack

/*
 * Gives tests direct access to real files: a scratch folder that lives as long as its object, and
 * whole-file reads and writes in binary mode, so bytes pass through unchanged.
 */
#include "Disk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace hxtest {

ScratchDir::ScratchDir(const std::string& prefix) {
    const char* base = std::getenv("HEXMARCH_DATA_DIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    // mkdtemp fills in the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a scratch folder from " + pattern);
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error_code nothing throws out of the destructor, even when the test already deleted
    // the folder.
    std::error_code ec;
    // A test may leave it read-only.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

std::string diskContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void putOnDisk(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace hxtest

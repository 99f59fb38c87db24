#pragma once

// Files on disk as tests see them, around the game's own file services: a scratch folder of the test's
// own (removed with it), and whole files read and written directly.

#include <string>

namespace hxtest {

// A fresh folder under the test's data folder (HEXMARCH_DATA_DIR, else /tmp), removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The whole file ("" when there is none).
std::string diskContent(const std::string& path);
void putOnDisk(const std::string& path, const std::string& bytes);

} // namespace hxtest

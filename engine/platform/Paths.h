#pragma once

// Where the game keeps its files.
//
// The data folder holds what the game writes (settings, saves, the log): HEXMARCH_DATA_DIR if set and
// not empty, else $XDG_DATA_HOME/hexmarch, else $HOME/.local/share/hexmarch. It is created on first use.
// The content folder holds what the game ships (the packed archives): HEXMARCH_CONTENT_DIR if set and
// not empty, else the folder of the running executable.
//
// dataPath/contentPath join a name onto those folders. Names are relative, with or without a leading
// slash ("/Save.date" and "Save.date" are the same file). A ".." segment is an error: it is logged and
// dropped, so a path never leaves its folder.
//
// Thread-safe; the folders are worked out once and kept until reset().

#include <string>
#include <string_view>

namespace hx {

class Paths {
public:
    static std::string dataDir();
    static std::string contentDir();

    static std::string dataPath(std::string_view name);
    static std::string contentPath(std::string_view relative);

    // Fixed folders for tests (an empty string keeps the normal lookup for that folder).
    static void overrideForTests(std::string dataDir, std::string contentDir);
    // Forgets overrides and cached folders; the next call looks them up again.
    static void reset();
};

} // namespace hx

#include "engine/platform/RecordFile.h"

#include "engine/platform/Log.h"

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

} // namespace hx::record_file_detail

/*
 * Logs a warning the first time a member name is reported and remembers it, so repeated calls stay
 * silent.
 */
#include "game/enemies/EnemyNotBuilt.h"

#include "engine/platform/Log.h"

#include <set>
#include <string>

namespace enemy_detail {

void NotBuilt(std::string_view member) {
    static std::set<std::string, std::less<>> seen;
    if (seen.find(member) != seen.end()) {
        return;
    }
    seen.emplace(member);
    hx::Log::warning("%.*s: not built yet", static_cast<int>(member.size()), member.data());
}

} // namespace enemy_detail

#include "game/enemies/EnemyDetail.h"

#include "engine/platform/Log.h"
#include "game/enemies/EnemyC.h"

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

bool HasAny(const EnemyC& e, std::initializer_list<int> types) {
    for (int t : types) {
        if (e.GetStatesNumber(t) >= 0) {
            return true;
        }
    }
    return false;
}

int StateDate(const EnemyC& e, int type, std::size_t i) {
    const int pos = e.GetStatesNumber(type);
    if (pos < 0) {
        return 0;
    }
    const auto& date = e.states[static_cast<std::size_t>(pos)].Date;
    return i < date.size() ? date[i] : 0;
}

} // namespace enemy_detail

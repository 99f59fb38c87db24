#pragma once

// One warning per member that is reached before its behaviour is written.

#include <string_view>

namespace enemy_detail {
void NotBuilt(std::string_view member);
} // namespace enemy_detail

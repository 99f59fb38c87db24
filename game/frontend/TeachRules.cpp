#include "game/frontend/TeachRules.h"

#include <string_view>

namespace TeachRules {

int FindRow(const std::vector<Row>& rows, int type, int page) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].TeachType == type && rows[i].TeachNumber == page) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

bool IsCover(const Row& row) {
    std::string_view name = row.TeachDiType.object;
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return name == kCoverName;
}

bool StepsOnByKey(const Row& row) {
    return row.TeachNumber != 0 || row.TeachType == 0;
}

Overlay OverlayAfterLift(int type) {
    switch (type) {
    case 14:
    case 15:
    case 16:
        return Overlay::Shown;
    case 10:
    case 11:
    case 12:
    case 13:
    case 17:
    case 18:
    case 19:
    case 20:
        return Overlay::Hidden;
    default:
        return Overlay::Unchanged;
    }
}

std::optional<int> MapCellOf(int type) {
    if (type == 8) {
        return 58;
    }
    if (type == 9) {
        return 64;
    }
    return std::nullopt;
}

std::vector<std::array<int, 2>> BoardPiecesOf(int type) {
    switch (type) {
    case 14:
        return {{5, 1}, {6, 1}, {5, 2}, {5, 3}};
    case 15:
        return {{1, 0}, {0, 1}, {1, 1}, {2, 1}};
    case 16:
        return {{0, 7}, {1, 7}};
    default:
        return {};
    }
}

std::optional<int> RaisedSlotOf(int type) {
    if (type == 17) {
        return 0;
    }
    if (type == 18) {
        return 1;
    }
    return std::nullopt;
}

std::optional<int> LoweredSlotOn(int type, int page) {
    if (page != 0) {
        return std::nullopt;
    }
    if (type == 18) {
        return 0;
    }
    if (type == 19) {
        return 1;
    }
    return std::nullopt;
}

const std::vector<std::array<int, 2>>& PagesTheGameOpens() {
    // Map: the start and the return from the fight, the window switcher, the market, the hero's stats
    // and the equipment. Battle: the fight's start, the cards placed, the board's moves, the skills and
    // the result panel.
    static const std::vector<std::array<int, 2>> pages = {
        {0, 0},  {22, 1}, {1, 1},  {2, 1},  {6, 0},  {8, 1},  {4, 0},  {5, 0},
        {6, 1},  {8, 0},  {9, 1},  {10, 1}, {11, 1}, {13, 0}, {14, 0}, {20, 0},
        {14, 1}, {16, 0}, {16, 1}, {18, 0}, {19, 0}, {20, 1}, {20, 2}, {22, 0},
    };
    return pages;
}

} // namespace TeachRules

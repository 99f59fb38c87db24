/*
 * Answers questions about tutorial pages from their type and number alone, and finds room for a
 * page's box. The lookups keep no changing state: they map a page to its card, slot, pieces or
 * subjects, and give an empty result for a type they do not list. AllowsPlacing builds on
 * CardOfPage to judge a player's move. PlaceBox works on plain rectangles, scoring candidate spots
 * by how much of the areas to keep clear they would cover.
 */
#include "game/frontend/TeachRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace TeachRules {

// The first matching row wins. 0 means both the first row and no match, and it is also returned
// for an empty table, so callers must check for rows before indexing.
int FindRow(const std::vector<Row>& rows, int type, int page) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].TeachType == type && rows[i].TeachNumber == page) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Compares the bare object name: the path up to the last slash and everything from the first dot
// after it are dropped, so "a/b/Page.x.y" is compared as "Page".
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

// The opposite of TeachC::OnActionPage, and the two must stay so: (6, 1) and (0, 0) step on, while
// (6, 0) waits for the player's action.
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

std::optional<int> SkillSlotOf(int type) {
    if (type == 17) {
        return 0;
    }
    if (type == 18) {
        return 1;
    }
    return std::nullopt;
}

// `teach` has the layout of UnBlockTeach. With {0, 1, 10, 0} up, only card 289 may be placed, and
// only on a lifted slot. With {0, 1, 10, 1}, a reading page, no card may. After {1, 0, 0, 0}
// anything goes.
bool AllowsPlacing(const std::array<int, 4>& teach, int card, bool slotLifted) {
    if (teach[0] != 0 || teach[1] != 1) {
        return true; // no guided page up: the player's own fight
    }
    const std::optional<int> asked = CardOfPage(teach[2]);
    if (teach[3] != 0 || !asked || card != *asked) {
        return false;
    }
    // Type 19 asks for its card but for no particular slot.
    return teach[2] == 19 || slotLifted;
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

// Looks at the type alone, so a caller that cares about the page number must test it itself, as
// AllowsPlacing does.
std::optional<int> CardOfPage(int type) {
    switch (type) {
    case 10:
        return 289;
    case 11:
        return 291;
    case 12:
        return 280;
    case 13:
        return 196;
    case 19:
        return 18;
    default:
        return std::nullopt;
    }
}

// Both overlaps must be positive, or two negative ones would multiply into a false area. {0, 0,
// 10, 10} and {6, 8, 10, 10} share 4 x 2 = 8; touching edges share 0.
float SharedArea(const Area& a, const Area& b) {
    const float w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const float h = std::min(a.top(), b.top()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// An empty area is ignored, so its position cannot stretch the result.
Area Union(const Area& a, const Area& b) {
    if (a.w <= 0 || a.h <= 0) {
        return b;
    }
    if (b.w <= 0 || b.h <= 0) {
        return a;
    }
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
}

std::vector<Subject> SubjectsOf(int type, int number) {
    using S = Subject;
    struct Entry {
        int type;
        int number; // -1: every page of the type
        std::vector<Subject> subjects;
    };
    // First match wins: a page's own entry stands before its type's.
    static const std::vector<Entry> table = {
        {9, 1, {S::HeroBlock, S::Slots, S::Enemies}},
        {9, 2, {S::Hand, S::Slots}},
        {0, -1, {S::MapHero}},
        {6, 0, {S::MapHero}},
        {8, -1, {S::MapHero}},
        {9, 0, {S::MapHero}},
        {10, -1, {S::Hand, S::Slots}},
        {11, -1, {S::Hand, S::Slots}},
        {12, -1, {S::Hand, S::Slots}},
        {13, -1, {S::Hand, S::Slots}},
        {19, -1, {S::Hand, S::Slots}},
        {14, 0, {S::Board}},
        {15, 0, {S::Board}},
        {16, 0, {S::Board}},
        {14, -1, {S::Slots, S::HeroBlock}},
        {16, -1, {S::Slots}},
        {17, -1, {S::Slots}},
        {18, -1, {S::Slots}},
        {20, 0, {S::HeroBlock, S::Enemies}},
        {20, 2, {S::Recruits}},
        {22, 0, {S::Recruits}},
    };
    // Page (14, 0) stops at its own entry and gets the board, while (14, 1) falls through to the
    // type's -1 entry.
    for (const Entry& e : table) {
        if (e.type == type && (e.number < 0 || e.number == number)) {
            return e.subjects;
        }
    }
    return {};
}

namespace {

// How much of the keep-clear areas a box at `a` covers.
float Covered(const Area& a, const std::vector<Area>& keepClear) {
    float sum = 0;
    for (const Area& k : keepClear) {
        sum += SharedArea(a, k);
    }
    return sum;
}

Area Centred(float cx, float cy, float w, float h) {
    return {cx - w / 2, cy - h / 2, w, h};
}

} // namespace

Area PlaceBox(const Area& view, float w, float h, float wantedX, float wantedY,
              const std::vector<Area>& keepClear, float margin) {
    // The centres a box can take inside the view.
    const float minX = view.x + margin + w / 2;
    // Keeps the upper bound from dropping below the lower, which std::clamp requires. In a view
    // 1920 wide from x 0 with margin 20, a box 600 wide gets centres 320 to 1600; one 2000 wide
    // gets only 1020.
    const float maxX = std::max(minX, view.right() - margin - w / 2);
    const float minY = view.y + margin + h / 2;
    const float maxY = std::max(minY, view.top() - margin - h / 2);
    const auto clampX = [&](float x) { return std::clamp(x, minX, maxX); };
    const auto clampY = [&](float y) { return std::clamp(y, minY, maxY); };

    const Area wanted = Centred(clampX(wantedX), clampY(wantedY), w, h);
    if (Covered(wanted, keepClear) <= 0) {
        return wanted;
    }
    // A grid of spots over the view, plus the spots just beside each area to keep clear (the free room
    // is often a strip next to one of them).
    std::vector<float> xs;
    std::vector<float> ys;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        xs.push_back(minX + (maxX - minX) * static_cast<float>(i) / kSteps);
        ys.push_back(minY + (maxY - minY) * static_cast<float>(i) / kSteps);
    }
    for (const Area& k : keepClear) {
        xs.push_back(clampX(k.x - margin - w / 2));
        xs.push_back(clampX(k.right() + margin + w / 2));
        ys.push_back(clampY(k.y - margin - h / 2));
        ys.push_back(clampY(k.top() + margin + h / 2));
    }
    // Adding the wanted centre lets the box slide along one axis and keep its place on the other.
    xs.push_back(wanted.x + w / 2);
    ys.push_back(wanted.y + h / 2);

    Area best = wanted;
    float bestCovered = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (float x : xs) {
        for (float y : ys) {
            const Area a = Centred(x, y, w, h);
            const float covered = Covered(a, keepClear);
            const float distance = std::hypot(x - (wanted.x + w / 2), y - (wanted.y + h / 2));
            // Less cover wins; covers within half a square unit count as equal, and then the spot
            // nearer the wanted one wins. When no spot is free, the result is about the least
            // covered one.
            if (covered < bestCovered - 0.5f ||
                (std::abs(covered - bestCovered) <= 0.5f && distance < bestDistance)) {
                best = a;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace TeachRules

#include "game/enemies/EnemySpells.h"

#include <algorithm>
#include <array>

namespace {

// Every enemy card with a spell body.
constexpr std::array kBodies = {
    2,   3,   5,   7,   9,   12,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  26,  27,  29,  30,
    31,  33,  34,  35,  36,  37,  38,  41,  43,  44,  45,  47,  49,  50,  51,  52,  53,  55,  57,  58,
    59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  77,  79,  90,
    91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 155, 158, 159,
    160, 171, 173, 174, 182, 185, 187, 188, 195, 197, 198, 206, 207, 208, 209, 210, 211, 212, 213, 214,
    215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234,
    235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 248, 249, 250, 251, 252, 253, 254, 256,
    258, 259, 260, 261, 262, 263, 264, 265, 266, 268, 269, 270, 271, 274, 275, 276, 277, 278, 279, 280,
    287, 292, 294, 298, 302, 305, 308, 309, 316, 322, 324, 326, 329, 330, 332, 333, 342, 345, 348};

// Cards whose spell picks its target by a rule of its own.
constexpr std::array kChoiceRules = {2,   29,  35,  41,  43,  45,  53,  96,  97,  99,  100, 107,
                                     158, 174, 206, 207, 209, 219, 224, 228, 242, 252, 253, 254,
                                     260, 263, 264, 267, 271, 279, 287, 305, 332, 345, 348};

// Cards whose spell is cast only under a condition of its own.
constexpr std::array kTimeRules = {2, 100, 219, 228, 332};

// Cards whose skill attack lands a blow of its own.
constexpr std::array kSkillHits = {12,  16,  21,  44,  52,  55,  59,  93,  98,  155, 173, 182, 188, 198,
                                   210, 213, 218, 220, 221, 227, 245, 246, 248, 251, 265, 342, 348};

template <std::size_t N> bool Listed(const std::array<int, N>& list, int number) {
    return std::binary_search(list.begin(), list.end(), number);
}

} // namespace

// Built once on first use and never changed: code, not game state.
const EnemySpells::Table& EnemySpells::All() {
    static const Table table({&FillEnemyTargetRules, &FillEnemySkillHits, &FillEnemySpells2To38});
    return table;
}

const EnemySpell* EnemySpells::Find(int number) {
    return All().Find(number);
}

bool EnemySpells::HasBody(int number) {
    return Listed(kBodies, number);
}
bool EnemySpells::HasChoiceRule(int number) {
    return Listed(kChoiceRules, number);
}
bool EnemySpells::HasTimeRule(int number) {
    return Listed(kTimeRules, number);
}
bool EnemySpells::HasSkillHit(int number) {
    return Listed(kSkillHits, number);
}

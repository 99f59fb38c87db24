/*
 * Works out an enemy's numbers from its card, its table row and the run's Mode, without touching a
 * scene object. CurrentMode takes a snapshot of the run, and the other functions compute from
 * their arguments alone, so the same input gives the same result. Most rules split on
 * Mode::Tower(): a tower run is graded by Year, a campaign by NowDifficulty. Low grades and higher
 * rarity tend to select the Low or Mid columns of the row.
 */
#include "game/enemies/EnemyRules.h"

#include "engine/platform/Numeric.h"
#include "game/data/Globle.h"

namespace EnemyRules {

Mode CurrentMode() {
    Mode m;
    if (const Globle* g = Globle::Ins()) {
        m.ActNumber = g->ActNumber;
        m.NowDifficulty = g->NowDifficulty;
        m.Year = g->Year;
    }
    return m;
}

namespace {

// The first tower buff row of the card's job.
const CardDateBase::UpdateSt* BuffRow(const std::vector<CardDateBase::UpdateSt>& rows,
                                      TableEnums::JobType job) {
    for (const auto& row : rows) {
        if (row.JobType == job) {
            return &row;
        }
    }
    return nullptr;
}

// Buff rows hold {attack, magic, health, shield}.
void AddRow(std::array<int, 4>& stats, const CardDateBase::UpdateSt& row, std::size_t index) {
    // The stats array is {health, shield, attack, magic}, so the row's first pair lands in slots 2
    // and 3. An index past the row's updates adds nothing, and a short Array counts its absent
    // entries as 0.
    if (index >= row.update.size()) {
        return;
    }
    const std::vector<int>& a = row.update[index].Array;
    const auto at = [&](std::size_t i) { return i < a.size() ? a[i] : 0; };
    stats[2] += at(0);
    stats[3] += at(1);
    stats[0] += at(2);
    stats[1] += at(3);
}

} // namespace

std::array<int, 4> Stats(const CardDateBase::Card& card, const EnemyDateBase::Enemy& row, const Mode& mode,
                         const std::vector<CardDateBase::UpdateSt>& pataBuff) {
    std::array<int, 4> stats{0, 0, card.Attack, card.Magic};
    const int r = card.Rare;
    if (!mode.Tower()) {
        const int d = mode.NowDifficulty;
        int health = row.Health;
        int shield = row.Sheild;
        // Rarity 0 and difficulty 6 or more keep the full columns. A rare 2 card gets the Low
        // columns at difficulty 3, the Mid ones at 4 and 5, and the full ones from 6.
        if (d <= 5 && r >= 1) {
            const bool mid = d >= 4 && r >= 2;
            health = mid ? row.MidHealth : row.LowHealth;
            shield = mid ? row.MidShield : row.LowShield;
        }
        stats[0] = health;
        // A row without a top-band shield has no shield in any band.
        stats[1] = row.Sheild > 0 ? shield : 0;
        return stats;
    }
    stats[0] = r < 1 ? row.Health : row.LowHealth;
    stats[1] = r < 1 ? row.Sheild : row.LowShield;
    const int y = mode.Year;
    const CardDateBase::UpdateSt* buff = BuffRow(pataBuff, card.JobType);
    // The rarity buff is added once, from update r + 1, so rare 0 reads index 1. Index 0 is kept
    // for the repeated buff below.
    if (buff && y >= 4 && r <= 2) {
        AddRow(stats, *buff, static_cast<std::size_t>(r + 1));
    }
    if (buff) {
        // One more helping of update 0 for each even year from 6: year 5 adds none, year 7 one and
        // year 8 two.
        for (int even = 6; even <= y; even += 2) {
            AddRow(stats, *buff, 0);
        }
    }
    return stats;
}

BuffParts Buffs(const std::vector<StatesDate::State>& states) {
    // The first state of each type counts, in type order: 3 sets the attack part, 34 the magic part and
    // 51 the health part, each the first entry touching that part.
    const auto first = [&](int type) -> const StatesDate::State* {
        for (const auto& s : states) {
            if (s.type == type) {
                return &s;
            }
        }
        return nullptr;
    };
    BuffParts b;
    // The order of this list matters because 3, 34 and 51 assign a part while later types adjust
    // it. With type 3 holding Date {5} and type 12 at Rank 2, attack becomes 5 and then 5 - 4 = 1.
    for (int type : {3, 5, 12, 20, 23, 24, 26, 32, 34, 36, 41, 50, 51, 63, 64, 65, 66, 70, 71, 72, 73}) {
        const StatesDate::State* s = first(type);
        if (!s) {
            continue;
        }
        const auto d = [&](std::size_t i) { return i < s->Date.size() ? s->Date[i] : 0; };
        const int R = s->Rank;
        switch (type) {
        case 3:
            b.attack = d(0);
            break;
        case 12:
            b.attack -= 2 * R;
            break;
        case 23:
        case 32:
            b.attack += R * d(0);
            break;
        case 26:
            b.attack -= d(0);
            break;
        case 34:
            b.attack -= d(0);
            b.magic = -d(1);
            break;
        case 41:
            b.magic -= R;
            break;
        case 51:
            b.health = -d(0);
            b.attack -= d(1);
            b.magic -= d(2);
            break;
        case 64:
        case 66:
        case 70:
            b.attack += d(0);
            b.magic += d(0);
            break;
        case 65:
            b.magic += d(0);
            break;
        case 71:
            b.attack -= d(0);
            b.magic -= d(0);
            break;
        case 72:
            b.magic -= d(0);
            break;
        default:
            b.attack += d(0);
            break; // 5, 20, 24, 36, 50, 63, 73
        }
    }
    return b;
}

// In the campaign the ceiling rises with rarity: a shield of 350 becomes 99 at rare 1, 299 at rare
// 2 and stays 350 at rare 3.
int CapShield(int shield, int rare, const Mode& mode) {
    if (mode.Tower()) {
        return shield >= 1000 ? 999 : shield;
    }
    if (shield >= 100 && rare <= 1) {
        return 99;
    }
    if (rare == 2 && shield >= 300) {
        return 299;
    }
    if (rare >= 3 && shield >= 1000) {
        return 999;
    }
    return shield;
}

bool IsEliteState(int type) {
    return type >= kFirstEliteState && type <= kLastEliteState;
}

std::vector<int> EliteDate(int kind, int rank) {
    float base = 0;
    float step = 0;
    switch (kind) {
    case 4:
        base = 5, step = 0.6f;
        break;
    case 9:
        base = 6, step = 0.6f;
        break;
    case 11:
        base = 12, step = 1.2f;
        break;
    case 13:
        base = 14, step = 1.5f;
        break;
    case 14:
        base = 3, step = 0.6f;
        break;
    case 15:
        base = 5, step = 0.5f;
        break;
    default:
        return {};
    }
    // Step by step in single precision: the sum drifts below the exact value at some ranks.
    volatile float v = base;
    // Rank 1 or lower returns the plain base. Kind 4 at rank 6 adds 0.6f five times to 5 and ends
    // just under 8, giving 7, where 5 + 5 * 0.6 would give 8. The volatile keeps every partial sum
    // rounded to a float, so the loop must not become a multiplication.
    for (int i = 1; i < rank; ++i) {
        v = v + step;
    }
    return {hx::truncToInt(v)};
}

// The result refers into the row, so the row must outlive its use.
const std::vector<TableEnums::AtionType>& Loop(const EnemyDateBase::Enemy& row, const Mode& mode) {
    const bool hard = mode.Tower() ? mode.Year > 3 : mode.NowDifficulty > 4;
    return hard ? row.LoopAtion : row.LowLoopAtion;
}

int ColdFor(TableEnums::AtionType action, const EnemyDateBase::Enemy& row, const Mode& mode) {
    using A = TableEnums::AtionType;
    const bool fast = mode.Tower() && mode.Year >= 4;
    int cold = 2;
    switch (action) {
    case A::Attack:
        cold = fast ? 1 : row.AttackCold;
        break;
    case A::Heavy:
        cold = fast ? 2 : row.HeavyCold;
        break;
    case A::Defence:
        cold = fast ? 2 : row.DefenceCold;
        break;
    case A::Spell:
        cold = row.SpellCold;
        break;
    default:
        break;
    }
    const int ease = mode.Tower() ? mode.Year : mode.NowDifficulty;
    // The lowest grades wait one turn count longer: an action outside the switch has 2, or 3 at
    // grade 1 or below. The fast values need year 4, so they are not lengthened.
    return ease <= 1 ? cold + 1 : cold;
}

// Follows the same bands as the campaign health in Stats, but knows nothing of the tower: the
// caller decides which difficulty to pass.
int DefenceValue(const EnemyDateBase::Enemy& row, int difficulty, int rare) {
    if (difficulty >= 6 || rare <= 0) {
        return row.DefenceNumber;
    }
    if (difficulty >= 4) {
        return rare >= 2 ? row.MidDefenceNumber : row.LowDefenceNumber;
    }
    return row.LowDefenceNumber;
}

} // namespace EnemyRules

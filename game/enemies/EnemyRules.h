#pragma once

// The enemy rules that need no scene object: stats by mode and band, the tower buff rows, the state
// buffs, the shield caps, the elite states and their parameters, the action loop, the count-downs and
// the defence value. EnemyC applies them to its slot; tests check them as tables.

#include "game/data/CardDateBase.h"
#include "game/data/EnemyDateBase.h"
#include "game/data/StatesDate.h"
#include "game/data/TableEnums.h"

#include <array>
#include <vector>

namespace EnemyRules {

// What of the run the rules read: the mode (ActNumber 0 is a tower run), the campaign difficulty and
// the tower rank.
struct Mode {
    int ActNumber = 1;
    int NowDifficulty = 0;
    int Year = 1;
    bool Tower() const { return ActNumber == 0; }
};
// The running game's mode (a campaign at difficulty 0, rank 1 when no game state exists).
Mode CurrentMode();

// {health, shield, attack, magic} of `card` with enemy row `row`: health and shield from the band of
// the row for the mode, attack and magic from the card; in the tower from rank 4 the job's buff rows.
std::array<int, 4> Stats(const CardDateBase::Card& card, const EnemyDateBase::Enemy& row, const Mode& mode,
                         const std::vector<CardDateBase::UpdateSt>& pataBuff);

// The state-buff parts of a state list.
struct BuffParts {
    int attack = 0;
    int magic = 0;
    int health = 0;
};
BuffParts Buffs(const std::vector<StatesDate::State>& states);

// The shield after the cap of the mode and the card's rarity.
int CapShield(int shield, int rare, const Mode& mode);

// Elite kinds 1..15 are the states 78..92.
constexpr int kFirstEliteState = 78;
constexpr int kLastEliteState = 92;
bool IsEliteState(int type);
// The Date of elite kind `kind` at tower rank `rank` (empty for kinds without a parameter): a base value
// plus one step per rank above 1, summed in single precision and truncated, as the tally tables expect.
std::vector<int> EliteDate(int kind, int rank);

// The action loop the enemy follows in this mode.
const std::vector<TableEnums::AtionType>& Loop(const EnemyDateBase::Enemy& row, const Mode& mode);
// The count-down of a freshly prepared action.
int ColdFor(TableEnums::AtionType action, const EnemyDateBase::Enemy& row, const Mode& mode);
// The shield the defence action gives.
int DefenceValue(const EnemyDateBase::Enemy& row, int difficulty, int rare);

} // namespace EnemyRules

// The battle texts of the description markup: state rows, mark rows and enemy action rows.

#include "game/views/TalkMarkup.h"

#include "engine/platform/Numeric.h"

#include <cstddef>

namespace {

// Lets content lists be shorter than a text expects: a negative index or one past the end reads as
// 0.
int at(const std::vector<int>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : 0;
}

// The pointer leads into the table's own vector, so it holds only while that vector is alive and
// unchanged. Null means there is no such row, and the callers then return an empty text.
template <class Row> const Row* rowAt(const std::vector<Row>& rows, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? &rows[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

// The "x" value of a state, by state type; b is the argument read as an integer.
std::string stateX(const StatesDate::State& s, const StatesDate::StateTalk& row, int b, const TalkTables& tables) {
    // The state type decides what "x" means; the argument b matters only for type 42. A type
    // without a case gives an empty string, so the code and its argument simply disappear from the
    // text.
    switch (s.type) {
    case 12:
    case 50:
        return std::to_string(s.Rank * 2);
    case 23:
    case 32:
        // With Rank 3 and a first Date value of 4 this shows 12; an empty Date shows 0.
        return std::to_string(s.Rank * at(s.Date, 0));
    case 15:
        return s.CanReduce ? row.PlusTalk + std::to_string(s.Rank) : std::string{};
    case 17:
    case 19:
        return tables.ColourName(at(s.Date, 0));
    case 40:
        return tables.CardName(at(s.Date, 3));
    case 42: {
        const int d0 = at(s.Date, 0);
        // With a first value of 7, argument 1 shows 11 (11.2 cut toward zero) and any other
        // argument shows 7.
        const int shown = b == 1 ? hx::truncToInt(static_cast<double>(d0) * 1.6) : d0;
        return TalkMarkup::Coloured(TalkMarkup::kBattleBlue, std::to_string(shown));
    }
    case 69:
        return std::to_string(s.Rank);
    default:
        return {};
    }
}

} // namespace

std::string TalkMarkup::StateText(const StatesDate::State& state, const TalkTables& tables) {
    const StatesDate::StateTalk* row = tables.States ? rowAt(tables.States->Statetalks, state.type) : nullptr;
    if (!row) {
        return {};
    }
    const StatesDate::State& s = state;
    // Here the argument of "g", "m" and "d" is an index into Date, not a weight as in the skill
    // texts: with Date {5, 8}, "g-1" shows 8 in red. "r" ignores its argument but still consumes
    // it, so the text must supply a piece after it or lose the words that follow.
    const std::vector<Code> codes = {
        {"r", true, [&s](const std::string&) { return std::to_string(s.Rank); }},
        {"g", true, [&s](const std::string& a) { return Coloured("red", std::to_string(at(s.Date, ParseInt(a)))); }},
        {"m", true,
         [&s](const std::string& a) { return Coloured(kBattleBlue, std::to_string(at(s.Date, ParseInt(a)))); }},
        {"d", true, [&s](const std::string& a) { return std::to_string(at(s.Date, ParseInt(a))); }},
        {"n", true, [&tables](const std::string& a) { return Bold(tables.CardName(ParseInt(a))); }},
        {"x", true, [&s, row, &tables](const std::string& a) { return stateX(s, *row, ParseInt(a), tables); }},
    };
    return Expand(row->Talk, codes);
}

int TalkMarkup::TurnsLeft(const std::vector<std::vector<int>>& countDowns, int markType, int placerTurn) {
    for (const std::vector<int>& entry : countDowns) {
        // The first matching entry wins, and empty entries are skipped before entry[0] is read.
        // Entry {4, 9} for mark type 4 at placer turn 7 leaves 2. The result is not clamped, so it
        // goes negative once the turn has passed the stored value.
        if (!entry.empty() && entry[0] == markType) {
            return at(entry, 1) - placerTurn;
        }
    }
    return 0;
}

std::string TalkMarkup::MarkText(const MarkInput& mark, const TalkTables& tables) {
    // An empty Mark reads as type 0 and therefore picks the first row of Marktalks.
    const StatesDate::StateTalk* row = tables.States ? rowAt(tables.States->Marktalks, at(mark.Mark, 0)) : nullptr;
    if (!row) {
        return {};
    }
    // In mark texts "g" and "m" are weights again, applied to the placer's attack and magic: 0.5
    // with attack 9 shows 4. "d" prints its own argument cut to an integer, so "2.7" becomes 2.
    // TurnsLeft must already be filled in by the caller, since it is not worked out here.
    const std::vector<Code> codes = {
        {"r", true, [&mark](const std::string&) { return std::to_string(mark.TurnsLeft); }},
        {"g", true,
         [&mark](const std::string& a) {
             return Coloured("red", std::to_string(Weighted(ParseWeight(a), mark.PlacerAttack)));
         }},
        {"m", true,
         [&mark](const std::string& a) {
             return Coloured(kBattleBlue, std::to_string(Weighted(ParseWeight(a), mark.PlacerMagic)));
         }},
        {"d", true, [](const std::string& a) { return std::to_string(hx::truncToInt(ParseWeight(a))); }},
        {"n", true, [&tables](const std::string& a) { return Bold(tables.CardName(ParseInt(a))); }},
    };
    return Expand(row->Talk, codes);
}

std::string TalkMarkup::ActionText(const ActionInput& action, const TalkTables& tables) {
    if (!tables.States) {
        return {};
    }
    // Any action other than Attack and Heavy lands on row 2. That includes Spell, which
    // StateTipsC::SetActionShow handles before it gets this far.
    const int index = action.Action == TableEnums::AtionType::Attack  ? 0
                      : action.Action == TableEnums::AtionType::Heavy ? 1
                                                                      : 2;
    const StatesDate::ActionTalk* row = rowAt(tables.States->ActionTalks, index);
    if (!row) {
        return {};
    }
    // Only "g" and "x" are codes here, so an "m", "r" or "d" piece is copied as plain text. "x"
    // shows the defence number whatever its argument says, but still uses that piece up.
    const std::vector<Code> codes = {
        {"g", true,
         [&action](const std::string& a) {
             return Coloured("red", std::to_string(Weighted(ParseWeight(a), action.EnemyAttack)));
         }},
        {"x", true, [&action](const std::string&) { return std::to_string(action.DefenceNumber); }},
    };
    return Expand(row->Talk, codes);
}

#pragma once

// A table of per-number scripts: one kind of behaviour (a minion's active skill, its combo skill, its
// attack hooks, its trigger scripts, an enemy's spell, a hero skill) keyed by the card, enemy or skill
// number that selects it. Most numbers have nothing, and Find says so with null.
//
// A table is filled once, on first use, by the fill functions it is given (one per file of scripts), and
// never changes afterwards: it is code, not game state.
//
//     const MinionActiveTable& table() {
//         static const MinionActiveTable t({&FillStarterActives, &FillActives2To77});
//         return t;
//     }
//     void FillStarterActives(MinionActiveTable& t) { t.Add(336, &Active336); }

#include "engine/platform/Log.h"

#include <initializer_list>
#include <map>

template <class Entry> class ScriptTable {
public:
    using Fill = void (*)(ScriptTable&);

    ScriptTable() = default;
    explicit ScriptTable(std::initializer_list<Fill> fills) {
        for (Fill fill : fills) {
            fill(*this);
        }
    }

    // The entry of `number`; a number already given an entry keeps its first one (two files writing the
    // same number is a mistake worth a line in the log, not a silent overwrite).
    void Add(int number, Entry entry) {
        if (!byNumber_.emplace(number, entry).second) {
            hx::Log::error("ScriptTable: number %d was given two scripts; the first one is kept", number);
        }
    }

    // The entry of `number`, to change in place while the table is filled.
    Entry& At(int number) { return byNumber_[number]; }

    // The entry of `number`, or null.
    const Entry* Find(int number) const {
        auto it = byNumber_.find(number);
        return it == byNumber_.end() ? nullptr : &it->second;
    }

    bool Has(int number) const { return byNumber_.count(number) != 0; }

    // Every number with an entry, in increasing order.
    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& [number, entry] : byNumber_) {
            visit(number, entry);
        }
    }

private:
    std::map<int, Entry> byNumber_;
};

#pragma once

// Where the cards of a fight are: every card of the run deck in exactly one place (a pile, the hand or a
// minion slot), and no card there that the run deck does not hold.

#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/minions/MinionC.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace battletest {

inline ::testing::AssertionResult EveryCardOnce(GameFightC& fight, const Globle& run) {
    std::map<int, int> seen;
    auto count = [&](const std::vector<CardDateBase::Card>& pile) {
        for (const auto& c : pile) {
            seen[c.OnlyNumber] += 1;
        }
    };
    const DeckC& piles = *fight.DeckC;
    count(piles.DrawDeck);
    count(piles.FoldDeck);
    count(piles.DeathDeck);
    count(piles.HandDeck);
    for (const auto& slot : fight.Minions) {
        if (slot && slot->TheCard.Number != 0) {
            seen[slot->TheCard.OnlyNumber] += 1;
        }
    }
    for (const auto& card : run.AllDeck) {
        auto it = seen.find(card.OnlyNumber);
        if (it == seen.end()) {
            return ::testing::AssertionFailure() << "card " << card.OnlyNumber << " is nowhere";
        }
        if (it->second != 1) {
            return ::testing::AssertionFailure()
                   << "card " << card.OnlyNumber << " is in " << it->second << " places";
        }
        seen.erase(it);
    }
    if (!seen.empty()) {
        return ::testing::AssertionFailure() << seen.size() << " cards that are not in the run deck";
    }
    return ::testing::AssertionSuccess();
}

} // namespace battletest

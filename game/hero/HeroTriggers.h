#pragma once

// The hero side's trigger lists: at the start of each player turn, at the fight set-up (and its board
// list 0.6 s later) and at every match of four or more pieces, fixed tests on the equipped items, the
// hero's passives and a few deck cards, each with its effect on the board, the minions, the enemies,
// the environment or the hero. Each list is a table walked in order; several entries can apply in one
// pass.

#include <span>

class HeroEvents;
class GameFightC;
class Globle;

namespace HeroTriggers {

// What an entry tests.
enum class Source { Passive, Item, DeckCard };

struct Context {
    Globle& g;
    GameFightC& fight;
    HeroEvents& hero;
    int level = 0;     // the hero's level (L)
    int deckLevel = 0; // for a deck card: the highest level among its copies in the deck
};

struct Entry {
    Source source;
    int number;
    void (*apply)(Context& ctx);
};

std::span<const Entry> TurnStartList();
std::span<const Entry> AppearList();
std::span<const Entry> AppearBoardList();
std::span<const Entry> QuadList();

// Walks a list in order, applying every entry whose test holds.
void Run(std::span<const Entry> list, Globle& g, GameFightC& fight, HeroEvents& hero);

} // namespace HeroTriggers

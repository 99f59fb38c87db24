/*
 * Holds the hero's triggered effects as tables that tie a passive, an equipped item or a deck card
 * to a small function, one table for each moment in the fight. A caller picks a list and gives it
 * to Run, which walks it in table order and applies the entries whose source the hero has. The
 * functions reach the board, environment, minions, enemies and hero through one Context, mostly by
 * way of the small helpers at the top, which skip a missing target.
 */
#include "game/hero/HeroTriggers.h"

#include "engine/platform/Random.h"
#include "game/battle/DeckC.h"
#include "game/battle/EnvironmentStates.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/HeroRules.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>
#include <array>

namespace HeroTriggers {

namespace {

using CC = TableEnums::ChessColourType;
using Mana = TableEnums::ColourType;
using ChessType = GameManager::ChessType;

bool Sea(const Context& c) {
    return c.g.NowField == TableEnums::GridType::Sea;
}

// Without a board the count is 0, so the tests against 12 below take their lower branch.
int Normal(Context& c, CC colour) {
    return c.fight.GameManager ? c.fight.GameManager->GetChessNumber(ChessType::Normal, colour) : 0;
}

// The board operations, skipped without a board.
void Add(Context& c, int n, CC colour) {
    if (c.fight.GameManager) {
        c.fight.GameManager->ChessAdd(n, colour);
    }
}
void Trans(Context& c, int n, CC from, CC to) {
    if (c.fight.GameManager) {
        c.fight.GameManager->ChessTrans(n, from, to);
    }
}
void Delete(Context& c, int n, CC colour) {
    if (c.fight.GameManager) {
        c.fight.GameManager->DeletaColorChess(n, colour);
    }
}
void Clear(Context& c, int n, CC colour) {
    if (c.fight.GameManager) {
        c.fight.GameManager->ClearColorChess(n, colour);
    }
}
void Boom(Context& c, int n, CC colour) {
    if (c.fight.GameManager) {
        c.fight.GameManager->ChessBoom(n, colour);
    }
}
// Adds an environment state by type and rank. The date list is optional and moved on to the call,
// and nothing happens when the fight has no EnvironmentStates.
void Tide(Context& c, int type, int rank, std::vector<int> date = {}) {
    if (c.fight.EnvironmentStates) {
        c.fight.EnvironmentStates->EnvironmentStatesAdd(type, rank, std::move(date));
    }
}

// Visits occupied slots only: card number 0 marks an empty one. MinionSkill is checked here as
// well, so the callbacks can use it without a test of their own.
template <class F> void EachMinion(Context& c, F&& f) {
    for (const auto& m : c.fight.Minions) {
        if (m && m->TheCard.Number != 0 && m->MinionSkill) {
            f(*m);
        }
    }
}
template <class F> void EachEnemy(Context& c, F&& f) {
    for (const auto& e : c.fight.Enemys) {
        if (e && e->TheCard.Number != 0) {
            f(*e);
        }
    }
}
// The amount goes on unchanged, so a caller working from level - 1 passes 0 at level 1.
void HealMinions(Context& c, int amount) {
    EachMinion(c, [&](MinionC& m) { m.MinionSkill->BeHealth(amount); });
}
void MinionMana(Context& c, Mana colour, int amount) {
    EachMinion(c, [&](MinionC& m) { m.MinionSkill->ManaAdd(colour, amount); });
}
// Puts state 0 with the given rank on each enemy slot that holds a card.
void EnemiesBleed(Context& c, int rank) {
    EachEnemy(c, [&](EnemyC& e) { e.AddStates(0, rank, true, {}); });
}

// ---- The turn-start list ----
const std::array kTurnStart = {
    Entry{
        Source::DeckCard, 156,
        [](Context& c) { Trans(c, (c.deckLevel + 1) * (Sea(c) ? 2 : 1), CC::Water_Blue, CC::Attack_Sword); }},
    Entry{Source::DeckCard, 175,
          [](Context& c) {
              // One number drives both halves: at deckLevel 1, up to two brown pieces are asked
              // for and each minion gets 2 mana. The mana does not depend on how many pieces were
              // really there to delete.
              const int n = c.deckLevel + 1;
              Delete(c, n, CC::Earth_Brown);
              MinionMana(c, Mana::All, n);
          }},
    Entry{Source::Passive, 21, [](Context& c) { Add(c, c.level + 1, CC::Attack_Sword); }},
    Entry{Source::Passive, 24,
          [](Context& c) {
              // Level 1 heals nothing and level 3 heals 2, for the minions in play and the cards
              // in hand alike.
              const int heal = c.level - 1;
              HealMinions(c, heal);
              if (c.fight.DeckC) {
                  // The loop takes each card by reference, since a copy would leave the hand
                  // unhealed.
                  for (CardDateBase::Card& card : c.fight.DeckC->HandDeck) {
                      // Health is the ceiling: a card at 4 of 5 healed by 2 ends at 5.
                      card.NowHealth = std::min(card.Health, card.NowHealth + heal);
                  }
              }
          }},
    Entry{Source::Passive, 45, [](Context& c) { Tide(c, 2, 2); }},
    Entry{Source::Passive, 47, [](Context& c) { Boom(c, 1, CC::Choose); }},
    Entry{Source::Passive, 48,
          [](Context& c) {
              // A single Undead minion is enough. The flag is gathered first and the state given
              // once after the loop, so more Undead do not add more of it.
              bool undead = false;
              EachMinion(
                  c, [&](MinionC& m) { undead |= m.TheCard.nationType == TableEnums::NationType::Undead; });
              if (undead) {
                  EnemiesBleed(c, c.level - 1);
              }
          }},
    Entry{Source::Item, 7, [](Context& c) { HealMinions(c, 2); }},
    Entry{Source::Item, 12, [](Context& c) { Tide(c, 3, 2); }},
    Entry{Source::Item, 83,
          [](Context& c) {
              Delete(c, 1, CC::Poison_Green);
              Delete(c, 1, CC::Hurt_Black);
          }},
    Entry{Source::Item, 32, [](Context& c) { HealMinions(c, 4); }},
    Entry{Source::Item, 35,
          [](Context& c) {
              // Mana and healing are given in one pass over the minions. The hero is not among
              // them and gets the mana through the separate call below.
              EachMinion(c, [](MinionC& m) {
                  m.MinionSkill->ManaAdd(Mana::Light, 2);
                  m.MinionSkill->BeHealth(3);
              });
              c.hero.ManaAdd(Mana::Light, 2);
          }},
    Entry{Source::Item, 56,
          [](Context& c) {
              Add(c, 2, CC::Fire_Red);
              Add(c, 2, CC::Dark_Purple);
          }},
    Entry{Source::Item, 85,
          [](Context& c) {
              HealMinions(c, 5);
              if (c.fight.DeckC) {
                  c.fight.DeckC->RaphaelBless();
              }
          }},
    Entry{Source::Item, 116,
          [](Context& c) {
              // Each minion whose card lists Light_Yellow among its colours counts for two pieces,
              // however often the colour is listed. Three such minions add 6.
              int n = 0;
              EachMinion(c, [&](MinionC& m) {
                  const std::vector<CC> feeds = c.g.GetColourTypes(m.TheCard.Number);
                  if (std::find(feeds.begin(), feeds.end(), CC::Light_Yellow) != feeds.end()) {
                      n += 2;
                  }
              });
              Add(c, n, CC::Light_Yellow);
          }},
    Entry{Source::Item, 120, [](Context& c) { Trans(c, 2, CC::Water_Blue, CC::Fire_Red); }},
    Entry{Source::Item, 121, [](Context& c) { Trans(c, 2, CC::Fire_Red, CC::Water_Blue); }},
    Entry{Source::Item, 122, [](Context& c) { Trans(c, 2, CC::Earth_Brown, CC::Wind_Gary); }},
    Entry{Source::Item, 123, [](Context& c) { Trans(c, 2, CC::Wind_Gary, CC::Earth_Brown); }},
    Entry{Source::Item, 124, [](Context& c) { Trans(c, 2, CC::Light_Yellow, CC::Dark_Purple); }},
    Entry{Source::Item, 125, [](Context& c) { Trans(c, 2, CC::Dark_Purple, CC::Light_Yellow); }},
    Entry{Source::Item, 126,
          [](Context& c) { Add(c, Normal(c, CC::Wind_Gary) < 12 ? 1 : 2, CC::Wind_Gary); }},
    Entry{Source::Item, 128,
          [](Context& c) {
              // On a Sea field the item does nothing.
              if (Sea(c)) {
                  return;
              }
              // Every slot, empty ones included.
              for (const auto& m : c.fight.Minions) {
                  // EachMinion would leave out slots with card number 0, so this loop walks the
                  // slots itself and tests only the pointers.
                  if (m && m->MinionSkill) {
                      m->MinionSkill->ManaAdd(Mana::Earth, 2);
                  }
              }
          }},
    Entry{Source::Item, 138, [](Context& c) { Add(c, Sea(c) ? 3 : 1, CC::Water_Blue); }},
    Entry{Source::Item, 140,
          [](Context& c) {
              // Both counts are taken before any change. The more numerous colour turns wholly
              // into the other: 5 red and 3 yellow turn the 5 red yellow. A tie goes to the else
              // branch and turns yellow into red.
              const int fire = Normal(c, CC::Fire_Red);
              const int light = Normal(c, CC::Light_Yellow);
              if (fire > light) {
                  Trans(c, fire, CC::Fire_Red, CC::Light_Yellow);
              } else {
                  Trans(c, light, CC::Light_Yellow, CC::Fire_Red);
              }
          }},
    Entry{Source::Item, 154, [](Context& c) { Clear(c, Sea(c) ? 4 : 2, CC::Water_Blue); }},
    Entry{Source::Item, 171,
          [](Context& c) {
              Add(c, 1, CC::Light_Yellow);
              Add(c, 1, CC::Fire_Red);
          }},
    Entry{Source::Item, 172, [](Context& c) { MinionMana(c, Mana::Water, Sea(c) ? 3 : 1); }},
    Entry{Source::Item, 173,
          [](Context& c) { MinionMana(c, Mana::Wind, Normal(c, CC::Wind_Gary) >= 12 ? 2 : 1); }},
    Entry{Source::Item, 176,
          [](Context& c) {
              Clear(c, 2, CC::Dark_Purple);
              Clear(c, 2, CC::Light_Yellow);
          }},
    Entry{Source::Item, 182,
          [](Context& c) {
              Clear(c, 1, CC::Water_Blue);
              Clear(c, 1, CC::Earth_Brown);
              HealMinions(c, 1);
          }},
    Entry{Source::Item, 192, [](Context& c) { Delete(c, 5, CC::Dark_Purple); }},
    Entry{Source::Item, 193, [](Context& c) { Delete(c, 5, CC::Light_Yellow); }},
};

// ---- The set-up list ----
int HeroAttackOf(const Context& c) {
    // Gives 0 without a HeroC. Passive 11 passes half of this value in whole numbers, so an attack
    // of 9 becomes 4.
    return c.hero.HeroC ? c.hero.HeroC->NowAttack : 0;
}

// Moves up to level - 1 random cards from the draw pile into free minion slots, so level 1 calls
// none and level 3 at most two.
void CallFromDrawPile(Context& c) {
    DeckC* deck = c.fight.DeckC.get();
    if (!deck) {
        return;
    }
    for (int i = 0; i < c.level - 1; ++i) {
        // Tested on every round, because the round before may have taken the last card and a pick
        // needs a pile that is not empty.
        if (deck->DrawDeck.empty()) {
            return;
        }
        // The pick is used directly as an index into DrawDeck, so it must stay below the size.
        const int pick = hx::Random::range(0, static_cast<int>(deck->DrawDeck.size()));
        // The first free slot in slot order is searched anew each round. It stays null when the
        // board is full.
        MinionC* empty = nullptr;
        for (const auto& m : c.fight.Minions) {
            if (m && m->TheCard.Number == 0) {
                empty = m.get();
                break;
            }
        }
        // With no free slot the picked card stays in the pile, so a full board costs no cards.
        if (empty) {
            // The card is copied out before the erase, which would leave a reference into the
            // vector dangling. It has left the pile by the time InsMinion runs.
            const CardDateBase::Card card = deck->DrawDeck[static_cast<std::size_t>(pick)];
            deck->DrawDeck.erase(deck->DrawDeck.begin() + pick);
            empty->InsMinion(card);
        }
    }
}

// HeroAppear runs this list at once, before the 0.6 second wait that precedes kAppearBoard.
// Passive 45 is listed here and in kTurnStart, so it acts at both moments.
const std::array kAppear = {
    Entry{Source::Passive, 15, CallFromDrawPile},
    Entry{Source::Passive, 11, [](Context& c) { Tide(c, 0, c.level, {HeroAttackOf(c) / 2}); }},
    Entry{Source::Passive, 27, [](Context& c) { Tide(c, hx::Random::range(1, 7), c.level + 1); }},
    Entry{Source::Passive, 45, [](Context& c) { Tide(c, 2, 2); }},
    Entry{Source::Item, 16, [](Context& c) { c.hero.ManaAdd(Mana::All, 4); }},
    Entry{Source::Item, 127, [](Context& c) { Tide(c, 2, 2); }},
};

// Effects on the pieces and enemies that AppearChessEvent runs after its wait. An effect moved
// from here to kAppear would run before that delay.
const std::array kAppearBoard = {
    Entry{Source::Item, 82, [](Context& c) { Trans(c, 5, CC::Fire_Red, CC::Attack_Sword); }},
    Entry{Source::Item, 87, [](Context& c) { Add(c, 5, CC::Attack_Sword); }},
    Entry{Source::Item, 174,
          [](Context& c) {
              Add(c, 5, CC::Fire_Red);
              Add(c, 5, CC::Earth_Brown);
          }},
    Entry{Source::Item, 183, [](Context& c) { Add(c, 7, CC::Light_Yellow); }},
    Entry{Source::Item, 184, [](Context& c) { Add(c, 7, CC::Dark_Purple); }},
    Entry{Source::Item, 185, [](Context& c) { Delete(c, 5, CC::Fire_Red); }},
    Entry{Source::Item, 186, [](Context& c) { Delete(c, 5, CC::Water_Blue); }},
    Entry{Source::Item, 187, [](Context& c) { Delete(c, 5, CC::Wind_Gary); }},
    Entry{Source::Item, 188, [](Context& c) { Delete(c, 5, CC::Earth_Brown); }},
    Entry{Source::Item, 189, [](Context& c) { Add(c, 5, CC::Wind_Gary); }},
    Entry{Source::Item, 190, [](Context& c) { Add(c, 5, CC::Water_Blue); }},
    Entry{Source::Item, 191, [](Context& c) { EnemiesBleed(c, 3); }},
};

// ---- The list of a match of four or more ----
const std::array kQuad = {
    Entry{Source::Passive, 5, [](Context& c) { Add(c, c.level, CC::Attack_Sword); }},
    Entry{Source::Passive, 17,
          [](Context& c) {
              // At level 1 the amount would be 0, so the board is left alone. Level 3 adds 2
              // pieces of each of the three colours.
              if (c.level - 1 > 0) {
                  Add(c, c.level - 1, CC::Attack_Sword);
                  Add(c, c.level - 1, CC::Earth_Brown);
                  Add(c, c.level - 1, CC::Wind_Gary);
              }
          }},
    Entry{Source::Passive, 18,
          [](Context& c) {
              // Level 1 adds no environment state at all, rather than one of rank 0.
              if (c.level - 1 > 0) {
                  Tide(c, 1, c.level - 1);
              }
          }},
    Entry{Source::Passive, 19, [](Context& c) { Boom(c, 1, CC::Choose); }},
    Entry{Source::Passive, 28,
          [](Context& c) {
              // The occupied slots are gathered first so the random pick always lands on an enemy.
              // With enemies in slots 0 and 2 the list has two entries, and the gap between them
              // does not matter.
              std::vector<EnemyC*> live;
              EachEnemy(c, [&](EnemyC& e) { live.push_back(&e); });
              // Guards the pick, which has nothing to index when no enemy is left.
              if (!live.empty()) {
                  EnemyC* e =
                      live[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(live.size())))];
                  e->AddStates(0, c.level + 1, true, {});
              }
          }},
    Entry{Source::Item, 11, [](Context& c) { Boom(c, 2, CC::Choose); }},
    Entry{Source::Item, 13, [](Context& c) { c.hero.AddStates(48, 2, false, {}); }},
    Entry{Source::Item, 198,
          [](Context& c) {
              // The roll comes before the DeckC test, so a random number is used up even when
              // there is no deck to draw from.
              if (hx::Random::value() < 0.3f && c.fight.DeckC) {
                  c.fight.DeckC->DrawACard();
              }
          }},
};

} // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
// The same goes for the other three lists.
std::span<const Entry> TurnStartList() {
    return kTurnStart;
}
std::span<const Entry> AppearList() {
    return kAppear;
}
std::span<const Entry> AppearBoardList() {
    return kAppearBoard;
}
std::span<const Entry> QuadList() {
    return kQuad;
}

// The level is copied into the context once, so all entries of a run work with the same value.
// Whether the hero has a source is tested just before its entry, so a change made by an earlier
// effect counts.
void Run(std::span<const Entry> list, Globle& g, GameFightC& fight, HeroEvents& hero) {
    Context ctx{g, fight, hero, g.NowHero.Level, 0};
    for (const Entry& entry : list) {
        bool holds = false;
        switch (entry.source) {
        case Source::Passive:
            holds = HeroRules::Has(g.NowHero.Passives, entry.number);
            break;
        case Source::Item:
            // Has answers yes or no, so two copies of an item still apply its entry once.
            holds = HeroRules::Has(g.EquipItems, entry.number);
            break;
        case Source::DeckCard: {
            const std::array<int, 3> inDeck = g.IsInDeck(entry.number);
            holds = inDeck[0] == 1;
            // Written even when the card is not in the deck and not reset for the next entry, so
            // only DeckCard entries should read deckLevel.
            ctx.deckLevel = inDeck[1];
            break;
        }
        }
        if (holds) {
            entry.apply(ctx);
        }
    }
}

} // namespace HeroTriggers

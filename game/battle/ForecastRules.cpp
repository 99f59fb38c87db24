/*
 * Forecasts whether the enemies' coming turn can bring down a minion. Build translates the
 * enemies' planned actions, then the states on the minions, then the states and due count-downs of
 * the enemies into four lists per minion slot: attack and magic hits, each either sure or only
 * possible. Verdict replays one slot's lists on a pair of health and shield, sure hits first. The
 * order of entries within a list matters, because a block state drops the first one. Positive
 * entries wear down the shield first, and the others go straight to health.
 */
#include "game/battle/ForecastRules.h"

#include "engine/platform/Numeric.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ForecastRules {

namespace {

using Action = TableEnums::AtionType;
using Chess = TableEnums::ChessColourType;
using Nation = CardDateBase::NationType;
using Country = CardDateBase::CountryType;

constexpr int kHero = 4;

bool HasState(const std::vector<StatesDate::State>& states, int type) {
    return std::any_of(states.begin(), states.end(),
                       [type](const StatesDate::State& s) { return s.type == type; });
}

// A state without data counts as 0.
int FirstDate(const StatesDate::State& s) {
    return s.Date.empty() ? 0 : s.Date[0];
}

// trunc(k x v) in single precision, as the game computes its multiples.
int Times(float k, int v) {
    return hx::truncToInt(k * static_cast<float>(v));
}

// A colour beyond the counted ones reads as 0, so a spell that depends on its pieces sees none.
int Normal(const BoardView& b, Chess c) {
    const auto i = static_cast<std::size_t>(c);
    return i < b.normal.size() ? b.normal[i] : 0;
}

// The spell table's vocabulary for one casting enemy.
class Caster {
public:
    // Keeps references only, so it must not outlive the hits and the field it was made from; Build
    // makes a new one for each acting enemy.
    Caster(Hits& hits, const Field& field, const EnemyView& e, int slot)
        : hits_(hits), field_(field), e_(e), slot_(slot) {}

    // Appends to one slot; a slot outside 0..3 (the hero) takes no entry.
    static void To(Lists& list, int slot, int v) {
        if (slot >= 0 && slot < 4) {
            list[static_cast<std::size_t>(slot)].push_back(v);
        }
    }
    void Target(Lists& list, int v) const { To(list, e_.target, v); }
    // Minion slots 0 and 2 for enemy slots 0 and 2, slots 1 and 3 for enemy slots 1 and 3.
    void Lane(Lists& list, int v) const {
        To(list, slot_ % 2, v);
        To(list, slot_ % 2 + 2, v);
    }
    static void Front(Lists& list, int v) {
        To(list, 0, v);
        To(list, 1, v);
    }
    static void Back(Lists& list, int v) {
        To(list, 2, v);
        To(list, 3, v);
    }
    // Adds a full round over the four slots at a time, empty slots included: times = 3 gives each
    // slot three separate entries, which the hurt rule and the shield then treat one by one.
    static void Each(Lists& list, int v, int times = 1) {
        for (int t = 0; t < times; ++t) {
            for (int k = 0; k < 4; ++k) {
                To(list, k, v);
            }
        }
    }
    // The slots without state 14.
    void Open(bool attack, int v) const { AddNoSure(hits_, field_, v, attack, false, true); }
    // The slots without state 15.
    void Not15(bool attack, int v) const { AddNoSure(hits_, field_, v, attack, true, false); }

    // Each occupied enemy slot, in slot order.
    template <class F> void ForEachEnemy(F f) const {
        for (int k = 0; k < 4; ++k) {
            const EnemyView& o = field_.enemies[static_cast<std::size_t>(k)];
            if (o.Number != 0) {
                f(o, k);
            }
        }
    }
    // The caster is counted too when it is of that nation.
    int CountNation(Nation n) const {
        int c = 0;
        ForEachEnemy([&](const EnemyView& o, int) { c += o.nation == n ? 1 : 0; });
        return c;
    }
    const MinionView& Minion(int k) const { return field_.minions[static_cast<std::size_t>(k)]; }
    bool Occupied(int k) const { return Minion(k).Number != 0; }

    Hits& hits_;
    const Field& field_;
    const EnemyView& e_;
    int slot_;
};

// The due spell of enemy `e` in slot `slot`; a number without a row adds nothing.
void Spell(Caster& c, const std::function<int()>& drawSlot) {
    // The amounts come from the caster's A and M unless a case reads other enemies, the minions or
    // the board. Sure lists take hits whose slot is taken as known, NoSure lists those that may
    // land elsewhere or not at all.
    Hits& h = c.hits_;
    const EnemyView& e = c.e_;
    const BoardView& b = c.field_.board;
    const int A = e.A;
    const int M = e.M;
    switch (e.Number) {
    case 5:
    case 7:
    case 21:
    case 234:
        c.Open(true, A);
        break;
    case 9:
    case 17:
    case 23:
    case 92:
    case 94:
    case 104:
    case 198:
    case 214:
    case 217:
    case 218:
    case 220:
    case 248:
    case 251:
    case 262:
    case 302:
    case 326:
        c.Target(h.SureAttack, A);
        break;
    case 12:
        c.Lane(h.SureAttack, 2 * A);
        break;
    case 16:
    case 62:
    case 197:
    case 221:
    case 225:
    case 235:
        c.Open(true, Times(1.5f, A));
        break;
    case 18:
        Caster::Each(h.SureAttack, 2 * A);
        break;
    case 19:
        c.Open(true, 3 * A);
        break;
    case 24:
        // Each enemy, the caster included, strikes its own target with its own A, so the hits can
        // fall on different slots.
        c.ForEachEnemy([&](const EnemyView& o, int) { Caster::To(h.SureAttack, o.target, o.A); });
        break;
    case 26:
        // Below the threshold the spell adds nothing to the forecast.
        if (b.normalSword >= 3) {
            c.Target(h.SureAttack, A);
        }
        break;
    case 27:
        if (b.frozen >= 4) {
            c.Open(true, 2 * A);
        }
        break;
    case 30:
        c.ForEachEnemy([&](const EnemyView& o, int) { Caster::To(h.NoSureAttack, o.target, o.A); });
        break;
    case 31: {
        // Two parts: with M = 7, big is 17, which goes to the slots without state 14, and then all
        // four slots get 17 / 4 = 4 on top.
        const int big = Times(2.5f, M);
        c.Open(false, big);
        Caster::Each(h.NoSureMagic, big / 4);
        break;
    }
    case 34:
        c.Target(h.NoSureAttack, A);
        break;
    case 36:
        c.ForEachEnemy([&](const EnemyView& o, int k) {
            // The occupied minion of the enemy's lane, front first; slot 0 when the lane is empty.
            const int front = k % 2;
            const int to = c.Occupied(front) ? front : c.Occupied(front + 2) ? front + 2 : 0;
            Caster::To(h.SureMagic, to, 2 * o.M);
        });
        break;
    case 37: {
        // The M of all enemies, the caster's own included, is added up first: 3, 4 and 5 give one
        // possible hit of 24 per open slot.
        int sum = 0;
        c.ForEachEnemy([&](const EnemyView& o, int) { sum += o.M; });
        c.Open(false, 2 * sum);
        break;
    }
    case 41:
    case 254: {
        // Looks for the lowest health. The comparison is strict, so a tie stays with the lower
        // slot: four open minions with health 8, 5, 5 and 9 give slot 1.
        int k = 0;
        for (int s = 1; s < 4; ++s) {
            const MinionView& m = c.Minion(s);
            if (m.NowHealth < c.Minion(k).NowHealth && m.Number != 0 && !m.Has(14) && !m.Has(15)) {
                k = s;
            }
        }
        Caster::To(h.SureAttack, k, A);
        break;
    }
    case 43:
        for (int k = 0; k < 4; ++k) {
            const MinionView& m = c.Minion(k);
            if (m.MaxHealth <= 0) {
                continue; // an empty slot: no share of the health to weigh
            }
            // The share runs from 2 at full health down towards 0, so weaker minions are hit
            // harder. With M = 10 a full minion takes 20, one at half health 40, and one near
            // death almost 60.
            const float share = 2.0f * static_cast<float>(m.NowHealth) / static_cast<float>(m.MaxHealth);
            Caster::To(h.NoSureMagic, k, hx::truncToInt(static_cast<float>(2 * M) * (3.0f - share)));
        }
        break;
    case 47:
        // A negative entry is not healing: Play takes its size from health directly, past the
        // shield.
        Caster::Each(h.NoSureMagic, -2 * M);
        break;
    case 49:
        // The hit is as large as the caster's current health, so it shrinks when the caster is
        // wounded before its turn.
        Caster::Each(h.SureMagic, e.NowHealth);
        break;
    case 50:
        c.ForEachEnemy([&](const EnemyView& o, int) {
            if (o.nation == Nation::Undead) {
                Caster::To(h.SureAttack, o.target, o.A);
            }
        });
        break;
    case 51:
    case 66:
        Caster::Each(h.SureMagic, Times(1.5f, M));
        break;
    case 53:
    case 97:
    case 207:
        c.Open(false, 2 * M);
        break;
    case 55:
        c.Lane(h.SureAttack, -3 * A);
        break;
    case 56:
        c.Target(h.SureAttack, Times(1.5f, A));
        break;
    case 57:
        c.Lane(h.SureMagic, 3 * M);
        break;
    case 58:
        c.Open(false, 3 * M);
        break;
    case 59:
        c.Open(true, A);
        c.Open(false, 2 * M);
        break;
    case 64:
        Caster::Front(h.SureMagic, Times(2.5f, M));
        break;
    case 65:
    case 240:
        Caster::Back(h.SureMagic, Times(2.5f, M));
        break;
    case 67:
        c.Lane(h.SureMagic, Times(2.5f, M));
        break;
    case 68:
        c.Target(h.SureAttack, e.Has(15) ? Times(1.5f, A) : A);
        break;
    case 70:
        Caster::Each(h.NoSureMagic, 2 * M, 3);
        break;
    case 71:
        // State 15 on the caster swaps the spell: without it every slot is hit, with it the LongYa
        // enemies each strike their own target instead.
        if (!e.Has(15)) {
            Caster::Each(h.SureAttack, Times(1.5f, A));
        } else {
            c.ForEachEnemy([&](const EnemyView& o, int) {
                if (o.country == Country::LongYa) {
                    Caster::To(h.SureAttack, o.target, o.A);
                }
            });
        }
        break;
    case 72:
        for (int k = 0; k < 4; ++k) {
            // The minion's shield sets the hit, held between 2M and 4M: with M = 5, shields of 0,
            // 14 and 50 give 10, 14 and 20. The inner max keeps the upper bound from falling below
            // the lower one for a negative M, which std::clamp does not allow.
            Caster::To(h.NoSureMagic, k, std::clamp(c.Minion(k).NowShield, 2 * M, std::max(2 * M, 4 * M)));
        }
        break;
    case 96:
        for (int k = 0; k < 4; ++k) {
            const MinionView& m = c.Minion(k);
            auto has = [&](Chess col) {
                return std::find(m.colours.begin(), m.colours.end(), col) != m.colours.end();
            };
            // State 14 or the colour Light_Yellow spares the minion, even if it also has
            // Dark_Purple. Otherwise Dark_Purple doubles the hit from 2.5M to 5M.
            if (m.Has(14) || has(Chess::Light_Yellow)) {
                continue;
            }
            Caster::To(h.NoSureMagic, k, has(Chess::Dark_Purple) ? 5 * M : Times(2.5f, M));
        }
        break;
    case 98:
        c.Open(true, e.Has(15) ? Times(2.5f, A) : Times(1.5f, A));
        break;
    case 102: {
        const int f = Normal(b, Chess::Fire_Red);
        const int d = Normal(b, Chess::Dark_Purple);
        // The smaller piece count is a sure hit and the difference a possible one: 9 red and 5
        // purple pieces give 5 sure and 4 possible on each slot.
        Caster::Each(h.SureMagic, std::min(f, d));
        if (f != d) {
            Caster::Each(h.NoSureMagic, std::abs(f - d));
        }
        break;
    }
    case 106:
        // One hit for every Angel or Human, the caster included if it is one. With A = 5, an ally
        // whose own A is 6 adds 6 + 2 = 8.
        for (const EnemyView& o : c.field_.enemies) {
            if (o.nation == Nation::Angel || o.nation == Nation::Human) {
                c.Open(true, o.A + Times(0.5f, A));
            }
        }
        break;
    case 155:
    case 265:
        c.Target(h.SureAttack, -A);
        break;
    case 158:
        c.ForEachEnemy([&](const EnemyView& o, int) {
            if (o.country == Country::HaiDao) {
                Caster::To(h.NoSureAttack, o.target, o.A);
            }
        });
        break;
    case 159:
        c.ForEachEnemy([&](const EnemyView& o, int) {
            if (o.country == Country::HaiDao) {
                c.Open(true, o.A);
            }
        });
        break;
    case 160:
        Caster::Each(h.NoSureAttack, A, 3);
        break;
    case 173:
        // Half of the caster's own shield strengthens the blow: A = 8 with shield 5 gives 8 + 2 =
        // 10.
        c.Target(h.SureAttack, A + Times(0.5f, e.NowShield));
        break;
    case 174: {
        // The shield of the enemy slot the spell would take: a random start, then the first occupied slot
        // with the largest shield, or an occupied one without shield while the start is empty.
        int choice = drawSlot ? std::clamp(drawSlot(), 0, 3) : 0;
        int best = 0;
        // Example: slots 0 and 2 empty, slot 1 without shield, slot 3 with shield 4, start 0. Slot
        // 1 replaces the empty start, then slot 3 wins by its shield. If no enemy has a shield, an
        // occupied start is kept.
        for (int k = 0; k < 4; ++k) {
            const EnemyView& o = c.field_.enemies[static_cast<std::size_t>(k)];
            if (o.Number == 0) {
                continue;
            }
            if (o.NowShield >= 1 && o.NowShield > best) {
                choice = k;
                best = o.NowShield;
            } else if (o.NowShield <= 0 && c.field_.enemies[static_cast<std::size_t>(choice)].Number == 0) {
                choice = k;
            }
        }
        c.Open(true, Times(1.5f, A) + c.field_.enemies[static_cast<std::size_t>(choice)].NowShield);
        break;
    }
    case 182:
    case 342:
        c.Target(h.SureAttack, 2 * A);
        break;
    case 187:
        c.Open(true, Times(-1.5f, A));
        break;
    case 188:
    case 280:
        c.Lane(h.SureAttack, A);
        break;
    case 195:
        Caster::Each(h.NoSureAttack, -13);
        break;
    case 208:
        Caster::Each(h.NoSureAttack, -3 * A);
        break;
    case 210:
        // The target indexes the minion array here, so a target outside 0..3 has to be turned away
        // first; Target alone would merely have dropped the hit.
        if (e.target >= 0 && e.target < 4) {
            const int ta = c.Minion(e.target).NowAttack;
            // A target with less attack than the caster takes the difference on top: A = 10
            // against 4 gives 10 + 6 = 16, against 12 it stays 10.
            c.Target(h.SureAttack, ta >= A ? A : 2 * A - ta);
        }
        break;
    case 211:
        Caster::Each(h.NoSureMagic, Normal(b, Chess::Light_Yellow));
        break;
    case 212:
        Caster::Each(h.NoSureMagic, Normal(b, Chess::Dark_Purple));
        break;
    case 216: {
        std::vector<int> hurt;
        for (int k = 0; k < 4; ++k) {
            if (c.Minion(k).NowHealth < c.Minion(k).MaxHealth) {
                hurt.push_back(k);
            }
        }
        const int v = Times(0.7f, A);
        // A single wounded minion is certain to be chosen. With several, each of them might be, so
        // each gets only a possible hit; with none the loop adds nothing.
        if (hurt.size() == 1) {
            Caster::To(h.SureAttack, hurt[0], v);
        } else {
            for (int k : hurt) {
                Caster::To(h.NoSureAttack, k, v);
            }
        }
        break;
    }
    case 223:
        Caster::Each(h.NoSureAttack, Times(1.5f, A), 2);
        break;
    case 226:
        // The blue pieces on the board set the hit, capped at 2M: M = 6 with 9 pieces gives 9,
        // with 20 pieces 12.
        c.Lane(h.SureMagic, std::min(2 * M, Normal(b, Chess::Water_Blue)));
        break;
    case 227:
        if (e.target >= 0 && e.target < 4) {
            c.Target(h.SureAttack, c.Minion(e.target).NowShield < 1 ? A : Times(2.5f, A));
        }
        break;
    case 228:
        Caster::Each(h.NoSureAttack, A);
        break;
    case 230:
        Caster::Front(h.SureMagic, 2 * M);
        break;
    case 231:
        Caster::Each(h.NoSureAttack, A, 2);
        break;
    case 233:
        Caster::Each(h.NoSureMagic, M, 9);
        break;
    case 236:
        if (Normal(b, Chess::Water_Blue) >= 12) {
            Caster::Each(h.SureMagic, 2 * M);
        }
        break;
    case 238:
        // Twelve or more yellow pieces add a second round of possible hits rather than doubling
        // the first one.
        Caster::Each(h.NoSureMagic, 4 * M, Normal(b, Chess::Light_Yellow) >= 12 ? 2 : 1);
        break;
    case 239:
        Caster::Front(h.SureMagic, Times(2.5f, M));
        if (Normal(b, Chess::Wind_Gary) >= 12) {
            Caster::Front(h.SureAttack, Times(1.5f, A));
        }
        break;
    case 241:
        // Each slot is tied to its own piece colour, and only the hit on slot 0 counts as sure.
        Caster::To(h.SureMagic, 0, Normal(b, Chess::Water_Blue));
        Caster::To(h.NoSureMagic, 1, Normal(b, Chess::Earth_Brown));
        Caster::To(h.NoSureMagic, 2, Normal(b, Chess::Wind_Gary));
        Caster::To(h.NoSureMagic, 3, Normal(b, Chess::Fire_Red));
        break;
    case 242:
        Caster::Each(h.NoSureMagic, M * b.fireBand);
        break;
    case 244: {
        bool any = false;
        for (int k = 0; k < 4; ++k) {
            any = any || c.Occupied(k);
        }
        // Deals exactly four hits around the occupied slots: with slots 0 and 2 occupied the order
        // is 0, 2, 0, 2, and a lone minion takes all four. Without the check of any, an empty side
        // would keep this loop running for ever.
        for (int counter = 0, dealt = 0; any && dealt < 4; ++counter) {
            const int k = counter % 4;
            if (c.Occupied(k)) {
                Caster::To(h.SureAttack, k, Times(1.2f, A));
                ++dealt;
            }
        }
        break;
    }
    case 245:
        // Each Beast on the enemy side adds L + 2: A = 10, L = 1 and two Beasts give 10 + 3 x 2 =
        // 16.
        c.Target(h.SureAttack, A + (e.L + 2) * c.CountNation(Nation::Beast));
        break;
    case 246:
    case 253:
    case 348:
        c.Not15(true, A);
        break;
    case 256:
        c.Target(h.SureMagic, 3 * M);
        break;
    case 260:
        c.Open(true, Times(0.5f, A));
        break;
    case 263:
        for (int k = 0; k < 4; ++k) {
            // Capped at a third of the minion's full health, rounded down: A = 10 against a
            // maximum of 50 gives min(30, 16) = 16.
            Caster::To(h.NoSureMagic, k, std::min(3 * A, c.Minion(k).MaxHealth / 3));
        }
        break;
    case 268:
    case 330:
        c.Lane(h.SureMagic, 2 * M);
        break;
    case 269:
        // The entries add up: a target in the front row takes A and 1.5A as two sure attacks, and
        // the possible magic on top.
        c.Target(h.SureAttack, A);
        Caster::Front(h.SureAttack, Times(1.5f, A));
        Caster::Each(h.NoSureMagic, 3 * M);
        break;
    case 270:
        for (int k = 0; k < 4; ++k) {
            if (c.Occupied(k) && c.Minion(k).Power > 0) {
                Caster::To(h.SureMagic, k, 4 * M);
            }
        }
        break;
    case 274:
        Caster::Each(h.SureAttack, Times(1.5f, A));
        break;
    case 275:
        Caster::Each(h.NoSureAttack, Times(0.6f, A), 9);
        break;
    case 276: {
        const bool front = c.Occupied(0) || c.Occupied(1);
        const bool back = c.Occupied(2) || c.Occupied(3);
        // The attack prefers the front row and the magic the back row. If only one row is
        // occupied, both fall on it; if neither is, nothing is added. A row counts as occupied
        // with a single minion, but both of its slots get the entry.
        if (front) {
            Caster::Front(h.SureAttack, Times(1.5f, A));
        } else if (back) {
            Caster::Back(h.SureAttack, Times(1.5f, A));
        }
        if (back) {
            Caster::Back(h.SureMagic, 3 * M);
        } else if (front) {
            Caster::Front(h.SureMagic, 3 * M);
        }
        break;
    }
    case 277:
        Caster::Each(h.NoSureMagic, 3 * M, 3);
        break;
    case 287:
        c.Not15(true, Times(1.5f, A));
        break;
    case 292:
        Caster::Back(h.SureAttack, Times(1.5f, A));
        break;
    case 298:
    case 324:
        Caster::Each(h.NoSureMagic, Times(2.5f, M));
        break;
    case 308:
        Caster::Each(h.SureMagic, 2 * M);
        break;
    case 316:
        Caster::Each(h.SureMagic, M, 2);
        break;
    case 329: {
        // Summed as a float and cut off once at the end, so halves are not lost on the way: M = 5
        // with three Undead gives 10 + 7.5 = 17.5, which becomes 17.
        const float v = static_cast<float>(2 * M) +
                        0.5f * static_cast<float>(M) * static_cast<float>(c.CountNation(Nation::Undead));
        Caster::Each(h.NoSureMagic, hx::truncToInt(v));
        break;
    }
    case 333:
        c.Open(true, Times(-2.0f, A));
        break;
    default:
        break;
    }
}

// What a mark type's count-down strike is worth, by the striker's attack; none for a type that
// strikes nothing the forecast knows.
std::optional<int> CountDownHit(int type, int A) {
    switch (type) {
    case 1:
        return Times(2.5f, A);
    case 3:
    case 7:
        return 2 * A;
    case 5:
        return A;
    default:
        return std::nullopt;
    }
}

// Plays one list on the pair: the first entry is skipped when the block state holds.
void Play(const std::vector<int>& list, bool skipFirst, bool IsAttack, bool IsMagic, std::array<int, 2>& hs,
          const HurtRule& hurt) {
    // The dropped entry is lost whatever its size and never reaches the hurt rule. The other list
    // kinds have their own skipFirst.
    for (std::size_t i = skipFirst ? 1 : 0; i < list.size(); ++i) {
        const int e = list[i];
        // With the pair {20, 5} and a hurt rule that changes nothing, an entry of 8 leaves {17,
        // 0}, while -8 leaves {12, 5} because the shield is passed by.
        if (e >= 1) {
            ApplyHit(hs, hurt(e, IsAttack, IsMagic));
        } else {
            hs[0] -= hurt(-e, IsAttack, IsMagic);
        }
    }
}

} // namespace

bool MinionView::Has(int type) const {
    return HasState(states, type);
}

bool EnemyView::Has(int type) const {
    return HasState(states, type);
}

// An IsIgnore flag set to true means the state is not looked at. With both set all four slots get
// the number; with both clear a slot with either state 14 or 15 is left out. Empty slots are not
// filtered here, and the entry goes to a NoSure list in every case.
void AddNoSure(Hits& hits, const Field& field, int number, bool IsAttack, bool IsIgnore14, bool IsIgnore15) {
    Lists& list = IsAttack ? hits.NoSureAttack : hits.NoSureMagic;
    for (std::size_t k = 0; k < 4; ++k) {
        const MinionView& m = field.minions[k];
        const bool admitted = (IsIgnore14 || !m.Has(14)) && (IsIgnore15 || !m.Has(15));
        if (admitted) {
            list[k].push_back(number);
        }
    }
}

// Actions are entered in enemy slot order before states and count-downs. This order decides which
// entry a block state removes later. drawSlot is called only for a spell that needs a random
// start, and may be empty.
Hits Build(const Field& field, const std::function<int()>& drawSlot) {
    Hits h;
    for (int slot = 0; slot < 4; ++slot) {
        const EnemyView& e = field.enemies[static_cast<std::size_t>(slot)];
        if (e.Number == 0) {
            continue;
        }
        Caster c(h, field, e, slot);
        if (e.ColdNumber >= 2) {
            // It does not act in the coming turn; two enemies still threaten everyone.
            if (e.Number == 192) {
                AddNoSure(h, field, e.L + 2, true, true, true);
            } else if (e.Number == 42) {
                AddNoSure(h, field, Times(0.7f, e.A), true, true, true);
            }
            // Skips only the action. The enemy's states and due count-downs are still read in the
            // last loop.
            continue;
        }
        switch (e.NowAction) {
        case Action::Attack:
            // A target outside the four minion slots adds nothing, as the forecast covers minions
            // only.
            c.Target(h.SureAttack, e.A);
            break;
        case Action::Heavy:
            c.Target(h.SureAttack, Times(1.5f, e.A));
            break;
        case Action::Spell:
            Spell(c, drawSlot);
            break;
        default:
            break;
        }
    }
    for (int k = 0; k < 4; ++k) {
        const MinionView& m = field.minions[static_cast<std::size_t>(k)];
        for (const StatesDate::State& s : m.states) {
            // Only states of rank 2 and up are counted for the coming turn.
            if (s.Rank < 2) {
                continue;
            }
            const int d = FirstDate(s);
            switch (s.type) {
            case 16:
            case 29:
                Caster::To(h.SureMagic, k, d);
                break;
            case 25:
                // Endangers the other three slots with this minion's own attack, never the minion
                // itself.
                for (int o = 0; o < 4; ++o) {
                    if (o != k) {
                        Caster::To(h.NoSureAttack, o, m.NowAttack);
                    }
                }
                break;
            case 28:
            case 31:
                Caster::To(h.SureAttack, k, d);
                break;
            case 42:
                for (int o = 0; o < 4; ++o) {
                    // The bearer takes more than its neighbours: a value of 10 gives 16 on its own
                    // slot and 10 on each of the others.
                    Caster::To(h.SureMagic, o, o == k ? Times(1.6f, d) : d);
                }
                break;
            default:
                break;
            }
        }
    }
    for (const EnemyView& e : field.enemies) {
        for (const StatesDate::State& s : e.states) {
            // Unlike the minions' states above, these are counted whatever their rank. Type 25
            // threatens each slot free of states 14 and 15, type 43 surely hits the enemy's own
            // target.
            if (s.type == 25) {
                AddNoSure(h, field, e.A, true, false, false);
            } else if (s.type == 43) {
                Caster::To(h.SureAttack, e.target, e.A);
            }
        }
        for (const std::array<int, 4>& cd : e.dueCountDowns) {
            // Only a strike on a minion slot lands on our side.
            if (const std::optional<int> v = CountDownHit(cd[0], e.A); v && cd[2] == 0) {
                Caster::To(h.SureAttack, cd[3], *v);
            }
        }
    }
    return h;
}

// Changes the pair {health, shield} in place and returns the same pair. The shield absorbs first:
// {20, 5} hit for 8 becomes {17, 0}, and hit for exactly 5 becomes {20, 0}. Health may fall below
// 0, which Verdict counts as dead.
std::array<int, 2>& ApplyHit(std::array<int, 2>& hs, int hurt) {
    if (hs[1] >= hurt) {
        hs[1] -= hurt;
    } else {
        hs[0] -= hurt - hs[1];
        hs[1] = 0;
    }
    return hs;
}

// Returns 2 when the sure hits alone bring the minion down, 1 when the possible ones are needed as
// well, and 0 when it survives them all or the slot is not 0..3. The pair is a copy, so the
// caller's values stay as they are.
int Verdict(const Hits& hits, int slot, std::array<int, 2> hs, bool has6, bool has7, int poison, int black,
            const HurtRule& hurt) {
    if (slot < 0 || slot > 3) {
        return 0;
    }
    const auto k = static_cast<std::size_t>(slot);
    Play(hits.SureAttack[k], has6, true, false, hs, hurt);
    Play(hits.SureMagic[k], has7, false, true, hs, hurt);
    // Poison and black count as sure, and are passed to the hurt rule as neither attack nor magic.
    // They meet only the shield that the sure hits have left.
    ApplyHit(hs, hurt(poison, false, false));
    ApplyHit(hs, hurt(black, false, false));
    // Has to be asked before the possible hits are played, or a certain death could not be told
    // from a possible one.
    if (hs[0] <= 0) {
        return 2;
    }
    Play(hits.NoSureAttack[k], has6, true, false, hs, hurt);
    Play(hits.NoSureMagic[k], has7, false, true, hs, hurt);
    // The possible hits carry on from what is left: with {10, 3}, a sure 6 leaves {7, 0}, and a
    // possible 8 then gives -1 and the answer 1, if the hurt rule changes nothing.
    return hs[0] > 0 ? 0 : 1;
}

} // namespace ForecastRules

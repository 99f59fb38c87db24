/*
 * Works out how much of a hit on a minion gets through. With IsTrue false it is a forecast that
 * only returns the number; with IsTrue true it also spends blocks, moves board pieces, adds states
 * and starts HurtAfter with the result. The order matters: immunity and redirection come first,
 * then flat reductions, the blocks that swallow a whole hit, the states that add damage and last
 * the minion's own passive in PassHurt.
 */
#include "engine/platform/Random.h"
#include "game/battle/DeckC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionScripts.h"
#include "game/minions/MinionSkill.h"

namespace {

using Chess = TableEnums::ChessColourType;
using ChessType = GameManager::ChessType;

// A state may be added with an empty parameter list, so a missing entry reads as 0 instead of
// running past the end.
int At(const std::vector<int>& date, std::size_t i) {
    return i < date.size() ? date[i] : 0;
}

int NormalPieces(Chess colour) {
    const GameManager* board = FightQuery::Board();
    return board ? board->GetChessNumber(ChessType::Normal, colour) : 0;
}

// A board operation, when there is a board.
template <class Op> void OnBoard(Op op) {
    if (GameManager* board = FightQuery::Board()) {
        op(*board);
    }
}

} // namespace

// Returns 0 when the hit is immune, redirected or blocked. A new side effect in here must be tied
// to IsTrue, or a mere forecast would change the fight.
int MinionSkill::HurtNumber(int Number, bool IsAttack, bool IsMagic, bool IsTrue) {
    if (!MinionC) {
        return 0;
    }
    ::MinionC& m = *MinionC;
    GameFightC* fight = FightQuery::Fight();
    const Globle* g = FightQuery::Run();
    const int self = m.PosNumber;

    // Immunity and the hits that go to someone else.
    if (GetStatesNumber(47) >= 0) {
        return 0;
    }
    // The redirects hand on the raw Number, because none of this minion's reductions have run yet.
    if (GetStatesNumber(45) >= 0) {
        if (IsTrue && fight) {
            fight->HurtEffects(4, Number, IsAttack, IsMagic);
        }
        return 0;
    }
    // A minion 310 on the field takes the hits of the others. The test against self keeps a hit on
    // 310 itself here, where it would otherwise be passed to the same slot again.
    const int guard = fight ? fight->IsOnField(true, 310) : -1;
    if (guard >= 0 && guard != self) {
        if (IsTrue) {
            fight->HurtEffects(guard, Number, IsAttack, IsMagic);
        }
        return 0;
    }
    // Compares the raw Number with health alone, so neither shield nor reductions count: at 5
    // health a hit of 6 goes to target 4 even if items would have brought it down to 3.
    if (Number >= m.NowHealth && FightQuery::HasPassive(14)) {
        if (IsTrue && fight) {
            fight->HurtEffects(4, Number, IsAttack, IsMagic);
        }
        return 0;
    }

    // From here h may drop below 0, as the floor comes only after PassHurt. A magic hit of 4 with
    // item 20 stands at -1, and a state 74 worth 3 then lifts it to 2.
    int h = std::max(Number, 0);
    if (FightQuery::HasPassive(1) && IsAttack && m.TheCard.JobType == TableEnums::JobType::fighter) {
        h -= FightQuery::HeroLevel();
    }
    if (FightQuery::HasItem(15) && IsAttack) {
        h -= 2;
    }
    if (FightQuery::HasItem(20) && IsMagic) {
        h -= 5;
    }
    if (FightQuery::HasItem(29) && IsMagic) {
        h -= 7;
    }
    if (FightQuery::HasItem(142)) {
        h -= FightQuery::OnLand() ? 1 : 3;
    }
    if (FightQuery::HasItem(162) && FightQuery::OnLand()) {
        // Counted before the pieces are cleared, so forecast and real hit agree: one brown piece
        // takes off 1, five take off 2.
        const int n = std::min(NormalPieces(Chess::Earth_Brown), 2);
        if (IsTrue) {
            OnBoard([n](GameManager& b) { b.ClearColorChess(n, Chess::Earth_Brown); });
        }
        h -= n;
    }
    // Items 167 and 168 react to a real hit without changing h, even when h is already 0 or less.
    if (IsTrue && FightQuery::HasItem(167)) {
        const int n = NormalPieces(Chess::Wind_Gary) >= 12 ? 3 : 2;
        OnBoard([n](GameManager& b) { b.ChessAdd(n, Chess::Wind_Gary); });
    }
    if (IsTrue && FightQuery::HasItem(168)) {
        for (int slot : FightQuery::OccupiedMinionSlots()) {
            FightQuery::MinionBehaviour(slot)->ManaAdd(ColourType::Fire, 2);
        }
        if (HeroEvents* hero = FightQuery::HeroBehaviour()) {
            hero->ManaAdd(ColourType::Fire, 2);
        }
    }
    if (FightQuery::HasItem(170)) {
        if (IsTrue) {
            OnBoard([](GameManager& b) {
                b.ClearColorChess(2, Chess::Light_Yellow);
                b.ClearColorChess(2, Chess::Dark_Purple);
            });
        }
        h -= 3;
    }
    // The random number is drawn last among the item checks, so a forecast uses up none.
    if (IsTrue && FightQuery::HasItem(196) && hx::Random::value() < 0.3f && fight && fight->DeckC) {
        fight->DeckC->DrawACard();
    }
    // Each shielded bearer of 25 counts, the struck minion included, and their reductions add up.
    for (int slot = 0; slot < 4; ++slot) {
        const ::MinionC* ally = FightQuery::Minion(slot);
        if (!ally || ally->NowShield <= 0) {
            continue;
        }
        if (ally->TheCard.Number == 25) {
            h -= ally->TheCard.Level + 2;
        } else if (ally->TheCard.Fix == 25) {
            // A card that has 25 through Fix goes by rarity instead of Level: rarity 3 against 1
            // in the row of card 25 takes off 4.
            const ::CardDateBase::Card* row = g ? g->CardRow(25) : nullptr;
            h -= ally->TheCard.Rare - (row ? row->Rare : 0) + 2;
        }
    }
    const int scholar = fight ? fight->IsOnField(true, 306) : -1;
    if (scholar >= 0 && m.TheCard.countryType == ::CardDateBase::CountryType::GaoTa && g) {
        const auto& c = FightQuery::Minion(scholar)->TheCard;
        h -= g->GetLevel(c.Number, c.Rare, c.Fix) + 2;
    }

    // The shields that take one whole hit. A forecast never spends them.
    if (IsTrue) {
        // A hit already reduced to 0 leaves both blocks unspent, and a hit that is both attack and
        // magic spends only state 6. The early return also skips HurtAfter.
        const int block6 = GetStatesNumber(6);
        const int block7 = GetStatesNumber(7);
        if (block6 >= 0 && IsAttack && h >= 1) {
            CloseStates(block6);
            m.RefreshStats();
            return 0;
        }
        if (block7 >= 0 && IsMagic && h >= 1) {
            CloseStates(block7);
            m.RefreshStats();
            return 0;
        }
    }

    if (const int s = GetStatesNumber(10); s >= 0 && IsTrue) {
        const int n = At(m.states[static_cast<std::size_t>(s)].Date, 0);
        OnBoard([n](GameManager& b) { b.ChessAdd(n, Chess::Dark_Purple); });
    }
    if (const int s = GetStatesNumber(11); s >= 0 && IsTrue) {
        const int n = At(m.states[static_cast<std::size_t>(s)].Date, 0);
        OnBoard([n](GameManager& b) { b.DeleUnColorChess(n, Chess::Dark_Purple); });
    }
    if (const int s = GetStatesNumber(62); s >= 0 && IsAttack) {
        h += At(m.states[static_cast<std::size_t>(s)].Date, 0);
    }
    if (const int s = GetStatesNumber(74); s >= 0) {
        h += At(m.states[static_cast<std::size_t>(s)].Date, 0);
    }

    h = PassHurt(h, IsAttack, IsTrue);
    h = std::max(h, 0);
    // HurtAfter is started even for 0 damage, and it runs as its own task, so the caller gets h
    // without awaiting it.
    if (IsTrue) {
        nowCor = startTask(HurtAfter(h, IsAttack, IsMagic));
    }
    return h;
}

// Takes and may return a negative h; the caller applies the floor. It relies on the caller having
// checked MinionC.
int MinionSkill::PassHurt(int h, bool IsAttack, bool IsTrue) {
    ::MinionC& m = *MinionC;
    GameFightC* fight = FightQuery::Fight();
    const int L = GetCardLevel();
    switch (GetPassNumber()) {
    case 4:
    case 10:
        if (IsAttack) {
            h -= m.TheCard.Level + 2;
        }
        break;
    case 11:
        if (IsTrue) {
            OnBoard([L](GameManager& b) { b.ChessAdd(L + 2, Chess::Attack_Sword); });
        }
        break;
    case 39:
        if (IsTrue) {
            OnBoard([L](GameManager& b) { b.ChessAdd(L + 2, Chess::Dark_Purple); });
        }
        break;
    case 46:
        // Caps the hit at 10: 17 becomes 10, while a hit of exactly 10 passes unchanged and costs
        // no state or pieces.
        if (h > 10 && m.NowAttack >= 2) {
            if (IsTrue) {
                m.AddStates(12, 1, false, {});
                OnBoard([L](GameManager& b) { b.DeleUnColorChess(L + 5, Chess::Dark_Purple); });
            }
            h = 10;
        }
        break;
    case 154:
        if (IsTrue && IsAttack) {
            OnBoard([L](GameManager& b) {
                b.ChessAdd(L + 2, Chess::Water_Blue);
                b.ChessAdd(L + 2, Chess::Attack_Sword);
            });
        } else if (IsTrue) {
            m.AddStates(23, 1, false, {L + 1});
        }
        break;
    case 184:
        // This sees the shield as it stood before HurtAfter is started for this hit.
        if (IsTrue && m.NowShield > 0) {
            OnBoard([L](GameManager& b) { b.ChessAdd(L + 4, Chess::Attack_Sword); });
        }
        break;
    case 255:
        if (IsTrue && m.NowShield >= 1) {
            OnBoard([L](GameManager& b) { b.ChessAdd(L + 4, Chess::Earth_Brown); });
            FightQuery::CardEffect(255, entity()->transform().position(), 2.0f);
            // A negative target means there is no enemy to strike; the pieces have been added by
            // then all the same.
            const int target = FightQuery::RandomOccupiedEnemy();
            if (target >= 0 && fight) {
                fight->DamageEffects(target, m.NowAttack, true, false);
            }
        }
        break;
    case 267: {
        // There is no upper limit: 7 red pieces turn a hit of 9 into 2, and 12 would give -3,
        // which the caller raises to 0.
        const int n = NormalPieces(Chess::Fire_Red);
        h -= n;
        if (IsTrue) {
            OnBoard([n](GameManager& b) { b.DeletaColorChess(n, Chess::Fire_Red); });
        }
        break;
    }
    case 310:
        h -= 10;
        break;
    case 346:
        if (IsTrue && m.TheCard.countryType == ::CardDateBase::CountryType::ShengJiao) {
            for (int slot : FightQuery::OccupiedMinionSlots()) {
                FightQuery::Minion(slot)->AddStates(69, 1, false, {});
            }
        }
        break;
    default:
        break;
    }
    return h;
}

// The forecast of the coming enemy turn for each minion slot: the scene's side of ForecastRules (the
// snapshot of the slots and the board, the verdict with the minion's own damage rule, the tip).

#include "engine/platform/Random.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ForecastRules.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"

#include <algorithm>

namespace {

using Chess = TableEnums::ChessColourType;
using ChessType = ::GameManager::ChessType;

// A null minion gives a default view, so a slot without a minion still has an entry. The colours
// are looked up only when Globle exists and the card number is not 0; otherwise they too keep
// their default.
ForecastRules::MinionView MinionSnapshot(const MinionC* m, const Globle* g) {
    ForecastRules::MinionView v;
    if (!m) {
        return v;
    }
    v.Number = m->TheCard.Number;
    v.NowHealth = m->NowHealth;
    v.MaxHealth = m->MaxHealth;
    v.NowShield = m->NowShield;
    v.NowAttack = m->NowAttack;
    v.Power = m->TheCard.Power;
    v.states = m->states;
    if (g && v.Number != 0) {
        v.colours = g->GetColourTypes(v.Number);
    }
    return v;
}

// A null handle gives a default view. Otherwise the fields are plain readings of the enemy's
// current state, except for the target and the due countdowns, which are worked out by asking the
// enemy itself.
ForecastRules::EnemyView EnemySnapshot(const EnemyC* e) {
    ForecastRules::EnemyView v;
    if (!e) {
        return v;
    }
    v.Number = e->TheCard.Number;
    v.ColdNumber = e->ColdNumber;
    v.NowAction = e->NowAction;
    v.A = e->NowAttack;
    v.M = e->NowMagic;
    v.L = e->TheCard.Level;
    v.NowHealth = e->NowHealth;
    v.NowShield = e->NowShield;
    v.nation = e->TheCard.nationType;
    v.country = e->TheCard.countryType;
    v.states = e->states;
    // The minion slots are 0..3, so 4 names none of them. It is used for an enemy object that is
    // not occupied, which is therefore never asked to choose a target.
    v.target = e->Occupied() ? e->ChoiceAttackTarget() : 4;
    // Only the countdown entries whose mark is due are copied. IsMarkHappen takes the index in
    // CountDownList, so the list must not be reordered between the test and the copy.
    for (std::size_t i = 0; i < e->CountDownList.size(); ++i) {
        if (e->IsMarkHappen(static_cast<int>(i))) {
            v.dueCountDowns.push_back(e->CountDownList[i]);
        }
    }
    return v;
}

// The Fire pieces of any colourable kind in the band of three columns centred on the first column
// whose band lies most on the board (columns 0..2 on a board three columns wide or more).
int FireBand(const ::GameManager& board) {
    // On five columns, centre 0 covers 2 cells and centre 1 covers 3. Centre 2 also covers 3 but
    // does not beat it, so the band is columns 0..2. On two columns both centres cover 2, the
    // first one stays, and columns 0..1 are counted. With no columns the counting loop does not
    // run.
    int centre = 0;
    int bestCells = -1;
    for (int c = 0; c < board.xCol; ++c) {
        const int cells = std::min(board.xCol - 1, c + 1) - std::max(0, c - 1) + 1;
        if (cells > bestCells) {
            bestCells = cells;
            centre = c;
        }
    }
    int n = 0;
    for (int x = std::max(0, centre - 1); x <= std::min(board.xCol - 1, centre + 1); ++x) {
        for (int y = 0; y < board.yRow; ++y) {
            const ChessC* p = board.At(x, y);
            if (p && p->CanColour() && p->colourC->ThisColour() == Chess::Fire_Red) {
                ++n;
            }
        }
    }
    return n;
}

ForecastRules::BoardView BoardSnapshot(const ::GameManager* board) {
    ForecastRules::BoardView v;
    if (!board) {
        return v;
    }
    // The index into normal is the numeric value of the colour, so the array order must follow
    // ChessColourType.
    for (std::size_t c = 0; c < v.normal.size(); ++c) {
        v.normal[c] = board->GetChessNumber(ChessType::Normal, static_cast<Chess>(c));
    }
    v.normalSword = board->GetChessNumber(ChessType::Normal, Chess::Attack_Sword);
    v.frozen = board->GetChessNumber(ChessType::NoMove, Chess::Choose);
    v.fireBand = FireBand(*board);
    return v;
}

// Four minion slots and four enemy slots are read at the moment of the call. The result is a copy
// that does not follow later changes, so each forecast method below takes a new one.
ForecastRules::Field Snapshot(const GameFightC& fight) {
    const Globle* g = Globle::Ins();
    ForecastRules::Field f;
    for (std::size_t i = 0; i < 4; ++i) {
        f.minions[i] = MinionSnapshot(fight.Minions[i].get(), g);
        f.enemies[i] = EnemySnapshot(fight.Enemys[i].get());
    }
    f.board = BoardSnapshot(fight.GameManager.get());
    return f;
}

} // namespace

// All four hurt lists are replaced, not extended. Whatever IntoAllNoSureDate added before is gone
// after this call.
void GameFightC::IntoSureHurtNumber() {
    // The one random slot of enemy 174's spell comes from the game's generator, as the spell itself
    // draws it.
    const ForecastRules::Hits h =
        ForecastRules::Build(Snapshot(*this), [] { return hx::Random::range(0, 4); });
    SureAttackHurtNumber = h.SureAttack;
    SureMagicHurtNumber = h.SureMagic;
    NoSureAttackHurtNumber = h.NoSureAttack;
    NoSureMagicHurtNumber = h.NoSureMagic;
}

// The four lists are copied into one Hits, the extra number is added there, and only the two
// uncertain lists are written back. The sure lists stay as IntoSureHurtNumber left them.
void GameFightC::IntoAllNoSureDate(int number, bool IsAttack, bool IsIgnore14, bool IsIgnore15) {
    ForecastRules::Hits h{SureAttackHurtNumber, SureMagicHurtNumber, NoSureAttackHurtNumber,
                          NoSureMagicHurtNumber};
    ForecastRules::AddNoSure(h, Snapshot(*this), number, IsAttack, IsIgnore14, IsIgnore15);
    NoSureAttackHurtNumber = std::move(h.NoSureAttack);
    NoSureMagicHurtNumber = std::move(h.NoSureMagic);
}

std::array<int, 2>& GameFightC::GetMinionHS(std::array<int, 2>& OldMinionHS, int hurt) const {
    return ForecastRules::ApplyHit(OldMinionHS, hurt);
}

// Returns the verdict for one slot, or 0 when the slot is outside 0..3 or has no minion or no
// skill. The hurt lists are rebuilt before these checks, so the call changes them even when it
// returns 0.
int GameFightC::IsWillDie(int MinionNumber) {
    IntoSureHurtNumber();
    if (MinionNumber < 0 || MinionNumber > 3) {
        return 0;
    }
    MinionC* m = Minions[static_cast<std::size_t>(MinionNumber)].get();
    MinionSkill* skill = m ? m->MinionSkill.get() : nullptr;
    if (!skill) {
        return 0;
    }
    const ::GameManager* board = GameManager.get();
    // A missing board counts as no green and no black pieces, so the verdict can still be reached
    // without one.
    const int poison = board ? board->GetChessNumber(ChessType::Normal, Chess::Poison_Green) : 0;
    const int black = board ? board->GetChessNumber(ChessType::Normal, Chess::Hurt_Black) : 0;
    const ForecastRules::Hits h{SureAttackHurtNumber, SureMagicHurtNumber, NoSureAttackHurtNumber,
                                NoSureMagicHurtNumber};
    // The minion's damage rule in its forecast mode: the number a hit would deal, nothing else.
    const int verdict = ForecastRules::Verdict(h, MinionNumber, {m->NowHealth, m->NowShield},
                                               skill->GetStatesNumber(6) >= 0, skill->GetStatesNumber(7) >= 0,
                                               poison, black, [skill](int n, bool IsAttack, bool IsMagic) {
                                                   return skill->HurtNumber(n, IsAttack, IsMagic, false);
                                               });
    if (verdict != 0) {
        if (Globle* g = Globle::Ins()) {
            g->OpenBigTips(4);
        }
    }
    return verdict;
}

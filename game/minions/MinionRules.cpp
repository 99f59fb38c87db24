/*
 * Works out the attack, magic and health that a minion slot gains or loses on top of its card, and
 * answers which mana and combo colours fit a card. Gather reads the live fight once and copies
 * what it finds into an AuraInputs; Aura then works from that copy alone. Buff makes the same kind
 * of sum from a list of states. Both return signed sums without a floor, so a part can be
 * negative, and MinionSkill writes them into the slot's aura and buff fields.
 */
#include "game/minions/MinionRules.h"

#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/FightQuery.h"
#include "game/minions/MinionC.h"

#include <algorithm>

namespace MinionRules {

namespace {

using Nation = ::CardDateBase::NationType;
using Job = TableEnums::JobType;
using Colour = ::CardDateBase::ColourType;

bool Has(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

// An index past the end of a state's data reads as 0, so a rule can ask for the third value of a
// state that carries one.
int At(const std::vector<int>& date, std::size_t i) {
    return i < date.size() ? date[i] : 0;
}

} // namespace

// Without a run or a fight the matching inputs keep their defaults, and Aura still gives a valid
// result.
AuraInputs AuraInputs::Gather(const MinionC& slot) {
    AuraInputs in;
    in.card = slot.TheCard;
    in.NowHealth = slot.NowHealth;
    in.MaxHealth = slot.MaxHealth;
    in.NowMagic = slot.NowMagic;
    if (const Globle* g = FightQuery::Run()) {
        in.runStatus15 = g->GetStatesNumber(15) >= 0;
        const std::array<int, 3> deck = g->IsInDeck(6);
        in.deck6 = deck[0] == 1;
        in.deck6Level = deck[1];
        in.passives = g->NowHero.Passives;
        in.items = g->EquipItems;
        in.heroLevel = g->NowHero.Level;
        in.heroCountry = g->NowHero.CountryType;
        in.field = g->NowField;
    }
    for (int i = 0; i < 4; ++i) {
        if (const EnemyC* e = FightQuery::Enemy(i)) {
            // A negative position means the state is absent. It must be tested before the cast,
            // which would turn -1 into a huge index.
            const int pos = e->GetStatesNumber(91);
            if (pos >= 0) {
                in.enemyState91.push_back(At(e->states[static_cast<std::size_t>(pos)].Date, 0));
            }
        }
    }
    if (const GameFightC* fight = FightQuery::Fight()) {
        in.enemy108 = fight->IsOnField(false, 108) >= 0;
    }
    return in;
}

Stats Aura(const AuraInputs& in) {
    const auto& c = in.card;
    // Attack and magic start equal and share the enemy penalties. With runStatus15 set and state
    // 91 values of 2 and 3, both stand at 1 - 2 - 3 = -4, and enemy 108 takes them to -9.
    int A = in.runStatus15 ? 1 : 0;
    int M = A;
    for (int d : in.enemyState91) {
        A -= d;
        M -= d;
    }
    if (in.enemy108) {
        A -= 5;
        M -= 5;
    }
    if (in.deck6) {
        A += in.deck6Level + 1;
    }
    if (c.Number == 205 && in.NowHealth < in.MaxHealth) {
        A += in.NowMagic;
    }
    if (Has(in.passives, 8)) {
        A += in.heroLevel;
    }
    if (Has(in.passives, 20) && in.field == GridDateBase::GridType::City) {
        A += in.heroLevel;
    }
    // Level 1 gives nothing here; a level 4 hero gives a minion of the same country 3 attack and 3
    // magic.
    if (Has(in.passives, 23) && c.countryType == in.heroCountry && in.heroLevel - 1 > 0) {
        A += in.heroLevel - 1;
        M += in.heroLevel - 1;
    }
    if (Has(in.passives, 38) && c.JobType == Job::Wizard) {
        M += in.heroLevel - 1;
    }
    int H = 0;
    const bool undead = c.nationType == Nation::Undead;
    if (Has(in.items, 31) && !undead) {
        A += 2;
        M += 2;
        // This assigns where the next two rules add, so it has to stay ahead of them. A minion
        // that is not undead, with items 31 and 55, ends at 9 - 20 = -11 health.
        H = 9;
    }
    if (Has(in.items, 53) && undead) {
        H += 15;
    }
    if (Has(in.items, 55) && !undead) {
        H -= 20;
    }
    const bool occupied = c.Number != 0;
    if (Has(in.items, 119) && occupied && c.JobType == Job::Pastor) {
        M += 1;
    }
    if (Has(in.items, 143) && occupied && c.JobType == Job::Wizard) {
        M += 1;
    }
    return {A, M, H};
}

// Each state adds its own share, so two of the same type count twice. Type 23 with Rank 3 and Date
// {2} gives 6 attack; type 34 with Date {1, 4} then takes 1 attack and 4 magic, leaving 5 and -4.
Stats Buff(const std::vector<StatesDate::State>& states) {
    Stats s;
    for (const StatesDate::State& st : states) {
        const int r = st.Rank;
        const int d0 = At(st.Date, 0), d1 = At(st.Date, 1), d2 = At(st.Date, 2);
        switch (st.type) {
        case 3:
        case 5:
        case 20:
        case 24:
        case 36:
        case 46:
        case 52:
        case 63:
        case 73:
        case 77:
            s.Attack += d0;
            break;
        case 12:
            s.Attack -= 2 * r;
            break;
        case 23:
        case 32:
        case 50:
            s.Attack += r * d0;
            break;
        case 26:
            s.Attack -= d0;
            break;
        case 34:
            s.Attack -= d0;
            s.Magic -= d1;
            break;
        case 41:
            s.Magic -= r;
            break;
        case 44:
            s.Attack += r * d0;
            s.Magic += r * d0;
            break;
        // The order of the data differs here: the first value goes to health, the second to
        // attack, the third to magic.
        case 51:
            s.Attack -= d1;
            s.Magic -= d2;
            s.Health -= d0;
            break;
        case 53:
        case 58:
        case 65:
            s.Magic += d0;
            break;
        case 60:
            s.Attack += 1;
            break;
        case 64:
        case 66:
        case 68:
        case 70:
            s.Attack += d0;
            s.Magic += d0;
            break;
        case 69:
            s.Attack += r;
            break;
        case 71:
        case 75:
            s.Attack -= d0;
            s.Magic -= d0;
            break;
        case 72:
            s.Magic -= d0;
            break;
        default:
            break;
        }
    }
    return s;
}

bool TakesMana(const ::CardDateBase::Card& card, Colour colour) {
    return colour == Colour::All || colour == card.colour01 || colour == card.colour02 ||
           colour == card.colour03 || card.colour01 == Colour::All;
}

Colour NextComboColour(const ::CardDateBase::Card& card, int MaxCombo, int NowCombo) {
    // Without this test a card with no combo would have a difference of 0 and be given Combo01.
    if (MaxCombo < 1) {
        return Colour::Empty;
    }
    switch (MaxCombo - NowCombo) {
    case 0:
        return card.Combo01;
    case 1:
        return card.Combo02;
    case 2:
        return card.Combo03;
    default:
        return Colour::Empty;
    }
}

} // namespace MinionRules

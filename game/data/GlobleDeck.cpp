// Globle: the run's deck (AllDeck). One card is changed by copying it out and writing it back at its
// position, so the deck order never changes.

#include "engine/core/Entity.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/FoodDamageC.h"
#include "game/minions/MinionC.h"
#include "game/tower/PataC.h"

#include <algorithm>

using Card = ::CardDateBase::Card;
using Nation = ::CardDateBase::NationType;
using Colour = TableEnums::ColourType;
using ChessColour = TableEnums::ChessColourType;

bool Globle::HasPassive(int passive) const {
    return std::find(NowHero.Passives.begin(), NowHero.Passives.end(), passive) != NowHero.Passives.end();
}

// Takes a number and advances the counter in one step, so call it once per card and before the
// card is added: the empty-deck test must see the deck as it was. With LastOnlyNumber 7 the next
// copy gets 8, even if copy 7 has left the deck; only an empty deck restarts at 1.
int Globle::NextOnlyNumber() {
    const int next = AllDeck.empty() ? 1 : LastOnlyNumber + 1;
    LastOnlyNumber = next;
    return next;
}

// Adds a fresh copy of the table row and returns its copy number, or -1 with the deck and counters
// unchanged when there is no such card.
int Globle::GetCard(int CardNumber) {
    if (CardNumber == 0) {
        return -1;
    }
    const Card* row = CardRow(CardNumber);
    if (!row) {
        return -1;
    }
    Card card = *row;
    // Rarities 0 to 3 are counted in slots 2 to 5, so a rarity 3 card raises slot 5. The range
    // test keeps other rarities out of the neighbouring counters.
    if (ActNumber == 0 && card.Rare >= 0 && card.Rare <= 3) {
        PataCountDate[static_cast<std::size_t>(2 + card.Rare)] += 1;
    }
    const int only = NextOnlyNumber();
    // A level 4 hero with this passive gives the new card 3 extra magic, a level 1 hero none.
    if (HasPassive(32)) {
        card.Magic += NowHero.Level - 1;
    }
    card.OnlyNumber = only;
    card.NowHealth = card.Health;
    AllDeck.push_back(card);
    TopRefresh();
    // Item 0 marks the made-up entry returned when no scroll for that job is held, so progress
    // counts only for a stored one. The two tests are independent: an Undead Wizard card advances
    // both scrolls.
    if (card.nationType == Nation::Undead && ScrollNumberGet(28)[0] != 0) {
        ScrollNumberAdd(28, 1);
    }
    if (card.JobType == TableEnums::JobType::Wizard && ScrollNumberGet(29)[0] != 0) {
        ScrollNumberAdd(29, 1);
    }
    AddAllCardDate(CardNumber, true);
    return only;
}

// Adds a card whose stats are already prepared, such as one from PataCardBuff, and keeps those
// stats. The table row only proves that the number exists and supplies the rarity to count, so a
// card raised above its row's rarity is still counted under the row's.
int Globle::GetCardBuff(Card card) {
    if (card.Number == 0) {
        return -1;
    }
    const Card* row = CardRow(card.Number);
    if (!row) {
        return -1;
    }
    if (ActNumber == 0 && row->Rare >= 0 && row->Rare <= 3) {
        PataCountDate[static_cast<std::size_t>(2 + row->Rare)] += 1;
    }
    const int only = NextOnlyNumber();
    if (HasPassive(32)) {
        card.Magic += NowHero.Level - 1;
    }
    card.OnlyNumber = only;
    card.NowHealth = card.Health;
    const int number = card.Number;
    AllDeck.push_back(std::move(card));
    TopRefresh();
    AddAllCardDate(number, true);
    return only;
}

// Only builds the card; GetCardBuff puts it in the deck. The rolls are random, so two calls with
// the same arguments can differ.
Card Globle::PataCardBuff(int CardNumber, int buffLevel) const {
    const Card* row = CardRow(CardNumber);
    if (!row) {
        return Card{};
    }
    Card card = *row;
    // Cumulative bounds for one draw, not separate chances: with these defaults 299 gives attack,
    // 300 to 549 magic, 550 to 849 health and anything higher shield. They must stay in rising
    // order.
    int attackBelow = 300, magicBelow = 550, healthBelow = 850;
    switch (card.JobType) {
    case TableEnums::JobType::fighter:
        attackBelow = 350, magicBelow = 400, healthBelow = 680;
        break;
    case TableEnums::JobType::Wizard:
        attackBelow = 50, magicBelow = 430, healthBelow = 715;
        break;
    case TableEnums::JobType::Pastor:
        attackBelow = 100, magicBelow = 420, healthBelow = 700;
        break;
    case TableEnums::JobType::Archers:
        attackBelow = 390, magicBelow = 460, healthBelow = 770;
        break;
    default:
        break;
    }
    for (int i = 0; i < buffLevel; ++i) {
        const int r = hx::Random::range(0, 1000);
        if (r < attackBelow) {
            card.Attack += 1;
        } else if (r < magicBelow) {
            card.Magic += 1;
        } else if (r < healthBelow) {
            card.Health += 5;
        } else {
            card.Shield += 4;
        }
    }
    // Shop bonuses are added once per card whatever buffLevel is, even 0: option 8 at 2 gives 16
    // health.
    if (PataShopOption[8] > 0) {
        card.Health += 8 * PataShopOption[8];
    }
    if (PataShopOption[9] > 0) {
        card.Shield += 5 * PataShopOption[9];
    }
    if (PataShopOption[10] >= 0) {
        card.Attack += PataShopOption[10];
    }
    if (PataShopOption[11] >= 0) {
        card.Magic += PataShopOption[11];
    }
    // Set after the last health bonus, so the card starts at full health.
    card.NowHealth = card.Health;
    return card;
}

void Globle::CardUpdate(int cardonlynumber) {
    const int pos = GetOneCardPos(cardonlynumber);
    if (pos < 0) {
        return;
    }
    Card card = AllDeck[static_cast<std::size_t>(pos)];
    if (card.Rare > 2) {
        return; // rarity 3 is the top
    }
    if (!CardDateBase) {
        hx::Log::error("Globle::CardUpdate: no card table");
        return;
    }
    const auto& updates = CardDateBase->Updates;
    auto entry = std::find_if(updates.begin(), updates.end(),
                              [&](const ::CardDateBase::UpdateSt& u) { return u.JobType == card.JobType; });
    // Level is the index of the next upgrade row, and all four columns must exist before any is
    // read. A failed check leaves the card untouched.
    if (entry == updates.end() || card.Level < 0 ||
        static_cast<std::size_t>(card.Level) >= entry->update.size() ||
        entry->update[static_cast<std::size_t>(card.Level)].Array.size() < 4) {
        hx::Log::error("Globle::CardUpdate: no upgrade row for card %d (job %d, level %d)", card.Number,
                       static_cast<int>(card.JobType), card.Level);
        return;
    }
    const CustomArrays& row = entry->update[static_cast<std::size_t>(card.Level)];
    card.Attack += row[0];
    card.Magic += row[1];
    card.Health += row[2];
    // Current health rises with the maximum, so damage taken stays the same: 4 of 20 with a gain
    // of 10 becomes 14 of 30.
    card.NowHealth += row[2];
    card.Shield += row[3];
    card.Level += 1;
    // Rarity rises in step with level; GetLevel and IsInDeck rely on this when they work out a
    // level from rarity.
    card.Rare += 1;
    AllDeck[static_cast<std::size_t>(pos)] = std::move(card);
}

// AllNoUndead wins over Type, which is then ignored. Without it, Nation::No selects the whole
// deck.
bool Globle::DeckCardChosen(const Card& card, Nation Type, bool AllNoUndead) const {
    if (AllNoUndead) {
        return card.nationType != Nation::Undead;
    }
    if (Type != Nation::No) {
        return card.nationType == Type;
    }
    return true;
}

void Globle::AllDeckHealth(int number, Nation Type, bool AllNoUndead) {
    if (ActNumber == 0 && number < 0) {
        if (PataC* tower = PataC::Ins(); tower && tower->FoodDamageC) {
            tower->FoodDamageC->entity()->setActive(true);
            tower->FoodDamageC->FoodDamage();
        }
    }
    for (Card& card : AllDeck) {
        if (DeckCardChosen(card, Type, AllNoUndead)) {
            // Clamped to 0 and the card's maximum. Cards at 0 are not skipped, so a positive
            // number brings them back up.
            card.NowHealth = std::max(0, std::min(card.Health, card.NowHealth + number));
        }
    }
}

void Globle::AllDeckAutoHealth(bool IsDamage) {
    if (IsDamage) {
        for (Card& card : AllDeck) {
            if (card.NowHealth > 0) {
                card.NowHealth = std::max(0, card.NowHealth - (card.Rare + 3));
            }
        }
        return;
    }
    for (Card& card : AllDeck) {
        if (card.NowHealth >= card.Health) {
            continue;
        }
        int amount = card.Rare + 3;
        // In the tower the shop option sets the base amount: a rarity 2 card regains 3 at option 3
        // but 5 from option 4 on. At option 0 the base is 0, yet passive 29 below can still heal.
        if (ActNumber == 0) {
            const int option = PataShopOption[0];
            amount = option >= 4 ? card.Rare + 3 : option == 3 ? 3 : option == 2 ? 2 : option == 1 ? 1 : 0;
        }
        if (HasPassive(29)) {
            amount += NowHero.Level - 1;
        }
        card.NowHealth = std::max(0, std::min(card.Health, card.NowHealth + amount));
    }
}

void Globle::AllDeckChangeStates(int statetype, int number, Nation Type, bool AllNoUndead) {
    for (Card& card : AllDeck) {
        if (!DeckCardChosen(card, Type, AllNoUndead)) {
            continue;
        }
        switch (statetype) {
        case 2:
            card.Shield += number;
            break;
        case 3:
            card.Attack += number;
            break;
        case 4:
            card.Magic += number;
            break;
        // Every other type means health, and moves maximum and current together.
        default:
            card.Health += number;
            card.NowHealth += number;
            break;
        }
    }
}

std::array<int, 3> Globle::IsInDeck(int CardNumber) const {
    std::array<int, 3> result = {0, 0, 0};
    for (const Card& card : AllDeck) {
        if (card.Number == CardNumber) {
            result[0] = 1;
            result[1] = std::max(result[1], card.Level);
            result[2] = std::max(result[2], card.Magic);
        } else if (card.Fix == CardNumber) {
            // A fused card counts at its rarity above the carried card's own.
            result[0] = 1;
            result[2] = std::max(result[2], card.Magic);
            if (const Card* carried = CardRow(CardNumber)) {
                // A fused card of rarity 3 carrying a card whose row has rarity 1 counts as level
                // 2.
                result[1] = std::max(result[1], card.Rare - carried->Rare);
            }
        }
    }
    // During a battle a minion's current magic can exceed its deck card's, so the higher one is
    // reported. The found flag and level still come from the deck alone.
    if (ActiveScene() == SceneNames::SampleScene && !AllDeck.empty()) {
        if (const GameFightC* fight = GameFightC::Ins(); fight && fight->IsOnField(true, CardNumber) >= 0) {
            for (const auto& slot : fight->Minions) {
                if (slot && (slot->TheCard.Number == CardNumber || slot->TheCard.Fix == CardNumber)) {
                    result[2] = std::max(result[2], slot->NowMagic);
                }
            }
        }
    }
    return result;
}

bool Globle::IsInAmyBase(int CardNumber) const {
    const BMapC* map = BMapC::Ins();
    if (!map) {
        return false;
    }
    // Every city counts: the list is reordered whenever a city is written back, so no position is special.
    for (const BMapC::CityDate& city : map->CityDates) {
        for (const Card& card : city.AmyBase) {
            if (card.Number == CardNumber || card.Fix == CardNumber) {
                return true;
            }
        }
    }
    return false;
}

std::vector<ChessColour> Globle::GetColourTypes(int CardNumber) const {
    std::vector<ChessColour> out;
    const Card* row = CardRow(CardNumber);
    if (!row) {
        return out;
    }
    const Colour colours[6] = {row->colour01, row->colour02, row->colour03,
                               row->Combo01,  row->Combo02,  row->Combo03};
    auto has = [&](Colour c) {
        return std::find(std::begin(colours), std::end(colours), c) != std::end(colours);
    };
    // All stands for the six elements and returns at once, so Attack_Sword is left out even if
    // another slot holds Attack.
    if (has(Colour::All)) {
        return {ChessColour::Dark_Purple,  ChessColour::Earth_Brown, ChessColour::Fire_Red,
                ChessColour::Light_Yellow, ChessColour::Water_Blue,  ChessColour::Wind_Gary};
    }
    // This table fixes the order of the result, whichever slots the colours sit in, and a colour
    // held twice is listed once.
    const std::pair<Colour, ChessColour> order[] = {
        {Colour::Dark, ChessColour::Dark_Purple},   {Colour::Earth, ChessColour::Earth_Brown},
        {Colour::Fire, ChessColour::Fire_Red},      {Colour::Light, ChessColour::Light_Yellow},
        {Colour::Water, ChessColour::Water_Blue},   {Colour::Wind, ChessColour::Wind_Gary},
        {Colour::Attack, ChessColour::Attack_Sword}};
    for (const auto& [card, board] : order) {
        if (has(card)) {
            out.push_back(board);
        }
    }
    return out;
}

// Returns deck positions, not copy numbers, so they go stale once a card is removed.
std::vector<int> Globle::HaveThisNation(Nation Type) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < AllDeck.size(); ++i) {
        if (AllDeck[i].nationType == Type) {
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

int Globle::GetOneCardPos(int onlynumber) const {
    for (std::size_t i = 0; i < AllDeck.size(); ++i) {
        if (AllDeck[i].OnlyNumber == onlynumber) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Level is the rarity gained over the table row, the carried card's row when Fix is set: rarity 3
// over a row of 1 gives 2. Without a row the rarity itself is returned.
int Globle::GetLevel(int CardNumber, int CardRare, int Fix) const {
    const Card* row = CardRow(Fix != 0 ? Fix : CardNumber);
    return row ? CardRare - row->Rare : CardRare;
}

/*
 * Copies the same eleven fields in both directions, so a field added to reduce() must also be put
 * back in rebuild(), or the loaded card silently shows the table's value.
 */
#include "game/data/CardMapping.h"

#include "engine/platform/Log.h"

#include <cstddef>

Globle::CardForSaveNew CardMapping::reduce(const CardDateBase::Card& card) {
    Globle::CardForSaveNew saved;
    saved.Number = card.Number;
    saved.Level = card.Level;
    saved.OnlyNumber = card.OnlyNumber;
    saved.Health = card.Health;
    saved.NowHealth = card.NowHealth;
    saved.Attack = card.Attack;
    saved.Shield = card.Shield;
    saved.Magic = card.Magic;
    saved.Rare = card.Rare;
    saved.Fix = card.Fix;
    saved.Dates = card.Dates;
    return saved;
}

CardDateBase::Card CardMapping::rebuild(const Globle::CardForSaveNew& saved, const CardDateBase* table) {
    CardDateBase::Card card;
    // The saved number is used as a position in CardDate, not matched against each row's own
    // Number: a table of 3 cards accepts 0 to 2.
    if (table && saved.Number >= 0 && static_cast<std::size_t>(saved.Number) < table->CardDate.size()) {
        card = table->CardDate[static_cast<std::size_t>(saved.Number)];
    } else {
        hx::Log::warning("saved card %d (copy %d) is not in the card table; kept with its saved fields only",
                         saved.Number, saved.OnlyNumber);
    }
    // The saved fields go on after the table row is copied, since that copy overwrites the whole
    // card. A card saved with Health 18 whose row says 15 comes back with 18.
    card.Number = saved.Number;
    card.Level = saved.Level;
    card.OnlyNumber = saved.OnlyNumber;
    card.Health = saved.Health;
    card.NowHealth = saved.NowHealth;
    card.Attack = saved.Attack;
    card.Shield = saved.Shield;
    card.Magic = saved.Magic;
    card.Rare = saved.Rare;
    card.Fix = saved.Fix;
    card.Dates = saved.Dates;
    return card;
}

/*
 * Turns a card into the archive reference of its portrait, trying its own picture, then its
 * number, then its job.
 */
#include "game/views/CardPortrait.h"

#include "engine/core/Fields.h"
#include "game/data/TableSet.h"

#include <cstdio>

namespace CardPortrait {

std::string NumberedObject(int number) {
    char name[40];
    // Pads to three digits without cutting longer numbers: 16 gives card_016.png, 1234 gives
    // card_1234.png.
    std::snprintf(name, sizeof name, "portrait/card_%03d.png", number);
    return name;
}

bool IsShownRow(const CardDateBase::Card& row) {
    return row.Number > 0 && !row.Name.empty() && row.Name != kPlaceholderName;
}

std::string Of(const CardDateBase::Card& card) {
    if (!card.Tu.empty()) {
        return card.Tu.text();
    }
    if (IsShownRow(card)) {
        return std::string(kArchive) + ":" + NumberedObject(card.Number);
    }
    // A job value without a name falls back to "fighter".
    return std::string(kArchive) + ":portrait/placeholder_" +
           std::string(hx::enumName(card.JobType).value_or("fighter")) + ".png";
}

} // namespace CardPortrait

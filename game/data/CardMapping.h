#pragma once

// A deck card to its reduced save form and back. The save keeps only what a card copy changes during a
// run (number, level, copy number, stats, rarity, carried passive, text records); everything else - name,
// pictures, skill, colours, country, nation - is taken from the card table again when it is loaded, so a
// content update reaches cards already saved.

#include "game/data/CardDateBase.h"
#include "game/data/Globle.h"

class CardMapping {
public:
    static Globle::CardForSaveNew reduce(const CardDateBase::Card& card);

    // The table card of the saved number with the saved fields put over it. A number the table does not
    // hold (or no table) is logged and gives an empty card carrying the saved fields, so nothing of the
    // save is lost when it is written again.
    static CardDateBase::Card rebuild(const Globle::CardForSaveNew& saved, const CardDateBase* table);
};

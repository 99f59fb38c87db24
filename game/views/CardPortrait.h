#pragma once

// Which picture a card face shows in its portrait window. A card row's own `Tu` wins; every other
// card row has the portrait the pack draws for its number (`AB/cardtu.tu:portrait/card_NNN.png`,
// content/archives.json; the packer fails when a card row has neither). Only the unused
// placeholder rows ("未定") and copies without a row fall back to the picture of their job.

#include "game/data/CardDateBase.h"

#include <string>

namespace CardPortrait {

inline constexpr const char* kArchive = "AB/cardtu.tu";

// "portrait/card_016.png": the object a card number's portrait is packed as.
std::string NumberedObject(int number);
// The reference the face shows for a row (or a copy of one).
std::string Of(const CardDateBase::Card& card);
// Whether a table row is a card the game may show (named, not a placeholder).
bool IsShownRow(const CardDateBase::Card& row);

} // namespace CardPortrait

#pragma once

// The tutorial's page rules, apart from any scene: which row of the page table a page is, whether a key
// steps on from it, and which objects the built-in pages of a type lift.

#include "game/data/heroDateBase.h"

#include <array>
#include <optional>
#include <vector>

namespace TeachRules {

using Row = heroDateBase::TeachDate;

// The template name that makes a page a full-screen cover instead of a text box.
inline constexpr const char* kCoverName = "TeachGoAllCover";

// Row index of page (type, page): the first row with both numbers, or 0 when the table has none.
int FindRow(const std::vector<Row>& rows, int type, int page);

// A page is a full-screen cover when its template's object is named kCoverName (any archive, any
// extension).
bool IsCover(const Row& row);

// A key steps on from reading pages (number not 0) and from the very first page (0, 0); an action page
// waits for the game.
bool StepsOnByKey(const Row& row);

// What a built-in page does with the overlay object once its targets are lifted.
enum class Overlay { Unchanged, Shown, Hidden };
Overlay OverlayAfterLift(int type);

// The map cell whose selection marker a built-in page of this type lifts (8: cell 58, 9: cell 64).
std::optional<int> MapCellOf(int type);

// The board pieces [column, row] a built-in page of this type lifts (14, 15, 16), in lifting order.
std::vector<std::array<int, 2>> BoardPiecesOf(int type);

// The minion slot a built-in page of this type raises above the battle's dimming layer (17: 0, 18: 1).
std::optional<int> RaisedSlotOf(int type);

// The minion slot a key on this page lowers again (page (18, 0): slot 0, (19, 0): slot 1).
std::optional<int> LoweredSlotOn(int type, int page);

// Every page (type, number) the game itself asks for somewhere: the table must hold each of them.
const std::vector<std::array<int, 2>>& PagesTheGameOpens();

} // namespace TeachRules

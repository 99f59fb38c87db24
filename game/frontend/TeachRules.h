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

// The minion slot whose skill a built-in page of this type teaches, shown clear of the page's dim and
// made ready (17: 0, 18: 1).
std::optional<int> SkillSlotOf(int type);

// Every page (type, number) the game itself asks for somewhere: the table must hold each of them.
const std::vector<std::array<int, 2>>& PagesTheGameOpens();

// The card a placing page asks for (10..13: the four slots in turn, 19: the replacement), or none.
std::optional<int> CardOfPage(int type);

// Whether a card may go onto a minion slot while the tutorial state is `teach` ({finished, guided page
// up, type, number}): outside the guided pages always; on them only the placing page's own card, onto
// its lifted slot (10..13) or any slot (19). Any other card or slot would leave the page waiting for a
// card that is no longer in the hand, or for a slot already taken.
bool AllowsPlacing(const std::array<int, 4>& teach, int card, bool slotLifted);

// ---- Where a page's box stands ----

// A rectangle in the overlay's canvas units, from its bottom left.
struct Area {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
};
// The part two areas share (0 when they only touch).
float SharedArea(const Area& a, const Area& b);
// The smallest area holding both (an empty area adds nothing).
Area Union(const Area& a, const Area& b);

// What a page talks about besides its lifted targets: its box must leave these in view.
enum class Subject {
    MapHero,   // the hero's figure on the map and the cell it stands on
    HeroBlock, // the battle's hero block (portrait, stats, skill)
    Slots,     // the four minion slots
    Enemies,   // the enemies with the count-downs over their heads
    Board,     // the match-3 board
    Hand,      // the hand of cards
    Recruits,  // the result panel's offered cards (their frames)
};
// The windows a page explains (the city panel, the stats window) fill the view; their pages keep the
// place the table gives them.
std::vector<Subject> SubjectsOf(int type, int number);

// Where a page's box of `size` goes inside `view`: centred on `wanted` when it covers none of `keepClear`
// (nor leaves the view); else the free spot nearest to `wanted`; else, when no spot is free, the one that
// covers least of them. The box always lies inside the view, `margin` off its edges.
Area PlaceBox(const Area& view, float w, float h, float wantedX, float wantedY,
              const std::vector<Area>& keepClear, float margin = 12);

} // namespace TeachRules

#pragma once

// The map's panels put into a map scene: one screen canvas with the windows of the switcher that these
// panels fill (city panel 0, army base 1, hero stats 6, mini map 8, deck view 11, starting-deck choice 14),
// the three text tooltip boxes of the map controller, the quest-scroll view under the map's hero block (when
// the scene has one), and the top bar with its tips panel. A map scene builder calls Place once, after the
// map object is laid out.

class BMapC;
class TopC;

namespace MapPanels {

// Sort order of the panels' canvas: over the map and its window buttons (an open window's own buttons
// take the click, not "展开窗口" under them), under the top bar and its tips.
inline constexpr int kCanvasOrder = 31;

// Places the panels into `map`'s window switcher and tooltip fields; returns the top bar.
TopC* Place(BMapC& map);

} // namespace MapPanels

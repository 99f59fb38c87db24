#pragma once

// The map's panels put into a map scene: one screen canvas with the windows of the switcher that these
// panels fill (city panel 0, army base 1, hero stats 6, mini map 8, deck view 11, starting-deck choice 14), the three text tooltip boxes of the
// map controller, and the top bar with its tips panel. A map scene builder calls Place once, after the
// map object is laid out.

class BMapC;
class TopC;

namespace MapPanels {

// Sort order of the panels' canvas: over the map, under the top bar and its tips.
inline constexpr int kCanvasOrder = 30;

// Places the panels into `map`'s window switcher and tooltip fields; returns the top bar.
TopC* Place(BMapC& map);

} // namespace MapPanels

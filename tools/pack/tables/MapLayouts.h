#pragma once

// The map layouts of the campaign: content/maps/Map01.txt .. Map09.txt (the nine regions) and
// content/maps/TeachMap.txt (the tutorial map), drawn as text, one line per half row from the top of the
// map down. The packer reads them into the layout fields of the tables (GridDateBase.Map01 .. Map09 and
// heroDateBase.TeachMapDate: terrain lists and fixed cells) and checks them; a mistake fails the build.
//
// A line is the half row's number, a bar and then two characters per cell at column 2 x X (X the cell's
// half column): its terrain and what stands on it. Half rows alternate between odd and even X, so the
// text looks like the map:
//
//     22|  ~.  ~.  g.  gT  ...
//     21|~.  ~.  g.  g.  ...
//
// Terrain: ~ Sea, f Forest, e Earth (fields), d Dust, g Grass, s Snowland, z Zork, w Swamp, c City,
// m Mountain. What stands on the cell (its fixed building and event): . nothing; 1 a main-city candidate
// (the lowest or, entering from the other side, the highest becomes the hero's main city); H a fixed main
// city; X an end city; C a city; T a town; [ and ] west and east ports; < and > west and east gates;
// A a war college; M a magic college; I an island (on the sea); ? the storm cell (event 73); ! the
// cell of event 88.
//
// Checks: every cell of every half row written with known characters and nothing else; a layout never
// also written in the table files; islands on the sea and the other buildings on land; every port next to
// the sea; a building template (BuildGoDates) for every building a map can hold; on a region at least one
// end city, and whichever side the hero enters from (and in the last act, after its second candidate
// turned into a city) his main city is never an end city and an end city is left; every fixed cell
// reachable from the main city over passable land and, from a port, by sea; the tutorial map fixes its
// main city; the city name lists long enough for a map's cities to get different names.

#include "game/data/TableIssue.h"
#include "game/data/TableSet.h"

#include <filesystem>
#include <vector>

namespace hexpack {

void readMapLayouts(const std::filesystem::path& contentDir, TableSet& tables,
                    std::vector<TableIssue>& issues);

} // namespace hexpack

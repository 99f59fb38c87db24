#pragma once

// Map window 8, the mini map: one LMapGrid per map cell laid out as the map lays its cells, made the first
// time the window opens and redrawn each later time, and the friendship list: one row per country of the
// run in a fixed order with its relation word in the relation's colour.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/data/TableEnums.h"

#include <memory>
#include <string>
#include <vector>

class LMapGrid;

class BMMapC : public hx::Component {
    HX_COMPONENT(BMMapC)

public:
    std::shared_ptr<hx::Template> Grid;          // one mini cell
    hx::Handle<hx::Entity> GridsDi;              // parent of the mini cells
    std::vector<hx::Handle<hx::Entity>> Friends; // rows with children "Text" and "Image"
    std::vector<hx::Handle<::LMapGrid>> Grids;
    HX_FIELDS(Grid, GridsDi, Friends, Grids)

    void InsLMap();
    void InsFirst();
    void InsTeachFirst();
    void Refresh();
    void FriendRefresh();
    // The mini cells the tutorial points at on page 1 and 2.
    std::vector<::LMapGrid*> GetTeachGrid(int teachPage) const;
    void ColseMap();

    // ---- Rules, usable without a scene ----
    // The local position of a mini cell at (X, Y) on a region or on the tutorial map.
    static hx::Vec3 CellPosition(int X, int Y, bool tutorial);
    // "name：" and the relation word in its colour (nothing more for a relation outside 1..9).
    static std::string FriendText(const std::string& name, int relation,
                                  const std::vector<std::string>& words);
    // The countries of the list, in the list's order.
    static const std::vector<TableEnums::CountryType>& FriendOrder();

    // The window, hidden, under `parent` (an interface object).
    static BMMapC* Create(hx::Entity& parent);

private:
    void MakeCells(bool tutorial);
    // The hero's cell is drawn after its neighbours, so its pulsing outline shows whole.
    void RaiseHeroCell();
};

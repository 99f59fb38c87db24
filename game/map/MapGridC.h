#pragma once

// One cell of the campaign map: its record as last copied, its tile, its outline coloured by the owner's
// relation with the hero, its hover text, and the press that asks the hero to step onto it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/data/GridDateBase.h"

#include <optional>

namespace hx {
class SpriteRenderer;
}

class MapGridC : public hx::Component {
    HX_COMPONENT(MapGridC)

public:
    int Number = 0;
    int X = 0;
    int Y = 0;
    hx::Handle<hx::Entity> ShowTalk;       // the hover text box; its child "name" holds the text
    hx::Handle<hx::Entity> Canvas;         // holds the hover text; hidden on Android
    hx::Handle<hx::SpriteRenderer> Choice; // the outline
    hx::Handle<hx::SpriteRenderer> Icon;   // the cell's mark, gone once the cell was near or hovered
    // The terrain's tile. The map is drawn cell by cell, so the tile follows TheGrid's terrain.
    hx::Handle<hx::SpriteRenderer> Tile;
    GridDateBase::Grid TheGrid;
    TableEnums::CountryType countryType = TableEnums::CountryType::Empty; // the building's owner
    bool IsTest = false;    // the outline stays after the pointer leaves
    int ShowTime = 0;       // frames the pointer has rested on the cell
    bool ShowSwich = false; // the hover text is up
    bool IsNear = false;    // the hero may step onto this cell now
    HX_FIELDS(Number, X, Y, ShowTalk, Canvas, Choice, Icon, Tile, TheGrid, countryType, IsTest, ShowTime,
              ShowSwich, IsNear)

    // Frames the pointer rests before the hover text shows (it shows on the one after).
    static constexpr int kShowFrames = 80;
    static const hx::Color kRed;
    static const hx::Color kYellow;
    static const hx::Color kGreen;

    void awake() override;
    void lateUpdate() override;
    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerExit(const hx::PointerEvent& e) override;
    void onPointerOver() override;
    void onPointerDown(const hx::PointerEvent& e) override;

    // Recomputes IsNear against the hero's cell (after every change of it).
    void IsNearGrid();
    // Marks the cell as one the hero may enter: mark hidden, outline shown in the owner's band.
    void NearEvent();
    // Hides the hover text and restarts its count.
    void CloseShow();
    // The gate for a press (the tutorial's guided pages and the interface in front).
    bool IsCanClick();

    // The relation (1..9) of a country with the hero; none for the hero's own country and Empty.
    static std::optional<int> Relation(TableEnums::CountryType country);
    // Red at 3 or less, yellow at 4..6, green from 7 (and for no relation).
    static hx::Color RelationColour(std::optional<int> relation);
    // The GridShow entry a cell's hover text shows, -1 for kinds that keep the box's last text.
    static int ShowIndex(const GridDateBase::Grid& grid);
    // Shows TheGrid's terrain now (the cell also follows it by itself at its next late update).
    void RefreshTile();

private:
    bool IsHeroCell() const;
    // Passable on land or, at sea, water and ports.
    bool IsPassable() const;
    void ShowChoice(hx::Color colour);
    void SetIconShown(bool shown);
    void SetAnimator(bool on);

    TableEnums::GridType shownTerrain_ = TableEnums::GridType::Sea;
    bool tileShown_ = false;
};

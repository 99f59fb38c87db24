#pragma once

// One cell of the mini map (and of the city messages' small map): the cell's background and icon by its
// terrain, building, event and message, its outline in the owner's relation band (white on the hero's
// cell, pulsing), and a tooltip naming what stands there.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/data/GridDateBase.h"

#include <string>

class LMapGrid : public hx::Component {
    HX_COMPONENT(LMapGrid)

public:
    int Number = 0;
    int X = 0;
    int Y = 0;
    hx::Handle<hx::ui::Image> Choice;  // the outline
    hx::Handle<hx::ui::Image> MapIcon; // building, event or message icon
    hx::Handle<hx::ui::Image> MapDi;   // background
    GridDateBase::Grid TheGrid;
    TableEnums::CountryType countryType = TableEnums::CountryType::Empty;
    int TalkTypeNumber = 0; // the message row whose name the tooltip shows; 0: no tooltip
    HX_FIELDS(Number, X, Y, Choice, MapIcon, MapDi, TheGrid, countryType, TalkTypeNumber)

    // Redraws the cell from the map cell with the same number.
    void InsDate();
    void OpenTips();
    std::string GetEventTalk() const;

    void awake() override;
    void onPointerEnter(const hx::PointerEvent&) override;
    void onPointerExit(const hx::PointerEvent&) override;

    // ---- Rules, usable without a scene ----
    struct Look {
        int Icon = -1; // GridDateBase.Icon index, -1 hides the icon, -2 leaves it as it is
        int Di = -1;   // GridDateBase.Di index, -1 hides the background
        int Talk = -1; // the tooltip's message number, -1 leaves it as it is
    };
    static Look LookOf(const GridDateBase::Grid& grid);
    // The country colours of the map (alpha 1); false for a country without one.
    static bool CountryColour(TableEnums::CountryType country, hx::Color& out);
    // The relation band's colour.
    static hx::Color BandColour(int relation);
};

#pragma once

// The map's text tooltip box: one box placed at a screen point and filled with a text. The map holds
// three (BMapC.TopFoodTipsC for the top bar, MapGridsTipsC for the mini map's cells, ButtonShowTipsC for
// the button hints); the caller shows the box with SetShow and hides it on pointer exit.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

#include <string>

class MapGridTipsC : public hx::Component {
    HX_COMPONENT(MapGridTipsC)

public:
    hx::Handle<hx::ui::Text> Name; // the text
    // Which point of the box stands at the given position (0..1 of the box, from its bottom left).
    hx::Vec2 Pivot{0, 1};
    float MaxWidth = 560; // canvas units; a longer text wraps
    HX_FIELDS(Name, Pivot, MaxWidth)

    // Shows the box with `talk` at the screen point (pixels from the bottom left; the z is not used) and
    // lays it out at once, kept on the screen. An empty talk hides it.
    void SetShow(const std::string& talk, float Pos_x, float Pos_y, float Pos_z);
    void SetShow(const std::string& talk, hx::Vec3 Pos) { SetShow(talk, Pos.x, Pos.y, Pos.z); }
    void Hide();

    // A hidden box (parchment, fitted to its text up to `maxWidth` canvas units) on a screen canvas.
    static MapGridTipsC* Create(hx::Entity& canvas, const std::string& name, hx::Vec2 pivot,
                                float maxWidth = 560);
};

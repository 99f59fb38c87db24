#pragma once

// A button's hover tip: with the setting "ShowButton" (按钮与棋子提示) at 1, pointing at the button shows
// the text GridDateBase.ButtonShow[Type]. On the map it goes to the map's button tip just left of the
// button; in a battle (no map), to the battle's tooltip box beside the button, for the field's buttons
// (world objects with a collider) only while no interface element is under the pointer. Leaving the
// button or pressing the left mouse button anywhere hides it.

#include "engine/core/Component.h"

#include <string>

class GridDateBase;

class ButtonShowC : public hx::Component {
    HX_COMPONENT(ButtonShowC)

public:
    int Type = 0;
    HX_FIELDS(Type)

    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;
    void update() override;
    void onDisable() override;

    // How far left of the button the map's tip stands, in canvas units.
    static constexpr float kLeft = 21;

    // The button hints of the battle screen, by row of GridDateBase.ButtonShow.
    enum Row : int {
        kRefreshBoard = 0,
        kFightInfo = 1,
        kFightMap = 2,
        kAllDeck = 3,
        kDrawPile = 4,
        kFoldPile = 5,
        kDeathPile = 6,
    };

    // The text of row `type`, or null when the table has no such row.
    static const std::string* Text(int type);
    // The map-layout table of the scene: the map's, else the one the run's object carries.
    static const GridDateBase* Table();

private:
    void Hide();
    bool shown_ = false;
    bool onMap_ = false;
};

#pragma once

// A map button's hover tip: with the setting "ShowButton" at 1, pointing at the button shows the map's
// button tip with text GridDateBase.ButtonShow[Type] just left of the button; leaving the button or
// pressing the left mouse button anywhere hides it.

#include "engine/core/Component.h"

class ButtonShowC : public hx::Component {
    HX_COMPONENT(ButtonShowC)

public:
    int Type = 0;
    HX_FIELDS(Type)

    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;
    void update() override;

    // How far left of the button the tip stands, in canvas units.
    static constexpr float kLeft = 21;

private:
    void Hide();
    bool shown_ = false;
};

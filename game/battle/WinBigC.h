#pragma once

// On a window: scales it by the stored setting "WinBig" each time it is shown, and lets the "Cancel"
// button (Escape) press the window's close button.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class WinBigC : public hx::Component {
    HX_COMPONENT(WinBigC)

public:
    hx::Handle<hx::ui::Button> esc; // the close button, or none
    HX_FIELDS(esc)

    void onEnable() override;
    void update() override;
};

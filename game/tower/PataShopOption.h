#pragma once

// One option view of the tower's meta shop (in "Start"). Seam: what the touch preview reads and calls;
// the shop comes with the tower.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/NotBuiltYet.h"

#include <string>

class PataShopOption : public hx::Component {
    HX_COMPONENT(PataShopOption)

public:
    bool IsJobLock = false;
    std::string BlockTu;  // the locked job's picture
    std::string OptionTu; // the option's picture
    hx::Handle<hx::ui::Text> JobNameText;
    hx::Handle<hx::ui::Text> OptionNameText;
    HX_FIELDS(IsJobLock, BlockTu, OptionTu, JobNameText, OptionNameText)

    // Buys the option through the meta shop when it can be bought.
    void ClickEvent() { NotBuiltYet("PataShopOption::ClickEvent: the meta shop is not built yet"); }
};

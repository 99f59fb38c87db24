#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiPassive.h"

namespace hx::ui {

// Overrides what the layout reads for its object (a value below 0 means "not set": the object's
// graphics or group decide). ignoreLayout takes the object out of its parent group altogether.
class LayoutElement : public Component, public UiPassive {
    HX_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    HX_FIELDS(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
              flexibleHeight)
};

} // namespace hx::ui

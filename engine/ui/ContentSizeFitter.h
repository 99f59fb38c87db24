#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiPassive.h"

namespace hx::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
HX_ENUM_NAMES(FitMode, Unconstrained, MinSize, PreferredSize)

// Sizes its own object to its content (its group's or its text's preferred size) whenever the layout
// is rebuilt; a tooltip's panel uses it to fit its text.
class ContentSizeFitter : public Component, public UiPassive {
    HX_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    HX_FIELDS(horizontalFit, verticalFit)
};

} // namespace hx::ui

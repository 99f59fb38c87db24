#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiPassive.h"

namespace hx::ui {

// Affects its object's whole subtree: alpha multiplies every colour drawn, interactable false makes
// the selectables inside refuse input, blocksRaycasts false makes the subtree invisible to pointer
// hits (so clicks go to what is behind).
class CanvasGroup : public Component, public UiPassive {
    HX_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    HX_FIELDS(alpha, interactable, blocksRaycasts)
};

} // namespace hx::ui

#pragma once

// A start-menu button's hover highlight: shown while the pointer is over the button, hidden when it
// leaves or clicks. Touch screens have no hover, so there it stays hidden.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace hx {
class Entity;
}

class StartMenuButtonC : public hx::Component {
    HX_COMPONENT(StartMenuButtonC)

public:
    hx::Handle<hx::Entity> ThisChoice;
    HX_FIELDS(ThisChoice)

    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;
    void onPointerClick(const hx::PointerEvent& ev) override;
    void onDisable() override;
};

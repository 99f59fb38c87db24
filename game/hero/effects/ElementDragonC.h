#pragma once

// One object per board element on a state marker; the marker shows only the element its state names
// (the state's first parameter).

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <vector>

class ElementDragonC : public hx::Component {
    HX_COMPONENT(ElementDragonC)

public:
    std::vector<hx::Handle<hx::Entity>> Elements;
    HX_FIELDS(Elements)

    // Shows Elements[index] and hides every other one (all hidden for an index outside the list).
    void Show(int index);
};

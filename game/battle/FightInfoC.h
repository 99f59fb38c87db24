#pragma once

// The fight-statistics button of the battle screen: held down, its panel shows the element pieces
// cleared, the combos fired and the pieces recoloured in this fight, by colour (fight counters 11..16,
// 17..22 and 26..31). On touch devices a tap opens the panel and a second tap closes it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <vector>

class FightInfoC : public hx::Component {
    HX_COMPONENT(FightInfoC)

public:
    hx::Handle<hx::Entity> di;                      // hover highlight
    hx::Handle<hx::Entity> BlackDi;                 // the info panel
    std::vector<hx::Handle<hx::ui::Text>> AllClear; // one text per board colour 0..5
    std::vector<hx::Handle<hx::ui::Text>> ActClear;
    std::vector<hx::Handle<hx::ui::Text>> AddNumber;
    HX_FIELDS(di, BlackDi, AllClear, ActClear, AddNumber)

    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerExit(const hx::PointerEvent& e) override;
    void onPointerDown(const hx::PointerEvent& e) override;
    void onPointerUp(const hx::PointerEvent& e) override;
};

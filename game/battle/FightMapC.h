#pragma once

// The board-census button of the battle screen: held down, its panel counts the board's pieces: Normal
// pieces of each element colour, poison and black pieces, frozen pieces and swords. On touch devices a
// tap opens the panel and a second tap closes it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <array>

class FightMapC : public hx::Component {
    HX_COMPONENT(FightMapC)

public:
    hx::Handle<hx::Entity> di;
    hx::Handle<hx::Entity> BlackDi;
    // [0..5] Normal pieces of colours 0..5, [6] poison, [7] black, [8] frozen of any colour, [9] swords.
    std::array<hx::Handle<hx::ui::Text>, 10> texts;
    HX_FIELDS(di, BlackDi, texts)

    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerExit(const hx::PointerEvent& e) override;
    void onPointerDown(const hx::PointerEvent& e) override;
    void onPointerUp(const hx::PointerEvent& e) override;

    // The ten counts of the board, in the order of `texts`.
    static std::array<int, 10> Census();
};

#pragma once

// One pile object of the battle screen (draw, discard or dead pile): a picture with its counter that
// opens the pile's list window when clicked.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <cstdint>

class UIC;

class DeckShow : public hx::Component {
    HX_COMPONENT(DeckShow)

public:
    std::uint8_t DeckType = 1; // 1 draw pile, 2 discard pile, 3 dead pile
    hx::Handle<hx::Entity> di; // highlight while hovered
    hx::Handle<::UIC> UIC;
    bool IsOnUI = false; // this pile's list window is open
    HX_FIELDS(DeckType, di, UIC, IsOnUI)

    void onPointerEnter(const hx::PointerEvent& e) override;
    void onPointerExit(const hx::PointerEvent& e) override;
    void onPointerDown(const hx::PointerEvent& e) override;

    void ShowDeck();
    void HideDeck();
};

#pragma once

// The battle's mouse cursor: the arrow (darker while the left button is held), the aiming cursor of
// skills and the four move arrows. Sits on the main camera of the battle scene.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

class MouseC : public hx::Component {
    HX_COMPONENT(MouseC)

public:
    enum class CursorType { Normal = 0, Magic = 1, Move1 = 2, Move2 = 3, Move3 = 4, Move4 = 5 };
    // How the window shows the picture. The window always turns it into a colour cursor, so Auto is
    // the one mode there is.
    enum class CursorMode { Auto = 0 };
    HX_ENUM_NAMES_IN_CLASS(CursorType, Normal, Magic, Move1, Move2, Move3, Move4)
    HX_ENUM_NAMES_IN_CLASS(CursorMode, Auto)

    // Cursor pictures by sprite name ("AB/ui.tu:cursor/NormalCursor.png").
    std::string NormalCursor;
    std::string DownCursor;
    std::string MagicCursor;
    std::string Up;
    std::string Down;
    std::string Left;
    std::string Right;
    CursorMode cursorMode = CursorMode::Auto;
    // Pixels from the picture's top left: hotSpot for the arrows, hotSpot2 for the move arrows.
    hx::Vec2 hotSpot{0, 0};
    hx::Vec2 hotSpot2{20, 20};
    CursorType NowCursor = CursorType::Normal;
    HX_FIELDS(NormalCursor, DownCursor, MagicCursor, Up, Down, Left, Right, cursorMode, hotSpot, hotSpot2,
              NowCursor)

    // Adds the game's cursor to `camera` with the shared pictures and their hot spots (the arrows' tip,
    // the move arrows' centre); the battle and the map use the same set.
    static MouseC* AddGameCursor(hx::Entity& camera);

    void start() override;
    void update() override;

    // Shows the picture of `type` (a value outside the table counts as Normal) and remembers the type.
    void TransCursor(CursorType type);
    // Per frame with the normal cursor: the held picture while the left button is down.
    void NormalType();
    // Per frame while aiming: the aiming cursor stays as it is.
    void MagicType();

private:
    void show(const std::string& picture, hx::Vec2 spot) const;
};

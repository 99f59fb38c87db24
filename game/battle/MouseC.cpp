/*
 * Swaps the window's cursor picture by cursor type and left button. The normal picture is shown at
 * start; TransCursor switches the type, and update then runs the handler of the type held in
 * NowCursor. Every picture change goes through show, which resolves the sprite name and hands the
 * image to hx::Cursor.
 */
#include "game/battle/MouseC.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/render/Cursor.h"
#include "engine/render/Sprite.h"

MouseC* MouseC::AddGameCursor(hx::Entity& camera) {
    auto* mouse = camera.addComponent<MouseC>();
    mouse->NormalCursor = "AB/ui.tu:cursor/NormalCursor.png";
    mouse->DownCursor = "AB/ui.tu:cursor/DownCursor.png";
    mouse->MagicCursor = "AB/ui.tu:cursor/MagicCursor.png";
    mouse->Up = "AB/ui.tu:cursor/MapUpCursor.png";
    mouse->Down = "AB/ui.tu:cursor/MapDownCursor.png";
    mouse->Left = "AB/ui.tu:cursor/MapLeftCursor.png";
    mouse->Right = "AB/ui.tu:cursor/MapRightCursor.png";
    mouse->hotSpot = {4, 3};
    mouse->hotSpot2 = {24, 24};
    return mouse;
}

void MouseC::start() {
    show(NormalCursor, hotSpot);
    NowCursor = CursorType::Normal;
}

void MouseC::update() {
    // The move types have no handler, so their picture stays until the next TransCursor.
    if (NowCursor == CursorType::Normal) {
        NormalType();
    } else if (NowCursor == CursorType::Magic) {
        MagicType();
    }
}

void MouseC::TransCursor(CursorType type) {
    switch (type) {
    case CursorType::Magic:
        show(MagicCursor, hotSpot);
        break;
    case CursorType::Move1:
        show(Up, hotSpot2);
        break;
    case CursorType::Move2:
        show(Down, hotSpot2);
        break;
    case CursorType::Move3:
        show(Left, hotSpot2);
        break;
    case CursorType::Move4:
        show(Right, hotSpot2);
        break;
    case CursorType::Normal:
    default:
        show(NormalCursor, hotSpot);
        break;
    }
    NowCursor = type;
}

void MouseC::NormalType() {
    // Reacts to the press and the release, not to the held state. When both fall in one frame, the
    // release is handled last and the normal picture wins.
    if (hx::Input::getMouseButtonDown(0)) {
        show(DownCursor, hotSpot);
    }
    if (hx::Input::getMouseButtonUp(0)) {
        show(NormalCursor, hotSpot);
    }
}

void MouseC::MagicType() {}

void MouseC::show(const std::string& picture, hx::Vec2 spot) const {
    std::shared_ptr<const hx::Image> image;
    // An empty name skips the lookup and leaves the image null, just as an unknown sprite does.
    if (!picture.empty()) {
        if (auto sprite = hx::Sprites::get(picture)) {
            image = sprite->image;
        }
    }
    // A missing picture falls back to the system arrow (Sprites has logged the name).
    hx::Cursor::set(std::move(image), spot);
}

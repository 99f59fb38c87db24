#pragma once

// What game code reads: a static facade over the engine's one InputState, so components can ask
// Input::getKeyDown(Key::Escape) without being handed the state. The engine sets the current state at
// start and clears it at shutdown; with no current state every query reads false / 0 / empty.

#include "engine/core/Math.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"

#include <string>
#include <string_view>

namespace hx {

class Input {
public:
    static void setCurrent(InputState* state);
    static InputState* current();

    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);

    // 0 = left, 1 = right, 2 = middle; anything else reads false.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    // Pixels, bottom-left origin.
    static Vec2 mousePosition();

    static float getAxis(std::string_view name);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);

    static bool anyKey();
    static bool anyKeyDown();

    static int touchCount();
    static Touch getTouch(int index);

    // Text typed this frame.
    static const std::string& inputString();

private:
    static InputState* current_;
};

} // namespace hx

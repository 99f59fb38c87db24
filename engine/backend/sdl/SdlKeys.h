#pragma once

#include "engine/input/Key.h"

#include <optional>

union SDL_Event;

namespace hx {

class InputState;

// The engine key for an SDL keycode (an int here so callers need not see SDL); nullopt for keys the
// game does not bind.
std::optional<Key> keyFromSdl(int sdlKeycode);

// Feeds one SDL event into the input state: keys through the key table (repeats dropped), mouse
// motion and buttons (left, right, middle; the mouse SDL makes up from touches is dropped, as the
// fingers arrive as their own events), the wheel (natural scrolling undone), finger events scaled
// from SDL's 0..1 by the window size, typed text, focus loss and window size changes. Positions go
// in top-left pixels; InputState flips them. False when the event asks the game to quit (the quit
// event or the window closed). Kept apart from the backend so tests can feed it made-up events.
bool translateSdlEvent(const SDL_Event& event, InputState& input);

} // namespace hx

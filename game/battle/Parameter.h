#pragma once

// What the turn states reach: wired in the scene as the FSM's parameter.

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

class GameFightC;
class DeckC;
class GameManager;

struct Parameter {
    hx::Handle<::GameFightC> GameFightC;
    hx::Handle<::DeckC> DeckC;
    hx::Handle<::GameManager> GameManager;
    HX_FIELDS(GameFightC, DeckC, GameManager)
};

#pragma once

// The game's effect component types by the names effect template files use.

namespace hx {
class ComponentRegistry;
}

class EffectComponents {
public:
    static void Register(hx::ComponentRegistry& registry);
};

#pragma once

// The arithmetic of the damage routes, apart from the objects so it can be tested on its own.

namespace Combat {

// How a hit of `damage` splits over a unit's shield and health: the shield takes it first.
struct ShieldSplit {
    int shield = 0; // taken off the shield
    int health = 0; // taken off the health: the loss the route returns
};
ShieldSplit TakeShieldFirst(int shield, int damage);

} // namespace Combat

#pragma once

namespace hx {

class ComponentRegistry;

// Registers every component type of the engine's modules (render, physics, animation, audio, input
// gestures, interface) by name, so template files can name them. The game registers its own after.
void registerEngineComponents(ComponentRegistry& registry);

} // namespace hx

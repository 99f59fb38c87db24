#pragma once

namespace hx {
class SceneManager;
}

namespace hexmarch {

// Registers every scene of the game with its build index: the loading scene 0, "Start" 1, "BigMap" 2,
// "SampleScene" 3 and "tower" 4, as each subsystem lands its scene builder.
void registerGameScenes(hx::SceneManager& scenes);

} // namespace hexmarch

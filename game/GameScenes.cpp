#include "game/GameScenes.h"

#include "engine/core/SceneManager.h"

namespace hexmarch {

void registerGameScenes(hx::SceneManager& scenes) {
    // No game scene has landed yet; each scene's builder is registered here as it arrives.
    (void)scenes;
}

} // namespace hexmarch

#include "game/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/battle/SampleScene.h"

namespace hexmarch {

void registerGameScenes(hx::SceneManager& scenes) {
    // Each scene's builder is registered here as it arrives.
    SampleScene::Register(scenes); // "SampleScene", build index 3
}

} // namespace hexmarch

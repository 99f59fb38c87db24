#include "game/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/battle/SampleScene.h"
#include "game/data/LoadingScene.h"
#include "game/frontend/StartScene.h"
#include "game/map/BigMapScene.h"
#include "game/map/MapPreviewScene.h"

namespace hexmarch {

void registerGameScenes(hx::SceneManager& scenes) {
    // Each scene's builder is registered here as it arrives.
    LoadingScene::Register(scenes); // "Loading", build index 0
    StartScene::Register(scenes);   // "Start", build index 1
    BigMapScene::Register(scenes);  // "BigMap", build index 2
    SampleScene::Register(scenes);  // "SampleScene", build index 3
    MapPreviewScene::Register(scenes); // "MapPreview": a generated region seen from above
}

} // namespace hexmarch

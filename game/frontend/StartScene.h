#pragma once

// The front-end scene "Start" (build index 1): the start menu with its windows (new game, settings,
// profile slots, the tutorial question) and the loading panel, on one screen canvas.

#include "game/SceneNames.h"

namespace hx {
class Scene;
class SceneManager;
} // namespace hx
class StartMenuC;

class StartScene {
public:
    static constexpr const char* kName = SceneNames::Start;
    static constexpr int kBuildIndex = 1;

    static void Register(hx::SceneManager& scenes);
    static void Build(hx::Scene& scene);
    static StartMenuC* Build();
};

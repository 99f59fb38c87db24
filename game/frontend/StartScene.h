#pragma once

// The front-end scene "Start" (build index 1): for now the menu background and the scene's Globle copy.

#include "game/SceneNames.h"

namespace hx {
class Scene;
class SceneManager;
} // namespace hx

class StartScene {
public:
    static constexpr const char* kName = SceneNames::Start;
    static constexpr int kBuildIndex = 1;

    static void Register(hx::SceneManager& scenes);
    static void Build(hx::Scene& scene);
    static void Build();
};

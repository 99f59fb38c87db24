#pragma once

// The loading scene (build index 0), the first screen of the game: the loading picture, the status line
// and the progress bar, run by LoadAllAB. Its builder also places the first Globle, which every later
// scene keeps.

#include "game/SceneNames.h"

#include <string>
#include <vector>

namespace hx {
class Entity;
class Scene;
class SceneManager;
} // namespace hx

class LoadAllAB;

class LoadingScene {
public:
    static constexpr const char* kName = SceneNames::Loading;
    static constexpr int kBuildIndex = 0;

    // The status lines, in TalkDate order (authored with the scene, as its controller's field).
    static std::vector<std::string> TalkTexts();

    // A full-screen 1920 x 1080 picture of the ui archive under a screen canvas, as the object "BG".
    static void PlaceBackdrop(hx::Entity& canvas, const std::string& picture);

    static void Register(hx::SceneManager& scenes);
    static void Build(hx::Scene& scene);
    // Lays the screen out and returns its controller.
    static LoadAllAB* Build();
};

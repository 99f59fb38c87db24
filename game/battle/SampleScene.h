#pragma once

// The battle scene "SampleScene" (build index 3), laid out as the battle screen: background, the board
// on the right with its refresh button and counter, the environment-state icons above it, and the
// mana targets of the hero's skills and the minion slots on the left.

#include "game/SceneNames.h"
#include "game/data/TableEnums.h"

#include <vector>

namespace hx {
class Scene;
class SceneManager;
} // namespace hx

class Globle;

class SampleScene {
public:
    static constexpr const char* kName = SceneNames::SampleScene;
    static constexpr int kBuildIndex = 3;

    // The run used when the scene is opened without one (hexmarch --scene SampleScene, tests).
    // A campaign fight (act 1) of the first job with a deck of the cards whose rows exist and a fixed
    // queue of act-one enemies: four at the set-up and a second wave.
    struct TestRun {
        int seed = 20240611;
        TableEnums::GridType field = TableEnums::GridType::Grass;
        bool tutorialDone = true;
        int xCol = 9;
        int yRow = 9;
        int actNumber = 1;
        int job = 1; // the hero's job row (1 the squire, 22 the apprentice)
        std::vector<int> deck = {4, 16, 18, 180, 190, 194, 196, 280, 289, 291, 334, 335, 336};
        // Act-one enemies, with spell casters (5, 2, 9, 18, 3, 23) among the first to act.
        std::vector<int> enemies = {5, 1, 2, 192, 9, 6, 18, 13, 3, 23, 48, 186};
        bool debugKeys = false; // Globle.IsTest: the developer keys (on for `hexmarch --scene SampleScene`)
    };

    static void Register(hx::SceneManager& scenes);
    static void Build(hx::Scene& scene);
    // Builds with `run` applied when no run is going on (a fresh Globle); the board size always.
    static void Build(const TestRun& run);
    // Puts the test run into a fresh game-state object (no save is read or written for it).
    static void ApplyTestRun(Globle& g, const TestRun& run);
};

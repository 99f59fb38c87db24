#pragma once

// The campaign map scene "BigMap" (build index 2): the tilted camera over the map, the map object with
// its controller and window switcher, the hero's figure, the hero panel and the map's banners and
// effects. Its start is BMapC::BeginScene: a new campaign, a restore from a save or the return from a
// fight, by what Globle holds.
//
// Opened without a run going on (hexmarch --scene BigMap or --after-start BigMap, tests), it resumes the
// campaign saved in the data folder, or starts the fixed test campaign below when there is none.

#include "game/SceneNames.h"
#include "game/data/TableEnums.h"
#include "game/data/heroDateBase.h"

namespace hx {
class Scene;
class SceneManager;
} // namespace hx
class Globle;

class BigMapScene {
public:
    static constexpr const char* kName = SceneNames::BigMap;
    static constexpr int kBuildIndex = 2;

    // The campaign started when the scene opens with no run and no campaign save.
    struct TestRun {
        int seed = 20240611;
        heroDateBase::JobType job = heroDateBase::JobType::fighter;
        TableEnums::CountryType country = TableEnums::CountryType::QiQiu;
        int difficulty = 1;
        bool tutorialDone = true;
        bool actTwo = false;
        // Resume the campaign save of the data folder when there is one.
        bool resume = true;
    };

    static void Register(hx::SceneManager& scenes);
    static void Build(hx::Scene& scene);
    // Builds with `run` applied when no run is going on (no Globle, or one without a deck and a map).
    static void Build(const TestRun& run);
    // A fresh game-state object takes the saved campaign (a restore) or a new one of `run`. Returns the
    // scene to open instead when the save was written inside a fight (the battle), else "".
    static const char* ApplyTestRun(Globle& g, const TestRun& run);
};

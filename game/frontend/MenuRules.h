#pragma once

// The rules of the start menu, apart from its objects: where a restored save goes, which continue
// buttons show, and which scene each loading target opens.

#include <optional>

class MenuRules {
public:
    // The loading targets: the campaign map (also the tutorial), the battle, the tower.
    enum GoType { GoMap = 0, GoBattle = 1, GoTower = 2 };
    static constexpr int kGoTypes = 3;

    // "BigMap", "SampleScene", "tower"; null for another value.
    static const char* SceneOf(int goType);

    // What the menu does at its start for a restore (Globle.LoadType 1 campaign map, 2 battle, 3 tower):
    // the target to load, LoadType after it (2 is reset here; 1 and 3 stay for the map and the tower),
    // and whether the run is a tower run (ActNumber 0). None for 0 and for values outside 1..3.
    struct Resume {
        int goType = GoMap;
        int loadTypeAfter = 0;
        bool tower = false;
    };
    static std::optional<Resume> ResumeFor(int loadType);

    // LoadType for a loaded save: 2 for one made at the start of a fight, else 1 (campaign) or 3 (tower).
    static int LoadTypeOf(bool inFight, bool tower);
    // The target for a loaded save.
    static int GoTypeOf(bool inFight, bool tower);

    // A continue button shows when its save exists and the tutorial is done.
    static bool ShowsContinue(bool saveExists, bool tutorialDone) { return saveExists && tutorialDone; }
};

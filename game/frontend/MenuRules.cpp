/*
 * Turns save state into menu decisions through fixed tables: load type to target, target to scene
 * name, with null or nullopt for unlisted values.
 */
#include "game/frontend/MenuRules.h"

#include "game/SceneNames.h"

const char* MenuRules::SceneOf(int goType) {
    switch (goType) {
    case GoMap:
        return SceneNames::BigMap;
    case GoBattle:
        return SceneNames::SampleScene;
    case GoTower:
        return SceneNames::Tower;
    default:
        return nullptr;
    }
}

std::optional<MenuRules::Resume> MenuRules::ResumeFor(int loadType) {
    switch (loadType) {
    case 1:
        return Resume{GoMap, 1, false};
    case 2:
        return Resume{GoBattle, 0, false};
    case 3:
        return Resume{GoTower, 3, true};
    default:
        return std::nullopt;
    }
}

// The fight test comes first, so a tower save made in a fight gives 2, not 3.
int MenuRules::LoadTypeOf(bool inFight, bool tower) {
    if (inFight) {
        return 2;
    }
    return tower ? 3 : 1;
}

int MenuRules::GoTypeOf(bool inFight, bool tower) {
    if (inFight) {
        return GoBattle;
    }
    return tower ? GoTower : GoMap;
}

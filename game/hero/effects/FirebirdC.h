#pragma once

// The firebird of card 272, made when a firebird dies: one frame later it strikes every occupied unit of
// the other side with `hurtnumber` magic damage; then, while the board holds more than 11 normal fire
// pieces, it burns them away and is reborn in its slot; otherwise it finishes the death (an enemy's
// tally, trophy and wave refill, a minion's card to the dead pile). The object goes 1 second after.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "game/data/CardDateBase.h"

#include <vector>

class FirebirdC : public hx::Component {
    HX_COMPONENT(FirebirdC)

public:
    int hurtnumber = 0;
    bool IsEnemys = false; // the dead firebird was an enemy
    int pos = 0;           // its slot
    CardDateBase::Card TheCard;
    bool CanRecruit = true;
    std::vector<hx::Handle<hx::Entity>> StartGo; // not used
    std::vector<hx::Handle<hx::Entity>> RGos;    // shown when the bird is reborn
    HX_FIELDS(hurtnumber, IsEnemys, pos, TheCard, CanRecruit, StartGo, RGos)

    static constexpr int kCard = 272;

    // Makes card 272's effect object at `at` and hands it the dead unit. False (and nothing made) when the
    // card has no effect object carrying a FirebirdC: the unit then dies as any other. `elite` tells an
    // enemy elite (tallied in a tower run when the death goes on).
    static FirebirdC* Launch(bool isEnemy, int slot, const CardDateBase::Card& card, int hurt,
                             bool canRecruit, bool elite, hx::Vec3 at);

    void start() override;

private:
    hx::Task EnemySequence();
    hx::Task MinionSequence();
    // More than 11 normal fire pieces: wait, show the rebirth, burn the fire pieces away, wait. False when
    // the bird is not reborn.
    static bool CanBeReborn();
    void BurnFire();

    bool elite_ = false;
};

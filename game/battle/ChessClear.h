#pragma once

// Clearing a board piece: with its animation, mana particles, counters and mana (Clear), silently
// (Delete), or by exploding its 3 x 3 block (Boom).

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

class ChessC;

class ChessClear : public hx::Component {
    HX_COMPONENT(ChessClear)

public:
    std::string ClearAni = "Clear";       // animator state of clearing; its clip length is the clear time
    std::shared_ptr<hx::Template> Effect; // the clear effect, carrying a ChessPsC
    std::shared_ptr<const hx::AudioClip> ClearAu;
    bool isClearing = false;
    hx::Handle<::ChessC> ChessC;
    bool CanClear = true;             // false for a black piece: Clear deletes instead
    std::shared_ptr<hx::Template> Ps; // the explosion effect
    HX_FIELDS(ClearAni, Effect, ClearAu, isClearing, ChessC, CanClear, Ps)

    void awake() override;

    bool IsClearing() const { return isClearing; }

    virtual void Clear();
    void Delete();
    void Boom();

    // Mana targets of an element colour c (0..5): hero skill slots 0..3, then 4 + minion slot.
    static std::vector<int> ManaTargets(int c);

private:
    hx::Task ClearTask();
    hx::Task DeleteTask();
    hx::Task BoomTask();
    hx::Task FinishAfter(float seconds);
    void PlayClearStart();
    hx::Entity* MakeEffect(bool asChild);
};

/*
 * Takes pieces off the board in three ways, each refused while the piece's TempStop is set. Clear
 * and Delete mark the piece, start its sound and animation and end in FinishAfter, which destroys
 * the entity. Clear also counts the colour and sends mana to the targets found by ManaTargets.
 * Boom leaves the piece in place and, after a delay, asks the board to clear the surrounding cells
 * along with its own.
 */
#include "game/battle/ChessClear.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/ChessPsC.h"
#include "game/battle/GameFightC.h"
#include "game/battle/GameManager.h"
#include "game/data/Globle.h"
#include "game/data/SkillDateBase.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/minions/MinionC.h"

namespace {

using Colour = TableEnums::ChessColourType;
using CardColour = TableEnums::ColourType;

// All works as a wildcard only in the first position; b and c have to equal m exactly.
bool takes(CardColour a, CardColour b, CardColour c, CardColour m) {
    return a == CardColour::All || a == m || b == m || c == m;
}

} // namespace

void ChessClear::awake() {
    ChessC = getComponent<::ChessC>();
}

// The result lists skill buttons before minions: {1, 4, 6} means button 1 and minion slots 0 and
// 2. It is empty without a fight or for a colour outside 0..5.
std::vector<int> ChessClear::ManaTargets(int c) {
    std::vector<int> targets;
    const GameFightC* fight = GameFightC::Ins();
    if (!fight || c < 0 || c > 5) {
        return targets;
    }
    // Card colours are numbered one above piece colours, so piece colour 2 is matched as card
    // colour 3.
    const auto m = static_cast<CardColour>(c + 1);
    // The hero's skill buttons first: a button takes the colours of its skill row's charge.
    const HeroC* hero = fight->HeroC.get();
    const Globle* g = Globle::Ins();
    const SkillDateBase* skills = g ? g->SkillDateBase.get() : nullptr;
    if (hero && skills) {
        for (int i = 0; i < 4; ++i) {
            const SkillC* button = hero->SkillCs[static_cast<std::size_t>(i)].get();
            // A button whose skillnumber is negative or past the table has no row to read and is
            // passed over.
            if (!button || button->skillnumber < 0 ||
                static_cast<std::size_t>(button->skillnumber) >= skills->ActiveSkillDate.size()) {
                continue;
            }
            const auto& row = skills->ActiveSkillDate[static_cast<std::size_t>(button->skillnumber)];
            if (takes(row.Power01, row.Power02, row.Power03, m)) {
                targets.push_back(i);
            }
        }
    }
    for (int s = 0; s < 4; ++s) {
        const MinionC* minion = fight->Minions[static_cast<std::size_t>(s)].get();
        if (minion &&
            takes(minion->TheCard.colour01, minion->TheCard.colour02, minion->TheCard.colour03, m)) {
            targets.push_back(4 + s);
        }
    }
    return targets;
}

// The sound goes through the board's AudioSource, so it does not depend on the piece, which is
// about to be destroyed.
void ChessClear::PlayClearStart() {
    const ::ChessC* piece = ChessC.get();
    GameManager* board = piece ? piece->GMC.get() : nullptr;
    if (board && ClearAu) {
        if (auto* source = board->entity()->getComponent<hx::AudioSource>()) {
            source->playOneShot(ClearAu);
        }
    }
    if (auto* anim = getComponent<hx::Animator>()) {
        anim->play(ClearAni);
    }
}

// Mana effects are made without a parent because they travel away from the piece; the plain clear
// effect is attached to it. Gives null when there is no template.
hx::Entity* ChessClear::MakeEffect(bool asChild) {
    if (!Effect) {
        return nullptr;
    }
    return asChild ? hx::instantiate(*Effect, transform().position(), {}, entity())
                   : hx::instantiate(*Effect, transform().position(), {});
}

void ChessClear::Clear() {
    const ::ChessC* piece = ChessC.get();
    if (piece && piece->TempStop) {
        return;
    }
    // Set before the task starts, so IsClearing already answers true when Clear returns.
    isClearing = true;
    if (CanClear) {
        startTask(ClearTask());
    } else {
        Delete();
    }
}

hx::Task ChessClear::ClearTask() {
    auto* anim = getComponent<hx::Animator>();
    if (!anim) {
        co_return; // left for ChessReset
    }
    PlayClearStart();
    const ::ChessC* piece = ChessC.get();
    const ChessColour* colour = piece ? piece->colourC.get() : nullptr;
    bool gaveMana = false;
    if (colour) {
        const int c = static_cast<int>(colour->thisColour);
        if (c >= 0 && c <= 5) {
            // Colours 0..5 go to counters 11..16; colour 3 adds one to counter 14.
            HeroEvents::AddHeroScollNumber(11 + c, 1);
            const std::vector<int> targets = ManaTargets(c);
            if (!targets.empty()) {
                // Each target gets its own effect, but the mana is requested once for the colour,
                // however many targets there are.
                for (int target : targets) {
                    if (hx::Entity* fx = MakeEffect(false)) {
                        if (auto* ps = fx->getComponent<ChessPsC>()) {
                            // Targets from 4 up are minion slots, so target 6 becomes slot 2.
                            const bool isSkill = target < 4;
                            ps->IntoDate(isSkill ? target : target - 4, isSkill, colour->thisColour, false);
                        }
                    }
                }
                if (GameFightC* fight = GameFightC::Ins()) {
                    fight->ManaAddLater(colour->thisColour, 0.2f);
                }
                gaveMana = true;
            }
        }
    }
    if (!gaveMana) {
        MakeEffect(true);
    }
    // The length is read after PlayClearStart; before it, the animator would still report the
    // previous state's clip.
    co_await FinishAfter(anim->currentClipLength());
}

void ChessClear::Delete() {
    const ::ChessC* piece = ChessC.get();
    if (piece && piece->TempStop) {
        return;
    }
    isClearing = true;
    startTask(DeleteTask());
}

// Still plays the clear sound, animation and effect, but adds no counters or mana. Without an
// animator the wait is 0 and the piece is destroyed anyway, unlike in ClearTask.
hx::Task ChessClear::DeleteTask() {
    PlayClearStart();
    MakeEffect(true);
    auto* anim = getComponent<hx::Animator>();
    co_await FinishAfter(anim ? anim->currentClipLength() : 0.0f);
}

hx::Task ChessClear::FinishAfter(float seconds) {
    co_await hx::seconds(seconds);
    // A shuffle flight may have begun while the clip played; the piece is kept until TempStop
    // drops.
    while (ChessC && ChessC->TempStop) {
        co_await hx::nextFrame();
    }
    hx::destroy(entity());
}

void ChessClear::Boom() {
    const ::ChessC* piece = ChessC.get();
    if (piece && piece->TempStop) {
        return;
    }
    if (Ps) {
        // The effect lives for 1.2 s, so it is still there when the block is cleared at 0.6 s.
        hx::destroy(hx::instantiate(*Ps, transform().position(), {}), 1.2f);
    }
    startTask(BoomTask());
}

hx::Task ChessClear::BoomTask() {
    ::ChessC* piece = ChessC.get();
    if (!piece) {
        co_return;
    }
    if (const ChessColour* colour = piece->colourC.get()) {
        const int c = static_cast<int>(colour->thisColour);
        if (c >= 0 && c <= 5) {
            // Explosions have their own counters, 32..37 for colours 0..5.
            HeroEvents::AddHeroScollNumber(32 + c, 1);
        }
    }
    co_await hx::seconds(0.6f);
    GameManager* board = piece->GMC.get();
    if (!board) {
        co_return;
    }
    // The block around the cell the piece stands in now; the piece itself is cleared by it.
    const int px = piece->x;
    const int py = piece->y;
    for (int yy = py - 1; yy <= py + 1; ++yy) {
        for (int xx = px - 1; xx <= px + 1; ++xx) {
            // Cells beyond the edge are skipped: a piece at (0, 0) clears only the four cells with
            // x and y in 0..1.
            if (xx >= 0 && xx < board->xCol && yy >= 0 && yy < board->yRow) {
                board->ClearXYChess(xx, yy);
            }
        }
    }
}

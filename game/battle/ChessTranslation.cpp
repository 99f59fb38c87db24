/*
 * Recolours a piece and breaks its frozen state, each in step with an animation. ChessAdd only
 * stores the wanted colour in newcolor and starts the clip; AddAnimation applies it when the clip
 * raises its event, then has the board clear and refill. BrokeFreeze starts its own clip and calls
 * the board half a second later.
 */
#include "game/battle/ChessTranslation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessClear.h"
#include "game/battle/ChessColour.h"
#include "game/battle/GameManager.h"
#include "game/hero/HeroEvents.h"

void ChessTranslation::awake() {
    ChessC = getComponent<::ChessC>();
}

void ChessTranslation::onAnimationEvent(std::string_view function, std::optional<int>) {
    if (function == "AddAnimation") {
        AddAnimation();
    }
}

// Returns false with nothing changed when the piece has no colour or already has this one. IsAdd
// selects the sound and turns on the counter.
bool ChessTranslation::ChessAdd(TableEnums::ChessColourType colour, bool IsAdd) {
    ::ChessC* piece = ChessC.get();
    ChessColour* current = piece ? piece->colourC.get() : nullptr;
    if (!current || current->thisColour == colour) {
        return false;
    }
    if (hx::SpriteRenderer* plus = PlusSPR.get()) {
        plus->spriteName = current->SpriteOf(colour);
    }
    newcolor = colour;
    if (auto* anim = getComponent<hx::Animator>()) {
        anim->play(chessAddAni);
    }
    if (GameManager* board = piece->GMC.get()) {
        if (auto* source = board->entity()->getComponent<hx::AudioSource>()) {
            const auto& clip = IsAdd ? AddAu : TransAu;
            if (clip) {
                source->playOneShot(clip);
            }
        }
    }
    // The switch waits for the animation event, so thisColour is still the colour being replaced:
    // old colour 2 adds one to counter 28.
    const int old = static_cast<int>(current->thisColour);
    if (IsAdd && old >= 0 && old <= 5) {
        HeroEvents::AddHeroScollNumber(26 + old, 1);
    }
    return true;
}

void ChessTranslation::AddAnimation() {
    ::ChessC* piece = ChessC.get();
    if (!piece) {
        return;
    }
    if (ChessColour* colour = piece->colourC.get()) {
        colour->SetColour(newcolor);
    }
    if (ChessClear* clear = piece->clearC.get()) {
        // Keeps the clearing path in step with the colour: a piece turned black is deleted by
        // Clear, and one turned from black to another colour gives mana again.
        clear->CanClear = newcolor != TableEnums::ChessColourType::Hurt_Black;
    }
    if (GameManager* board = piece->GMC.get()) {
        board->ClearAll();
        // On the piece itself, so the refill stops if the piece goes.
        startTask(board->AllFill());
    }
}

void ChessTranslation::BrokeFreeze() {
    if (auto* anim = getComponent<hx::Animator>()) {
        anim->play(BrokeFreezeAni);
    }
    // A run scanned twice in one frame asks twice; one break is enough.
    if (isInvoking("BrokeFreezeAnimation")) {
        return;
    }
    invoke("BrokeFreezeAnimation", 0.5f, [this] { BrokeFreezeAnimation(); });
}

void ChessTranslation::BrokeFreezeAnimation() {
    ::ChessC* piece = ChessC.get();
    if (!piece || !piece->colourC) {
        return;
    }
    if (GameManager* board = piece->GMC.get()) {
        // Cell and colour are read when the timer fires, so they are the piece's current ones.
        board->BrokeFreeze(piece->x, piece->y, piece->colourC->thisColour);
    }
}

#pragma once

// Recolouring a board piece (adding and transforming) and breaking its freeze.

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/TableEnums.h"

#include <memory>
#include <string>

class ChessC;

class ChessTranslation : public hx::Component, public hx::AnimationEventReceiver {
    HX_COMPONENT(ChessTranslation)

public:
    hx::Handle<::ChessC> ChessC;
    std::shared_ptr<hx::Template> Effect;
    std::string whiteTrans;
    hx::Handle<hx::SpriteRenderer> PlusSPR; // shows the coming colour during the add animation
    std::string chessAddAni = "Add";        // animator states
    std::string chessTransAni = "Trans";
    std::string BeFreeze = "BeFreeze";
    std::string BrokeFreezeAni = "BrokeFreeze";
    std::shared_ptr<const hx::AudioClip> AddAu;
    std::shared_ptr<const hx::AudioClip> TransAu;
    TableEnums::ChessColourType newcolor = TableEnums::ChessColourType::Light_Yellow;
    HX_FIELDS(ChessC, Effect, whiteTrans, PlusSPR, chessAddAni, chessTransAni, BeFreeze, BrokeFreezeAni,
              AddAu, TransAu, newcolor)

    void awake() override;
    void onAnimationEvent(std::string_view function, std::optional<int> arg) override;
    bool handlesAnimationEvent(std::string_view function) const override {
        return function == "AddAnimation";
    }

    // Starts recolouring; false when the piece has no colour or already has this one.
    bool ChessAdd(TableEnums::ChessColourType colour, bool IsAdd);
    // The add animation's event: the new colour shows.
    void AddAnimation();
    void BrokeFreeze();
    void BrokeFreezeAnimation();
};

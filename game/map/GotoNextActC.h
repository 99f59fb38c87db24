#pragma once

// The act banner: its rising clip at an act change (its event calls AniHappen, which builds the new
// region) and its start clip at the start of a tower run. The clips are states of the animator on the
// banner's object.

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace hx {
class Animator;
namespace ui {
class Text;
}
} // namespace hx

class GotoNextActC : public hx::Component, public hx::AnimationEventReceiver {
    HX_COMPONENT(GotoNextActC)

public:
    hx::Handle<hx::Animator> Animator;
    std::string UpAni;    // played at an act change
    std::string StartAni; // played by the tower at a run start
    hx::Handle<hx::ui::Text> Title; // the banner's words: the act that begins
    HX_FIELDS(Animator, UpAni, StartAni, Title)

    void awake() override;

    void StartGotoNextAct();
    void StartStart();
    // The banner's animation event: in a campaign, the map builds the new region.
    void AniHappen();

    void onAnimationEvent(std::string_view function, std::optional<int> arg) override;
    bool handlesAnimationEvent(std::string_view function) const override { return function == "AniHappen"; }
};

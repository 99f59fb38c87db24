/*
 * Chooses and plays the animator state of the hero's figure. Move, Stop and AniRefresh only raise
 * TypeSwitch; the next update clears it, plays the clip and, while moving, a step sound. JudgeAni
 * bypasses the flag and plays at once.
 */
#include "game/map/BMHeroC.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"

void BMHeroC::awake() {
    if (!Animator) {
        Animator = getComponent<hx::Animator>();
    }
    // A controller already on the animator is kept; the named one is loaded only to fill a gap.
    if (Animator && !Controller.empty() && !Animator->controller()) {
        Animator->setController(hx::AnimatorController::load(Controller));
    }
}

void BMHeroC::update() {
    if (!TypeSwitch) {
        return;
    }
    // Cleared so that one request gives one clip start and one sound, not one per frame.
    TypeSwitch = false;
    const Globle* g = Globle::Ins();
    const bool atSea = g && g->IsSea;
    Play(ClipFor(atSea, IsMove));
    if (IsMove) {
        PlayOnMap(atSea ? SeaGo : HorseGo);
    }
}

void BMHeroC::Move(FaceType faceType) {
    NowFaceType = faceType;
    IsMove = true;
    TypeSwitch = true;
}

void BMHeroC::Stop() {
    IsMove = false;
    TypeSwitch = true;
}

void BMHeroC::AniRefresh() {
    TypeSwitch = true;
}

void BMHeroC::JudgeAni() {
    const Globle* g = Globle::Ins();
    Play(ClipFor(g && g->IsSea, false));
}

// A smaller y is south. From (4, 6) to (5, 5), x grows and y falls, giving SE.
BMHeroC::FaceType BMHeroC::StepFacing(int cx, int cy, int tx, int ty) {
    if (tx == cx) {
        return ty < cy ? FaceType::S : FaceType::N;
    }
    if (tx > cx) {
        return ty < cy ? FaceType::SE : FaceType::NE;
    }
    return ty < cy ? FaceType::SW : FaceType::NW;
}

const std::string& BMHeroC::ClipFor(bool atSea, bool moving) const {
    const auto face = static_cast<std::size_t>(NowFaceType);
    // At sea, standing and moving share one clip.
    if (atSea) {
        return C[face];
    }
    return moving ? Z[face] : T[face];
}

void BMHeroC::Play(const std::string& state) {
    if (Animator && !state.empty()) {
        Animator->play(state);
    }
}

void BMHeroC::PlayOnMap(const std::string& sound) {
    BMapC* map = BMapC::Ins();
    if (!map || sound.empty()) {
        return;
    }
    if (auto* source = map->getComponent<hx::AudioSource>()) {
        source->playOneShot(hx::AudioClip::load(sound));
    }
}

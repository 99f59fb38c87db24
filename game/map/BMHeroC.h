#pragma once

// The hero's figure on the map: which way it faces, and whether it stands, rides or sails. The step
// (BMapC::HeroMove) turns and starts it, the arrival stops it; the figure picks its clip again only
// when asked (TypeSwitch), so a change of Globle.IsSea shows at the next Move, Stop, AniRefresh or
// JudgeAni. The clips are animator states named after the entries of T (standing), Z (riding) and C
// (at sea), indexed by the facing; the figure's template ("Hero" in AB/bmhero.wenjian) names them and
// its controller.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <array>
#include <memory>
#include <string>

namespace hx {
class Animator;
}

class BMHeroC : public hx::Component {
    HX_COMPONENT(BMHeroC)

public:
    enum class FaceType { N = 0, NE = 1, NW = 2, S = 3, SE = 4, SW = 5 };
    HX_ENUM_NAMES_IN_CLASS(FaceType, N, NE, NW, S, SE, SW)

    hx::Handle<hx::Animator> Animator;
    std::array<std::string, 6> T; // standing, by facing
    std::array<std::string, 6> Z; // riding on land
    std::array<std::string, 6> C; // at sea
    // Sounds ("archive:object"): a land step begins; a fight is launched on land; a sea step begins.
    std::string HorseGo;
    std::string HorseEnd;
    std::string SeaGo;
    // The figure's animator controller ("archive:object"), set on the animator when the figure wakes.
    std::string Controller;
    FaceType NowFaceType = FaceType::S;
    bool IsMove = false;
    bool TypeSwitch = true; // the clip must be chosen again
    HX_FIELDS(Animator, T, Z, C, HorseGo, HorseEnd, SeaGo, Controller, NowFaceType, IsMove, TypeSwitch)
    // Shown on the figure for 4 seconds after a job change (placed by the item views); made by the scene.
    std::shared_ptr<hx::Template> LevelUpeff;

    void awake() override;
    void update() override;

    // Turns the figure and sets it moving.
    void Move(FaceType faceType);
    void Stop();
    // Asks for the clip to be chosen again (boarding or leaving a ship).
    void AniRefresh();
    // Plays the standing or sea clip of the facing at once, without a sound.
    void JudgeAni();

    // The facing of a step from cell (cx, cy) to a neighbour (tx, ty), on the doubled coordinates.
    static FaceType StepFacing(int cx, int cy, int tx, int ty);
    // The clip a figure shows: at sea the sea clip, else riding or standing.
    const std::string& ClipFor(bool atSea, bool moving) const;

private:
    void Play(const std::string& state);
    // Plays a sound once through the map controller's sound source.
    static void PlayOnMap(const std::string& sound);
};

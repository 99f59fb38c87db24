#pragma once

// The map's camera, on the main camera of "BigMap": pushed by the mouse against a screen edge or dragged
// by a finger, zoomed by the wheel or a pinch, and held over the map by four rays cast through points
// near the screen's edges (a side whose ray leaves the map stops moving that way). It jumps to the hero
// or glides towards him.
//
// The camera looks down at the map tilted: it sits 10 units below and 10 in front of the point it looks
// at, so jumping over the hero puts it at (hero x, hero y - 10, its own z).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/input/InputState.h"

#include <cstdint>

namespace hx {
class Camera;
}

class CameraC : public hx::Component {
    HX_COMPONENT(CameraC)

public:
    hx::Handle<hx::Camera> MainCamera;
    // 1 when the ray through the top, bottom, left or right test point hits the map.
    std::uint8_t UpTouch = 0;
    std::uint8_t DownTouch = 0;
    std::uint8_t LeftTouch = 0;
    std::uint8_t RightTouch = 0;
    float CameraSpeed = 0.04f; // scroll step per call, times the setting "ScreenSpeed"
    float CameraFix = 0.15f;   // correction per wheel step when only part of the view is over the map
    float CameraBig = 0.6f;    // field-of-view change per zoom step, degrees
    int MoveLimitHeight = 120; // pixels of the top and bottom scroll bands
    int MoveLimitWidth = 150;  // pixels of the left and right scroll bands
    hx::Touch oldTouch1;       // the two touches when the second finger came down
    hx::Touch oldTouch2;
    hx::Vec2 m_screenPos;     // where the last single touch began
    int UpDownLimit = 80;     // pixels of the top and bottom test points from the edge
    int LeftRightLimit = 120; // pixels of the left and right test points from the edge
    int SetMouseSwich = 0;    // cursor wanted: 1 up, 2 down, 3 left, 4 right, 5 normal
    int SetMouseSwichLast = 0;
    HX_FIELDS(MainCamera, UpTouch, DownTouch, LeftTouch, RightTouch, CameraSpeed, CameraFix, CameraBig,
              MoveLimitHeight, MoveLimitWidth, m_screenPos, UpDownLimit, LeftRightLimit, SetMouseSwich,
              SetMouseSwichLast)

    // The zoom range: a step in acts only above kMinView, a step out only below kMaxView.
    static constexpr float kMinView = 20;
    static constexpr float kMaxView = 45;
    // The camera's offset from the point it looks at.
    static constexpr float kBack = 10;

    void awake() override;
    void update() override;

    // Recomputes the four hit flags.
    void MapRayTouch();
    // One scroll step: 1 up, 2 down, 3 left, 4 right; only towards a side still over the map.
    void MoveCamera(int WayNumber);
    // One zoom step in (narrower view) or out, moving the camera by (XFix, Yfix).
    void ToSmall(float XFix, float Yfix);
    void ToBig(float XFix, float Yfix);
    // Applies the wanted cursor through the MouseC beside the camera.
    void SetMouse();
    // The camera move for a finger drag this frame.
    hx::Vec3 AndroidMovePos();
    // Puts the camera over the hero at once, then keeps the view over the map (KeepOverMap).
    void SetHeroQuick();
    // Moves the view back over the map while one side's test point is beyond its edge and the opposite
    // one on it, in steps of kKeepStep units (at most kKeepSteps).
    void KeepOverMap();
    static constexpr float kKeepStep = 0.1f;
    static constexpr int kKeepSteps = 300;
    // Glides the camera towards the hero's cell, a step a frame, for at most 181 frames, the view kept
    // over the map.
    hx::Task SetHeroSlow();
    // One frame of a fight's launch: the camera moves `share` of the way to the spot over the hero (the
    // view narrows onto him, not onto wherever the screen's middle was) and the view narrows by
    // `narrowing` degrees, never below kLaunchMinView (a view of no angle or less draws nothing sound).
    void CloseInOnHero(float share, float narrowing);
    static constexpr float kLaunchMinView = 6;

private:
    // The edge push waits after the pointer was over the interface until it moves again: a pointer left in
    // a scroll band by a closed window's button would slide the map away at once.
    bool pushHeld_ = false;
    hx::Vec2 heldAt_;
    // Whether the pointer at p may push the view this frame.
    bool PushArmed(hx::Vec2 p, bool overUi);

    // One frame of the glide; false once it is over (centred, held by the map's edge, or nothing to follow).
    bool GlideStep();
    void DesktopUpdate();
    void TouchUpdate();
    void Wheel(float axis);
    // The scroll step of this call: CameraSpeed x "ScreenSpeed".
    float Step() const;
};

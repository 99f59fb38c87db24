#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hx {

class Entity;
class InputState;
class PointerHitProvider;
struct Touch;

// Turns the mouse and the touches into pointer callbacks on components, once per frame in the
// pointer phase.
//
// The target under a pointer is found by asking the hit providers (interface first, see
// PointerHitProvider), else by a ray from the main camera through the point: the nearest collider on
// a layer both the camera's culling mask and eventMask() allow, triggers included, up to the camera's
// far plane. Events go to every active, enabled component of the target object (started first if it
// has not started yet), in this order within a frame, per pointer:
//   exit (old target) / enter (new target) when the target changed, including when an object moved
//   under a still pointer; down on press; up on release to the object that got the down, then click
//   if the release is over that same object; onPointerOver every frame while over a world collider.
// A finger gets enter and down in the frame it touches, and up, click and exit in the frame it lifts
// (a canceled touch gets no click). A dragged finger or mouse keeps entering and leaving what it
// crosses, one object after another; the press stays with the object that got the down.
// A target that is destroyed or deactivated gets nothing more; the state is simply cleaned up.
//
// One pointer system at a time: the newest one constructed is current(). With none installed the
// static queries read false.
class PointerSystem : public EngineSystem {
public:
    PointerSystem();
    ~PointerSystem() override;
    PointerSystem(const PointerSystem&) = delete;
    PointerSystem& operator=(const PointerSystem&) = delete;

    static PointerSystem* current();

    void addHitProvider(PointerHitProvider* provider);
    void removeHitProvider(PointerHitProvider* provider);

    std::uint32_t eventMask() const { return eventMask_; }
    void setEventMask(std::uint32_t mask) { eventMask_ = mask; }

    // Is the mouse (or the finger) over an element of a canvas that counts as interface right now?
    // False with no pointer system, and for a finger that is not touching.
    static bool isPointerOverInterface();
    static bool isPointerOverInterface(int fingerId);

    struct Pick {
        Entity* entity = nullptr;
        bool fromWorld = false;     // a collider hit (gets onPointerOver)
        bool overInterface = false; // a blocking provider hit
    };
    // What is under a pixel now.
    Pick pick(Vec2 pixel) const;
    // The object under the mouse (-1) or a finger as of the last pointer phase, or nullptr.
    Entity* hovered(int pointerId = -1) const;

    void pointerPhase() override;
    void shutdown() override;

private:
    struct Pointer {
        int id = -1;
        Handle<Entity> over;
        bool overWorld = false;
        std::array<Handle<Entity>, 3> pressed;
        std::array<bool, 3> isPressed{};
    };

    void updateMouse(const InputState& input);
    void updateTouch(const Touch& touch);
    Pointer& touchPointer(int fingerId);
    void moveTo(Pointer& p, const Pick& target, const PointerEvent& ev);
    void press(Pointer& p, int button, const PointerEvent& ev);
    void release(Pointer& p, int button, const PointerEvent& ev, bool allowClick);
    static void sendOver(Pointer& p);

    std::vector<PointerHitProvider*> providers_;
    std::uint32_t eventMask_ = 0xffffffffu;
    Pointer mouse_;
    std::vector<Pointer> touches_;
};

} // namespace hx

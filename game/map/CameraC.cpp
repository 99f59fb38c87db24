#include "game/map/CameraC.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "game/battle/MouseC.h"
#include "game/data/Globle.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"

#include <algorithm>
#include <cmath>

namespace {

// The glide gives up after this many frames whether or not it got there.
constexpr int kGlideFrames = 180;

struct ScreenSize {
    int w = 0;
    int h = 0;
};

ScreenSize Screen() {
    ScreenSize s;
    hx::RenderTarget::currentSize(s.w, s.h);
    return s;
}

// Whether the screen point looks at the map. The cells' colliders are circles inside their hexagons,
// so the corners where three cells meet would read as beyond the map and stop the view (or push it
// away) at random places inside it: the map's extent is the union of its cells' hexagons, on the
// plane the cells lie in (z = 0). Without a map the colliders decide.
bool HitsMap(const hx::Camera& camera, int x, int y) {
    const hx::Ray ray = camera.screenPointToRay({static_cast<float>(x), static_cast<float>(y)});
    const BMapC* map = BMapC::Ins();
    if (!map || map->Grids.empty()) {
        return hx::Physics::raycast(ray).has_value();
    }
    if (std::fabs(ray.direction.z) < 1e-6f) {
        return false;
    }
    const float along = -ray.origin.z / ray.direction.z;
    if (along < 0) {
        return false;
    }
    const hx::Vec3 ground = ray.origin + ray.direction * along;
    return map->Layout().CellAt({ground.x, ground.y}) >= 0;
}

bool MapBusy() {
    const BMapC* map = BMapC::Ins();
    return map && map->IsOnFight;
}

} // namespace

void CameraC::awake() {
    MainCamera = getComponent<hx::Camera>();
    transform().setPosition({0, -kBack, -kBack});
}

float CameraC::Step() const {
    return CameraSpeed * hx::Settings::getFloat("ScreenSpeed", 1.0f);
}

void CameraC::update() {
    // A fight is being launched: the view narrows on its own and the map takes no input.
    if (MapBusy()) {
        return;
    }
    const Globle* g = Globle::Ins();
    if (g && g->IsAndroid) {
        TouchUpdate();
    } else {
        DesktopUpdate();
    }
}

void CameraC::DesktopUpdate() {
    const Globle* g = Globle::Ins();
    const bool tutorialDone = g && g->UnBlockTeach[0] != 0;
    const bool overUi = Globle::IsPointerOverUIObject();
    const ScreenSize s = Screen();
    const hx::Vec2 p = hx::Input::mousePosition();
    // A mouse the platform has not reported yet stands in the window's top-left corner: it would push
    // the view up and left until that corner of the map came into view.
    const hx::InputState* input = hx::Input::current();
    const bool seen = input && input->mouseSeen();
    const bool armed = PushArmed(p, overUi);
    if (tutorialDone && !overUi && seen && armed) {
        if (p.x < static_cast<float>(MoveLimitWidth)) {
            SetMouseSwich = 3;
            MapRayTouch();
            MoveCamera(3);
        }
        if (p.x > static_cast<float>(s.w - MoveLimitWidth)) {
            SetMouseSwich = 4;
            MapRayTouch();
            MoveCamera(4);
        }
        if (p.y < static_cast<float>(MoveLimitHeight)) {
            SetMouseSwich = 2;
            MapRayTouch();
            MoveCamera(2);
        }
        if (p.y > static_cast<float>(s.h - MoveLimitHeight)) {
            SetMouseSwich = 1;
            MapRayTouch();
            MoveCamera(1);
        }
    }
    const bool inside =
        p.x > static_cast<float>(MoveLimitWidth) && p.x < static_cast<float>(s.w - MoveLimitWidth) &&
        p.y > static_cast<float>(MoveLimitHeight) && p.y < static_cast<float>(s.h - MoveLimitHeight);
    if (inside || overUi) {
        SetMouseSwich = 5;
    }
    const float axis = hx::Input::getAxis("Mouse ScrollWheel");
    if (axis != 0 && !overUi) {
        Wheel(axis);
    }
    SetMouse();
    if (hx::Input::getButtonDown("Jump") && !(g && g->UnBlockTeach[1] == 1)) {
        SetHeroQuick();
    }
    const BMapC* map = BMapC::Ins();
    if (map && map->BMHero && g) {
        const hx::Vec3 d = transform().position() - map->BMHero->transform().position();
        if (d.length() > 20) {
            const_cast<Globle*>(g)->OpenBigTips(48);
        }
    }
}

bool CameraC::PushArmed(hx::Vec2 p, bool overUi) {
    if (overUi) {
        pushHeld_ = true;
        heldAt_ = p;
    } else if (pushHeld_ && (p - heldAt_).length() > 0.5f) {
        pushHeld_ = false;
    }
    return !pushHeld_;
}

void CameraC::Wheel(float axis) {
    MapRayTouch();
    const bool plain =
        LeftTouch == RightTouch || (UpTouch == 1 && DownTouch == 1) || (UpTouch == 0 && DownTouch == 0);
    float xFix = 0;
    float yFix = 0;
    if (!plain) {
        xFix = CameraFix * static_cast<float>(RightTouch - LeftTouch);
        yFix = CameraFix * static_cast<float>(UpTouch - DownTouch);
    }
    if (axis < 0) {
        ToSmall(xFix, yFix);
    } else {
        ToBig(xFix, yFix);
    }
    // A wider view near an edge would take in the backdrop beyond it.
    KeepOverMap();
}

void CameraC::TouchUpdate() {
    const Globle* g = Globle::Ins();
    if (hx::Input::touchCount() < 1 || !(g && g->UnBlockTeach[0] != 0)) {
        return;
    }
    if (hx::Input::touchCount() == 1) {
        const hx::Touch t = hx::Input::getTouch(0);
        if (t.phase == hx::TouchPhase::Began) {
            m_screenPos = t.position;
        } else if (t.phase == hx::TouchPhase::Moved) {
            const hx::Vec3 d = AndroidMovePos();
            // Along the camera's own axes: with the tilt a vertical drag also changes its depth.
            hx::Transform& tr = transform();
            tr.setPosition(tr.position() + tr.right() * d.x + tr.up() * d.y);
        }
        return;
    }
    const hx::Touch t0 = hx::Input::getTouch(0);
    const hx::Touch t1 = hx::Input::getTouch(1);
    if (t1.phase == hx::TouchPhase::Began) {
        oldTouch1 = t0;
        oldTouch2 = t1;
        return;
    }
    const float d = (t0.position - t1.position).length() - (oldTouch1.position - oldTouch2.position).length();
    if (d > 0) {
        ToSmall(0, 0);
    } else if (d < 0) {
        ToBig(0, 0);
    }
    KeepOverMap();
}

void CameraC::MapRayTouch() {
    const hx::Camera* camera = MainCamera.get();
    if (!camera) {
        UpTouch = DownTouch = LeftTouch = RightTouch = 0;
        return;
    }
    const ScreenSize s = Screen();
    DownTouch = HitsMap(*camera, s.w / 2, UpDownLimit) ? 1 : 0;
    UpTouch = HitsMap(*camera, s.w / 2, s.h - UpDownLimit) ? 1 : 0;
    LeftTouch = HitsMap(*camera, LeftRightLimit, s.h / 2) ? 1 : 0;
    RightTouch = HitsMap(*camera, s.w - LeftRightLimit, s.h / 2) ? 1 : 0;
}

void CameraC::MoveCamera(int WayNumber) {
    hx::Transform& tr = transform();
    hx::Vec3 p = tr.position();
    const float step = Step();
    if (WayNumber == 1 && UpTouch == 1) {
        p.y += step;
    } else if (WayNumber == 2 && DownTouch == 1) {
        p.y -= step;
    } else if (WayNumber == 3 && LeftTouch == 1) {
        p.x -= step;
    } else if (WayNumber == 4 && RightTouch == 1) {
        p.x += step;
    }
    tr.setPosition(p);
}

void CameraC::ToSmall(float XFix, float Yfix) {
    hx::Camera* camera = MainCamera.get();
    if (!camera || camera->fieldOfView <= kMinView) {
        return;
    }
    transform().setPosition(transform().position() + hx::Vec3{XFix, Yfix, 0});
    camera->fieldOfView -= CameraBig;
}

void CameraC::ToBig(float XFix, float Yfix) {
    hx::Camera* camera = MainCamera.get();
    if (!camera || camera->fieldOfView >= kMaxView) {
        return;
    }
    transform().setPosition(transform().position() + hx::Vec3{XFix, Yfix, 0});
    camera->fieldOfView += CameraBig;
}

void CameraC::SetMouse() {
    if (SetMouseSwich != SetMouseSwichLast) {
        if (auto* mouse = getComponent<MouseC>()) {
            switch (SetMouseSwich) {
            case 1:
                mouse->TransCursor(MouseC::CursorType::Move1);
                break;
            case 2:
                mouse->TransCursor(MouseC::CursorType::Move2);
                break;
            case 3:
                mouse->TransCursor(MouseC::CursorType::Move3);
                break;
            case 4:
                mouse->TransCursor(MouseC::CursorType::Move4);
                break;
            case 5:
                mouse->TransCursor(MouseC::CursorType::Normal);
                break;
            default:
                break;
            }
        }
    }
    SetMouseSwichLast = SetMouseSwich;
}

hx::Vec3 CameraC::AndroidMovePos() {
    MapRayTouch();
    if (hx::Input::touchCount() < 1) {
        return {};
    }
    const hx::Vec2 move = hx::Input::getTouch(0).deltaPosition;
    const float dt = hx::Time::deltaTime();
    float dx = -0.15f * move.x * dt;
    float dy = -0.15f * move.y * dt;
    if ((move.x > 0 && LeftTouch == 0) || (move.x < 0 && RightTouch == 0)) {
        dx = 0;
    }
    if ((move.y > 0 && DownTouch == 0) || (move.y < 0 && UpTouch == 0)) {
        dy = 0;
    }
    return {dx, dy, 0};
}

void CameraC::SetHeroQuick() {
    const BMapC* map = BMapC::Ins();
    if (!map || !map->BMHero) {
        return;
    }
    const hx::Vec3 hero = map->BMHero->transform().position();
    transform().setPosition({hero.x, hero.y - kBack, transform().position().z});
    KeepOverMap();
}

void CameraC::CloseInOnHero(float share, float narrowing) {
    const BMapC* map = BMapC::Ins();
    if (map && map->BMHero) {
        const hx::Vec3 hero = map->BMHero->transform().position();
        const hx::Vec3 at = transform().position();
        const hx::Vec3 over{hero.x, hero.y - kBack, at.z};
        transform().setPosition(at + (over - at) * share);
    }
    if (hx::Camera* camera = MainCamera.get()) {
        camera->fieldOfView = std::max(kLaunchMinView, camera->fieldOfView - narrowing);
    }
}

void CameraC::KeepOverMap() {
    // Over a hero near the map's edge half the view would show the backdrop beyond it: the view moves
    // back in, a short step at a time, while one side's test point is off the map and the other's on it
    // (with both off, the whole map is in view and nothing moves).
    for (int i = 0; i < kKeepSteps; ++i) {
        MapRayTouch();
        hx::Vec3 p = transform().position();
        const hx::Vec3 before = p;
        if (LeftTouch == 0 && RightTouch == 1) {
            p.x += kKeepStep;
        } else if (RightTouch == 0 && LeftTouch == 1) {
            p.x -= kKeepStep;
        }
        if (DownTouch == 0 && UpTouch == 1) {
            p.y += kKeepStep;
        } else if (UpTouch == 0 && DownTouch == 1) {
            p.y -= kKeepStep;
        }
        if (p == before) {
            return;
        }
        transform().setPosition(p);
    }
}

hx::Task CameraC::SetHeroSlow() {
    for (int t = 0; t <= kGlideFrames && GlideStep(); ++t) {
        auto wait = hx::nextFrame();
        co_await wait;
    }
}

bool CameraC::GlideStep() {
    const BMapC* map = BMapC::Ins();
    const hx::Camera* camera = MainCamera.get();
    if (!map || !map->NowGrid || !camera) {
        return false;
    }
    // The cell's offset from the middle of the screen, and how far one frame's steps move it there.
    const hx::Vec3 cell = map->NowGrid->transform().position();
    const hx::Vec3 at = camera->worldToScreenPoint(cell);
    const ScreenSize s = Screen();
    const float ox = at.x - static_cast<float>(s.w / 2);
    const float oy = at.y - static_cast<float>(s.h / 2);
    const float step = 2 * Step();
    const hx::Vec3 nx = camera->worldToScreenPoint(cell + hx::Vec3{step, 0, 0});
    const hx::Vec3 ny = camera->worldToScreenPoint(cell + hx::Vec3{0, step, 0});
    const float pxX = std::fabs(nx.x - at.x);
    const float pxY = std::fabs(ny.y - at.y);
    // Within half a frame's step on both axes the cell is as near the middle as the steps get it.
    const bool moveX = std::fabs(ox) > pxX * 0.5f;
    const bool moveY = std::fabs(oy) > pxY * 0.5f;
    if (!moveX && !moveY) {
        return false;
    }
    MapRayTouch();
    const hx::Vec3 before = transform().position();
    if (moveX) {
        const int way = ox < 0 ? 3 : 4;
        MoveCamera(way);
        MoveCamera(way);
    }
    if (moveY) {
        const int way = oy < 0 ? 2 : 1;
        MoveCamera(way);
        MoveCamera(way);
    }
    // A step that took a side's test point beyond the map's edge is taken back at once, and the edge
    // ends the glide there (going on would only step out and back every frame).
    const hx::Vec3 moved = transform().position();
    KeepOverMap();
    return moved != before && transform().position() == moved;
}

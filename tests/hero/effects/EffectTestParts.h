#pragma once

// Small pieces the effect tests share: a waiter component that awaits an effect's landing and notes the
// frame, and projectiles built in code with a flight picture and a burst picture.

#include "TestEngine.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "game/hero/ThrowBurst.h"
#include "game/hero/effects/Effects.h"
#include "game/hero/effects/ThrowBurstCurve.h"

#include <cstdint>

namespace effecttest {

// Awaits Effects::Landed on the effect it is given and notes the frame it went on.
class Waiter : public hx::Component {
    HX_COMPONENT(Waiter)

public:
    std::int64_t resumedFrame = -1;
    int cap = Effects::kLandedFrameCap;

    void Watch(hx::Handle<hx::Entity> effect) { startTask(Wait(effect, cap)); }
    bool Resumed() const { return resumedFrame >= 0; }

private:
    hx::Task Wait(hx::Handle<hx::Entity> effect, int frames) {
        co_await Effects::Landed(effect, frames);
        resumedFrame = hx::Time::frameCount();
    }
};

inline Waiter* MakeWaiter() {
    return hx::Entity::create("Waiter")->addComponent<Waiter>();
}

// A straight projectile at `at` with a flight child "Go" and a hidden burst child "End".
inline ThrowBurst* MakeThrow(hx::Vec3 at, bool isEnemy, int target, float speed = 6.0f) {
    auto tpl = hx::Template::create("Shot");
    hx::Entity& root = tpl->root();
    hx::Entity* go = root.createChild("Go");
    hx::Entity* end = root.createChild("End");
    end->setActive(false);
    auto* shot = root.addComponent<ThrowBurst>();
    shot->speed = speed;
    shot->GoGo = {go};
    shot->EndGo = {end};
    hx::Entity* e = hx::instantiate(*tpl, at);
    auto* live = e->getComponent<ThrowBurst>();
    live->IsEnemy = isEnemy;
    live->Target = target;
    return live;
}

inline ThrowBurstCurve* MakeCurve(hx::Vec3 at, bool isEnemy, int target) {
    hx::Entity* e = hx::Entity::create("Curve");
    e->transform().setPosition(at);
    auto* curve = e->addComponent<ThrowBurstCurve>();
    curve->IsEnemy = isEnemy;
    curve->Target = target;
    return curve;
}

} // namespace effecttest

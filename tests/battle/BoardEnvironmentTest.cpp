// Environment states in the battle scene: the icon row under IconDi and the scene effect, on screen.

#include "BoardFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/EnvironmentStates.h"
#include "game/hero/TideIconC.h"
#include "game/hero/TidesC.h"

#include <cstdlib>

namespace battletest {
namespace {

class EnvironmentScene : public BoardFixture {
protected:
    void SetUp() override { Open(9, 9); }

    EnvironmentStates& Env() { return *Fight().EnvironmentStates; }

    hx::Vec3 Screen(const hx::Entity* e) {
        return hx::Camera::main()->worldToScreenPoint(e->transform().position());
    }

    static bool OnScreen(hx::Vec3 s, const hx::Vec2& size) {
        return s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
    }
};

TEST_F(EnvironmentScene, IconsLineUpUnderIconDiAndTheEffectPlays) {
    Env().EnvironmentStatesAdd(0, 3, {2});
    Env().EnvironmentStatesAdd(3, 2, {});
    t.stepSeconds(1.0);

    const hx::Entity* iconDi = Fight().IconDi.get();
    ASSERT_NE(iconDi, nullptr);
    ASSERT_EQ(iconDi->childCount(), 2u);
    const hx::Entity* sword = Env().GetStatesIcon(0);
    const hx::Entity* water = Env().GetStatesIcon(3);
    ASSERT_TRUE(sword && water);
    EXPECT_EQ(sword->parent(), iconDi);
    EXPECT_EQ(sword->getComponent<TideIconC>()->Text->text, "3");
    EXPECT_EQ(water->getComponent<TideIconC>()->Text->text, "2");
    // Side by side in the order they came, both inside the camera's view.
    const hx::Vec3 a = Screen(sword);
    const hx::Vec3 b = Screen(water);
    EXPECT_GT(b.x, a.x + 10);
    EXPECT_NEAR(a.y, b.y, 0.5);
    const hx::Vec2 size(static_cast<float>(t.backend().width()), static_cast<float>(t.backend().height()));
    EXPECT_TRUE(OnScreen(a, size)) << a.x << ", " << a.y;
    EXPECT_TRUE(OnScreen(b, size)) << b.x << ", " << b.y;

    hx::Entity* effect = Env().GetStatesEff(3);
    ASSERT_NE(effect, nullptr);
    std::size_t motes = 0;
    for (hx::ParticleSystem* ps : effect->getComponentsInChildren<hx::ParticleSystem>(true)) {
        motes += ps->particleCount();
    }
    EXPECT_GT(motes, 0u);
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/board_env.png"));
    }

    // A new non-zero tide closes the water one: its icon goes at once, its effect stops emitting and is
    // gone five seconds later; the sword tide stays first in the row.
    hx::Handle<hx::Entity> oldEffect = Env().GetStatesEff(3);
    Env().EnvironmentStatesAdd(5, 1, {});
    t.step();
    EXPECT_EQ(Env().GetStatesIcon(3), nullptr);
    EXPECT_EQ(Env().GetStatesEff(3), nullptr);
    ASSERT_TRUE(oldEffect);
    for (hx::ParticleSystem* ps : oldEffect->getComponentsInChildren<hx::ParticleSystem>(true)) {
        EXPECT_EQ(ps->rateOverTime, 0);
    }
    EXPECT_EQ(iconDi->childCount(), 2u);
    EXPECT_EQ(iconDi->child(0), Env().GetStatesIcon(0));
    t.stepSeconds(5.1);
    EXPECT_FALSE(oldEffect);
}

} // namespace
} // namespace battletest

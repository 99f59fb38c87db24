#pragma once

// The battle scene with the real content: four minions and four enemies in their slots, and the effect
// showcase the scene places, ready for effects to be made over the battle screen.

#include "../../minions/MinionFixture.h"
#include "engine/platform/Random.h"
#include "game/data/Globle.h"
#include "game/data/heroDateBase.h"
#include "game/hero/effects/EffectShowcase.h"
#include "game/map/BigTipsC.h"

#include <cstdlib>
#include <string>

namespace effecttest {

class EffectFixture : public miniontest::MinionFixture {
public:
    EffectShowcase* showcase = nullptr;

    void SetUp() override {
        MinionFixture::SetUp();
        showcase = t.findComponent<EffectShowcase>();
        ASSERT_NE(showcase, nullptr);
    }

    // Cards of the test run's deck in the minion slots and act-one enemies in the enemy slots.
    void Army() {
        Place(0, 334, 12, 3, 2, 2);
        Place(1, 335, 10, 4, 0, 3);
        Place(2, 336, 9, 2, 0, 4);
        Place(3, 16, 11, 3, 1, 1);
        const int enemies[4] = {1, 6, 10, 192};
        for (int i = 0; i < 4; ++i) {
            e[static_cast<std::size_t>(i)]->IntoDate(enemies[i]);
        }
        t.step(3);
        CloseTips();
    }

    // The first fight's one-time tips would cover the effects and the lower row's markers.
    void CloseTips() {
        auto* tips = t.findComponent<BigTipsC>();
        Globle* g = Globle::Ins();
        if (!tips || !g || !g->HeroDateBase) {
            return;
        }
        for (int n = 0; n < static_cast<int>(g->HeroDateBase->BigTipsDate.size()); ++n) {
            if (!BigTipsC::JudgeOpened(n)) {
                g->UnBlockTips.push_back(n);
            }
        }
        tips->Close();
        t.step();
    }

    void Capture(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
        }
    }
};

} // namespace effecttest

// The enemy slot binds the sorting behaviours of its animator when the scene starts, so an attack state
// raises this slot and the next state puts it back.

#include "TestEngine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/SortingC.h"
#include "game/enemies/EnemyC.h"

#include <gtest/gtest.h>

namespace {

// Each state carries its own SortingC factory, so the controller yields two behaviours. The first
// number of Make ends up on the canvas and the second on the sorting group, which keeps the bar
// one above its slot.
std::shared_ptr<const hx::AnimatorController> slotController() {
    auto c = std::make_shared<hx::AnimatorController>();
    c->name = "EnemySlot";
    c->addClip(hx::AnimationClip("Idle", 1, true));
    c->addClip(hx::AnimationClip("Attack", 0.5f));
    c->addState("Idle", "Idle").factories.push_back(SortingC::Make(10, 9));
    c->addState("Attack", "Attack").factories.push_back(SortingC::Make(21, 20));
    return c;
}

TEST(EnemySlotBinding, BindsItsAnimatorsSortingBehavioursAtStart) {
    hxtest::TestEngine t(hxtest::TestEngine::Options{.systems = true});
    hx::Entity* e = hx::Entity::create("Enemy0");
    auto* group = e->addComponent<hx::SortingGroup>();
    hx::Entity* bar = e->createChild("Bar");
    bar->addComponent<hx::ui::RectTransform>();
    auto* canvas = bar->addComponent<hx::ui::Canvas>();
    canvas->renderMode = hx::ui::RenderMode::WorldSpace;
    auto* animator = e->addComponent<hx::Animator>();
    animator->setController(slotController());
    auto* enemy = e->addComponent<EnemyC>();

    // The first step starts the slot, which collects the behaviours, and applies the Idle orders.
    // The whole entity has to be built before it.
    t.step();
    ASSERT_EQ(enemy->SortingCs.size(), 2u);
    for (SortingC* s : enemy->SortingCs) {
        // The behaviour of Attack is bound too, although that state has not been entered yet.
        EXPECT_EQ(s->EnemyC.get(), enemy);
    }
    EXPECT_EQ(group->sortingOrder, 9);
    EXPECT_EQ(canvas->sortingOrder, 10);

    // No step follows: play must apply the new state's sorting at once, moving the group from 9 to
    // 20 and the canvas from 10 to 21.
    animator->play("Attack");
    EXPECT_EQ(group->sortingOrder, 20);
    EXPECT_EQ(canvas->sortingOrder, 21);
}

} // namespace

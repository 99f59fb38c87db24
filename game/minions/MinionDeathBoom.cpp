#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/UnitSlotParts.h"

// The shatter of a dying minion's picture; it runs on after the slot has been emptied.
hx::Task MinionSkill::DeathBoom() {
    hx::Handle<hx::SpriteRenderer> picture;
    if (MinionC) {
        picture = MinionC->Tu;
    }
    hx::Task shatter = UnitSlotParts::Shatter(picture, hx::Vec3{0, 0, 0});
    co_await std::move(shatter);
}

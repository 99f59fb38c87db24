#include "game/minions/MinionC.h"
#include "game/minions/MinionSkill.h"
#include "game/minions/UnitSlotParts.h"

// The shatter of a dying minion's picture; it runs on after the slot has been emptied.
hx::Task MinionSkill::DeathBoom() {
    co_await UnitSlotParts::Shatter(MinionC ? MinionC->Tu : hx::Handle<hx::SpriteRenderer>{},
                                    hx::Vec3{0, 0, 0});
}

// The equipment effects after every used skill: written with the hero skills by number.

#include "engine/platform/Log.h"
#include "game/hero/SkillC.h"

hx::Task SkillC::SrollItemEvent() {
    hx::Log::warning("SkillC::SrollItemEvent: the after-skill item effects are not built yet");
    co_return;
}

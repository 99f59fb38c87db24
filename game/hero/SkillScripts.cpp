#include "game/hero/SkillScripts.h"

namespace SkillScripts {

// Built once on first use and never changed: code, not game state. The bodies are written skill by
// skill; each file of bodies adds its fill function here.
const Tables& All() {
    static const Tables t = [] {
        Tables filled;
        FillStarterHeroSkills(filled);
        return filled;
    }();
    return t;
}

SkillScript Fire(int skillNumber) {
    const SkillScript* s = All().Fire.Find(skillNumber);
    return s ? *s : nullptr;
}

SkillScript Combo(int skillNumber) {
    const SkillScript* s = All().Combo.Find(skillNumber);
    return s ? *s : nullptr;
}

} // namespace SkillScripts

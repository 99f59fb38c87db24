#include "game/hero/SkillScripts.h"

#include <array>

namespace {

// Indexed by skill number 0..40; the bodies are written skill by skill.
constexpr std::size_t kSkillCount = 41;
constexpr std::array<SkillScript, kSkillCount> kFire{};
constexpr std::array<SkillScript, kSkillCount> kCombo{};

SkillScript Lookup(const std::array<SkillScript, kSkillCount>& table, int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= table.size()) {
        return nullptr;
    }
    return table[static_cast<std::size_t>(number)];
}

} // namespace

namespace SkillScripts {

SkillScript Fire(int skillNumber) {
    return Lookup(kFire, skillNumber);
}

SkillScript Combo(int skillNumber) {
    return Lookup(kCombo, skillNumber);
}

} // namespace SkillScripts

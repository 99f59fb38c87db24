#include "game/hero/SkillC.h"

#include "engine/platform/Log.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"

const SkillDateBase::ActiveSkill* SkillC::Row(int number) {
    const Globle* g = Globle::Ins();
    const ::SkillDateBase* table = g ? g->SkillDateBase.get() : nullptr;
    if (!table || number < 0 || static_cast<std::size_t>(number) >= table->ActiveSkillDate.size()) {
        return nullptr;
    }
    return &table->ActiveSkillDate[static_cast<std::size_t>(number)];
}

// The button lands in slices; until then these operations only say so.
void SkillC::InsSkill(int, ::HeroC*) {
    hx::Log::warning("SkillC::SkillC::InsSkill: not built yet");
}

void SkillC::SkillRefresh() {
    hx::Log::warning("SkillC::SkillC::SkillRefresh: not built yet");
}

void SkillC::ManaAdd(ColourType, int) {
    hx::Log::warning("SkillC::SkillC::ManaAdd: not built yet");
}

hx::Task SkillC::ComboAdd(ColourType) {
    hx::Log::warning("SkillC::SkillC::ComboAdd: not built yet");
    co_return;
}

void SkillC::ClickSkillMode() {
    hx::Log::warning("SkillC::SkillC::ClickSkillMode: not built yet");
}

hx::Task SkillC::SkillModeOn() {
    hx::Log::warning("SkillC::SkillC::SkillModeOn: not built yet");
    co_return;
}

void SkillC::SkillModeOff() {
    hx::Log::warning("SkillC::SkillC::SkillModeOff: not built yet");
}

void SkillC::SkillOver() {
    hx::Log::warning("SkillC::SkillC::SkillOver: not built yet");
}

hx::Task SkillC::SkillFire(hx::Handle<hx::Entity>) {
    hx::Log::warning("SkillC::SkillC::SkillFire: not built yet");
    co_return;
}

hx::Task SkillC::ComboSkill() {
    hx::Log::warning("SkillC::SkillC::ComboSkill: not built yet");
    co_return;
}

hx::Task SkillC::SrollItemEvent() {
    hx::Log::warning("SkillC::SkillC::SrollItemEvent: not built yet");
    co_return;
}

void SkillC::update() {}

void SkillC::onPointerOver() {}

SkillC::ColourType SkillC::ExpectedCombo() const {
    hx::Log::warning("SkillC::SkillC::ExpectedCombo: not built yet");
    return ColourType::Empty;
}

bool SkillC::FitsTarget(const hx::Entity&) const {
    hx::Log::warning("SkillC::SkillC::FitsTarget: not built yet");
    return false;
}

void SkillC::Aim() {
    hx::Log::warning("SkillC::SkillC::Aim: not built yet");
}

void SkillC::RaiseTargets(SkillTarget) {
    hx::Log::warning("SkillC::SkillC::RaiseTargets: not built yet");
}

void SkillC::SetReadyLook(bool) {
    hx::Log::warning("SkillC::SkillC::SetReadyLook: not built yet");
}

bool SkillC::IsLive() const {
    return static_cast<bool>(HeroC);
}

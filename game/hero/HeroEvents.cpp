#include "game/hero/HeroEvents.h"

#include "engine/platform/Log.h"
#include "game/battle/GameFightC.h"

void HeroEvents::AddHeroScollNumber(int pos, int addnumber) {
    GameFightC* fight = GameFightC::Ins();
    if (!fight || pos < 0 || static_cast<std::size_t>(pos) >= fight->ActionScrollList.size()) {
        return;
    }
    std::vector<int>& counter = fight->ActionScrollList[static_cast<std::size_t>(pos)];
    if (counter.empty()) {
        counter.push_back(0);
    }
    counter[0] += addnumber;
}

// The hero's behaviour lands in slices; until then these operations only say so.
void HeroEvents::awake() {
    hx::Log::warning("HeroEvents::HeroEvents::awake: not built yet");
}

void HeroEvents::onPointerEnter(const hx::PointerEvent&) {
    hx::Log::warning("HeroEvents::HeroEvents::onPointerEnter: not built yet");
}

void HeroEvents::onPointerExit(const hx::PointerEvent&) {
    hx::Log::warning("HeroEvents::HeroEvents::onPointerExit: not built yet");
}

void HeroEvents::onAnimationEvent(std::string_view, std::optional<int>) {
    hx::Log::warning("HeroEvents::HeroEvents::onAnimationEvent: not built yet");
}

bool HeroEvents::handlesAnimationEvent(std::string_view function) const {
    return function == "AttackAnimation";
}

void HeroEvents::Aura() {
    hx::Log::warning("HeroEvents::HeroEvents::Aura: not built yet");
}

void HeroEvents::Buff() {
    hx::Log::warning("HeroEvents::HeroEvents::Buff: not built yet");
}

void HeroEvents::AddStates(int, int, bool, std::vector<int>) {
    hx::Log::warning("HeroEvents::HeroEvents::AddStates: not built yet");
}

void HeroEvents::CloseStates(int) {
    hx::Log::warning("HeroEvents::HeroEvents::CloseStates: not built yet");
}

void HeroEvents::StatesTrunAdd() {
    hx::Log::warning("HeroEvents::HeroEvents::StatesTrunAdd: not built yet");
}

void HeroEvents::StatesLogic() {
    hx::Log::warning("HeroEvents::HeroEvents::StatesLogic: not built yet");
}

int HeroEvents::GetStatesNumber(int) const {
    hx::Log::warning("HeroEvents::HeroEvents::GetStatesNumber: not built yet");
    return -1;
}

hx::Entity* HeroEvents::GetStatesEff(int) const {
    hx::Log::warning("HeroEvents::HeroEvents::GetStatesEff: not built yet");
    return nullptr;
}

int HeroEvents::GetStatesEffNumber(int) const {
    hx::Log::warning("HeroEvents::HeroEvents::GetStatesEffNumber: not built yet");
    return -1;
}

void HeroEvents::HeroAttack(int) {
    hx::Log::warning("HeroEvents::HeroEvents::HeroAttack: not built yet");
}

int HeroEvents::ChoceAttackTarget() const {
    hx::Log::warning("HeroEvents::HeroEvents::ChoceAttackTarget: not built yet");
    return -1;
}

void HeroEvents::AttackAnimation() {
    hx::Log::warning("HeroEvents::HeroEvents::AttackAnimation: not built yet");
}

void HeroEvents::Attackeff() {
    hx::Log::warning("HeroEvents::HeroEvents::Attackeff: not built yet");
}

void HeroEvents::AttackEnemyEff(int, int, bool, bool) {
    hx::Log::warning("HeroEvents::HeroEvents::AttackEnemyEff: not built yet");
}

hx::Task HeroEvents::AttackBow() {
    hx::Log::warning("HeroEvents::HeroEvents::AttackBow: not built yet");
    co_return;
}

hx::Task HeroEvents::AttackThough() {
    hx::Log::warning("HeroEvents::HeroEvents::AttackThough: not built yet");
    co_return;
}

hx::Task HeroEvents::AttackSweep() {
    hx::Log::warning("HeroEvents::HeroEvents::AttackSweep: not built yet");
    co_return;
}

void HeroEvents::ManaAdd(ColourType, int) {
    hx::Log::warning("HeroEvents::HeroEvents::ManaAdd: not built yet");
}

hx::Task HeroEvents::ComboAdd(ColourType) {
    hx::Log::warning("HeroEvents::HeroEvents::ComboAdd: not built yet");
    co_return;
}

void HeroEvents::TurnStart() {
    hx::Log::warning("HeroEvents::HeroEvents::TurnStart: not built yet");
}

hx::Task HeroEvents::HeroTurnStart() {
    hx::Log::warning("HeroEvents::HeroEvents::HeroTurnStart: not built yet");
    co_return;
}

void HeroEvents::HeroAppear() {
    hx::Log::warning("HeroEvents::HeroEvents::HeroAppear: not built yet");
}

hx::Task HeroEvents::AppearChessEvent() {
    hx::Log::warning("HeroEvents::HeroEvents::AppearChessEvent: not built yet");
    co_return;
}

hx::Task HeroEvents::HeroQuad(int) {
    hx::Log::warning("HeroEvents::HeroEvents::HeroQuad: not built yet");
    co_return;
}

TableEnums::AttackType HeroEvents::PatternFor(const std::vector<int>&, const std::vector<int>&) {
    hx::Log::warning("HeroEvents::HeroEvents::PatternFor: not built yet");
    return TableEnums::AttackType::Normal;
}

int HeroEvents::SwordDamage(int, int) {
    hx::Log::warning("HeroEvents::HeroEvents::SwordDamage: not built yet");
    return 0;
}

void HeroEvents::SetAttackOrder(int) {
    hx::Log::warning("HeroEvents::HeroEvents::SetAttackOrder: not built yet");
}


// Members of EnemyC whose behaviour is not written yet: each logs once and does nothing.

#include "game/enemies/EnemyC.h"
#include "game/enemies/EnemyNotBuilt.h"

using enemy_detail::NotBuilt;

void EnemyC::IntoDate(int) {
    NotBuilt("EnemyC::IntoDate");
}
// The four zeros stand in the StatArray's own order, so a caller can index the result without a
// check.
EnemyC::StatArray EnemyC::GetStats() const {
    NotBuilt("EnemyC::GetStats");
    return {0, 0, 0, 0};
}
void EnemyC::Aura() {
    NotBuilt("EnemyC::Aura");
}
void EnemyC::Buff() {
    NotBuilt("EnemyC::Buff");
}
void EnemyC::RefreshStats() {
    NotBuilt("EnemyC::RefreshStats");
}
void EnemyC::ChangeStats(int, int) {
    NotBuilt("EnemyC::ChangeStats");
}
void EnemyC::IntoBadass() {
    NotBuilt("EnemyC::IntoBadass");
}
// Answers false, so a caller takes the path of an ordinary enemy.
bool EnemyC::IsBadass() const {
    NotBuilt("EnemyC::IsBadass");
    return false;
}
void EnemyC::EnemyAppear() {
    NotBuilt("EnemyC::EnemyAppear");
}
void EnemyC::onPointerEnter(const hx::PointerEvent&) {
    NotBuilt("EnemyC::onPointerEnter");
}
void EnemyC::onPointerOver() {}
void EnemyC::onPointerExit(const hx::PointerEvent&) {
    NotBuilt("EnemyC::onPointerExit");
}
void EnemyC::CloseCardShow() {
    NotBuilt("EnemyC::CloseCardShow");
}

// The co_return makes this body a coroutine, which is what produces the hx::Task for the caller.
// The other Task members here need theirs for the same reason, even though nothing follows it.
hx::Task EnemyC::TurnStart() {
    NotBuilt("EnemyC::TurnStart");
    co_return;
}
void EnemyC::ChoiceAction() {
    NotBuilt("EnemyC::ChoiceAction");
}
// Hit348 calls this on the occupied enemy slots with an argument of 2.
void EnemyC::ColdNumberReduce(int) {
    NotBuilt("EnemyC::ColdNumberReduce");
}
bool EnemyC::IsMinionsAllDie() const {
    NotBuilt("EnemyC::IsMinionsAllDie");
    return false;
}
hx::Task EnemyC::Defence() {
    NotBuilt("EnemyC::Defence");
    co_return;
}
hx::Task EnemyC::IntoBattleField() {
    NotBuilt("EnemyC::IntoBattleField");
    co_return;
}
hx::Task EnemyC::EnemyTurnStart() {
    NotBuilt("EnemyC::EnemyTurnStart");
    co_return;
}
hx::Task EnemyC::EnemySkillAfterHeroAttack() {
    NotBuilt("EnemyC::EnemySkillAfterHeroAttack");
    co_return;
}

void EnemyC::EnemyAttack(bool) {
    NotBuilt("EnemyC::EnemyAttack");
}
// Returns 4, the number that stands for the hero where 0 to 3 are minion slots.
int EnemyC::ChoiceAttackTarget() const {
    NotBuilt("EnemyC::ChoiceAttackTarget");
    return 4;
}
void EnemyC::EnemyFreeAttack(bool, int, bool) {
    NotBuilt("EnemyC::EnemyFreeAttack");
}
// Controller hands this name as a string to Lunge for the front, back and hero attacks, so a
// rename has to be made there as well.
void EnemyC::AttackAnimation() {
    NotBuilt("EnemyC::AttackAnimation");
}
// Controller uses this name in the same way for the free attacks aimed at enemy slots.
void EnemyC::AttackEnemyAnimation() {
    NotBuilt("EnemyC::AttackEnemyAnimation");
}
void EnemyC::AfterAttack() {
    NotBuilt("EnemyC::AfterAttack");
}
void EnemyC::BeShield(int) {
    NotBuilt("EnemyC::BeShield");
}
void EnemyC::BeHealth(int) {
    NotBuilt("EnemyC::BeHealth");
}
// Passes the amount through with a floor of 0: 7 stays 7 and -3 becomes 0. Both flags are ignored.
int EnemyC::HurtNumber(int Number, bool, bool) {
    NotBuilt("EnemyC::HurtNumber");
    return Number > 0 ? Number : 0;
}
hx::Task EnemyC::HurtAfter(int, bool, bool) {
    NotBuilt("EnemyC::HurtAfter");
    co_return;
}
void EnemyC::AfterEnemyHurt(int) {
    NotBuilt("EnemyC::AfterEnemyHurt");
}

void EnemyC::EnemyDeath() {
    NotBuilt("EnemyC::EnemyDeath");
}
void EnemyC::FrogOut() {
    NotBuilt("EnemyC::FrogOut");
}
void EnemyC::Revive(int) {
    NotBuilt("EnemyC::Revive");
}
void EnemyC::EatOne(bool, int) {
    NotBuilt("EnemyC::EatOne");
}
// Returns true whatever the other slots hold, without reading them.
bool EnemyC::IsAllOtherDie() const {
    NotBuilt("EnemyC::IsAllOtherDie");
    return true;
}
hx::Task EnemyC::DeathBoom() {
    NotBuilt("EnemyC::DeathBoom");
    co_return;
}
hx::Task EnemyC::AfterDeath() {
    NotBuilt("EnemyC::AfterDeath");
    co_return;
}
hx::Task EnemyC::WolfDead(int, int) {
    NotBuilt("EnemyC::WolfDead");
    co_return;
}
hx::Task EnemyC::GhostDead(int, int) {
    NotBuilt("EnemyC::GhostDead");
    co_return;
}
hx::Task EnemyC::Skill48(int, bool) {
    NotBuilt("EnemyC::Skill48");
    co_return;
}

// Returns -1, the value its callers read as "state absent". HasAny therefore answers false,
// StateDate answers 0, and Hit98 uses its 1.5 factor rather than 2.5.
int EnemyC::GetStatesNumber(int) const {
    NotBuilt("EnemyC::GetStatesNumber");
    return -1;
}
void EnemyC::AddStates(int, int, bool, std::vector<int>) {
    NotBuilt("EnemyC::AddStates");
}
void EnemyC::CloseStates(int) {
    NotBuilt("EnemyC::CloseStates");
}
void EnemyC::StatesTurnAdd() {
    NotBuilt("EnemyC::StatesTurnAdd");
}
// Returns null, so the result must be tested before it is used.
hx::Entity* EnemyC::GetStatesEff(int) const {
    NotBuilt("EnemyC::GetStatesEff");
    return nullptr;
}
// As with GetStatesNumber, -1 is not a position and must not be used as an index.
int EnemyC::GetStatesEffNumber(int) const {
    NotBuilt("EnemyC::GetStatesEffNumber");
    return -1;
}
void EnemyC::AddMark(int, int, int) {
    NotBuilt("EnemyC::AddMark");
}
bool EnemyC::HaveMark(int, int, int) const {
    NotBuilt("EnemyC::HaveMark");
    return false;
}
void EnemyC::CloseMark(int, int, int) {
    NotBuilt("EnemyC::CloseMark");
}
// Returns true for every argument, whereas HaveMark and IsMarkHappen return false.
bool EnemyC::IsTargetDead(int) const {
    NotBuilt("EnemyC::IsTargetDead");
    return true;
}
void EnemyC::ClearMark(int) {
    NotBuilt("EnemyC::ClearMark");
}
bool EnemyC::IsMarkHappen(int) const {
    NotBuilt("EnemyC::IsMarkHappen");
    return false;
}
hx::Task EnemyC::CountDownSkill() {
    NotBuilt("EnemyC::CountDownSkill");
    co_return;
}
void EnemyC::StatesLogic() {
    NotBuilt("EnemyC::StatesLogic");
}

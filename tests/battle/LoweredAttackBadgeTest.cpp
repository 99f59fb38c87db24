// A state that lowers a unit's attack below 0 (state 26 takes its first datum off the attack) keeps the
// signed value for the rules, but the unit's attack badge reads 0, in the lowered colour.

#include "FightFixture.h"
#include "engine/render/TextRenderer.h"
#include "game/enemies/EnemyC.h"
#include "game/minions/MinionC.h"

#include <string>

namespace battletest {
namespace {

class LoweredAttackBadge : public FightFixture {};

TEST_F(LoweredAttackBadge, AnEnemyBadgeNeverReadsNegative) {
    Open();
    EnemyC* enemy = Fight().Enemys[0].get();
    enemy->IntoDate(6);
    ASSERT_EQ(enemy->TheCard.Number, 6);
    enemy->AddStates(26, 1, false, {50});
    enemy->RefreshStats();
    EXPECT_LT(enemy->NowAttack, 0) << "the rules keep the signed attack";
    EXPECT_EQ(enemy->AttackText->text, "0");
    EXPECT_GT(enemy->AttackText->color.r, enemy->AttackText->color.g) << "drawn as lowered (red)";
}

TEST_F(LoweredAttackBadge, AMinionBadgeNeverReadsNegative) {
    Open();
    MinionC* minion = Fight().Minions[0].get();
    minion->InsMinion(Run().AllDeck[0]);
    ASSERT_NE(minion->TheCard.Number, 0);
    minion->AddStates(26, 1, false, {50});
    minion->RefreshStats();
    EXPECT_LT(minion->NowAttack, 0);
    EXPECT_EQ(minion->AttackText->text, "0");
}

} // namespace
} // namespace battletest

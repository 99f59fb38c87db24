// An enemy's hover preview (the face of its own card) says what that enemy does: the enemy's skill text
// stands in the card's plain box when the card row has none.

#include "FightFixture.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyC.h"
#include "game/views/CardC.h"

#include <string>

namespace battletest {
namespace {

class EnemyPreview : public FightFixture {};

TEST_F(EnemyPreview, ShowsTheEnemysOwnSkillText) {
    SampleScene::TestRun run;
    // Its card row tells what the drummer does as a minion (every minion's attack up while it is in the
    // deck); its enemy row what it does here: every enemy's attack +1.
    run.enemies = {6};
    Open(run);
    EnemyC* enemy = nullptr;
    for (const auto& e : Fight().Enemys) {
        if (e->TheCard.Number == 6) {
            enemy = e.get();
        }
    }
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->TheCard.SkillBefore.find("随从"), std::string::npos) << enemy->TheCard.SkillBefore;
    const hx::Vec2 at = Pixel(enemy->transform().position());
    t.moveMouse(at.x, at.y);
    t.step(100); // long enough for the card preview
    ASSERT_TRUE(enemy->CardC && enemy->CardC->entity()->activeInHierarchy());
    const std::string& text = enemy->CardC->Skill->text;
    EXPECT_NE(text.find("敌人的攻击力"), std::string::npos) << text;
    EXPECT_EQ(text.find("随从"), std::string::npos) << "the minion's text on an enemy: " << text;
    EXPECT_EQ(text.find(CardFace::kNoSkill), std::string::npos) << text;
    EXPECT_FALSE(enemy->CardC->SkillName->entity()->activeSelf()) << "no empty skill strip";
}

} // namespace
} // namespace battletest

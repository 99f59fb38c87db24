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
    run.enemies = {6}; // its card row has no skill text; its enemy row: every enemy's attack +1
    Open(run);
    EnemyC* enemy = nullptr;
    for (const auto& e : Fight().Enemys) {
        if (e->TheCard.Number == 6) {
            enemy = e.get();
        }
    }
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(enemy->TheCard.SkillBefore.empty());
    const hx::Vec2 at = Pixel(enemy->transform().position());
    t.moveMouse(at.x, at.y);
    t.step(100); // long enough for the card preview
    ASSERT_TRUE(enemy->CardC && enemy->CardC->entity()->activeInHierarchy());
    const std::string& text = enemy->CardC->Skill->text;
    EXPECT_NE(text.find("攻击力"), std::string::npos) << text;
    EXPECT_EQ(text.find(CardFace::kNoSkill), std::string::npos) << text;
    EXPECT_FALSE(enemy->CardC->SkillName->entity()->activeSelf()) << "no empty skill strip";
}

} // namespace
} // namespace battletest

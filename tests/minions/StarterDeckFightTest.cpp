// The test fight (SampleScene) played as a player plays it, through the real input path: the starting
// cards with active skills are dragged from the hand onto the slots, swaps on the board charge them, and
// each charged minion is clicked (and, for an aimed skill, then the enemy) until every one of them has
// used its skill. Nothing is set up behind the scene's back beyond a hero who outlasts the enemies.

#include "../battle/BoardPlay.h"
#include "../battle/FightFixture.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/RefreshButtonC.h"
#include "game/minions/MinionSkill.h"
#include "game/views/CardC.h"

#include <set>

namespace battletest {
namespace {

class StarterDeckFight : public FightFixture {
protected:
    static constexpr double kStep = 0.05;

    // What the enemies can still take: health and shield.
    int EnemyHealth() {
        int sum = 0;
        for (const auto& e : Fight().Enemys) {
            sum += e && e->Occupied() ? e->NowHealth + e->NowShield : 0;
        }
        return sum;
    }

    // The first swap whose pieces include a colour `wanted` takes, else the first swap.
    std::pair<ChessC*, ChessC*> Choose(const std::set<TableEnums::ChessColourType>& wanted) {
        const auto swaps = MatchingSwaps(Board());
        for (const auto& s : swaps) {
            if (wanted.count(s.first->colourC->thisColour) || wanted.count(s.second->colourC->thisColour)) {
                return s;
            }
        }
        return swaps.empty() ? std::pair<ChessC*, ChessC*>{} : swaps.front();
    }
};

TEST_F(StarterDeckFight, EveryStartingActiveSkillFiresFromTheMouse) {
    SampleScene::TestRun run;
    run.deck = {336, 334, 289, 291};
    OpenSturdy(run);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, 300, kStep));
        ASSERT_TRUE(PlaceFromHand());
        t.stepSeconds(0.6, kStep);
    }

    std::set<int> fired;
    int enemyHealthAtAim = 0;
    bool aimedHit = false;
    for (int action = 0; fired.size() < 4; ++action) {
        ASSERT_LT(action, 400) << fired.size() << " of the four skills fired";
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, 600, kStep));
        if (Fight().IsFightOver) {
            break;
        }
        // A charged minion is clicked; an aimed skill then takes the first enemy standing.
        MinionC* ready = nullptr;
        std::set<TableEnums::ChessColourType> wanted;
        for (const auto& slot : Fight().Minions) {
            if (!slot || slot->TheCard.Number == 0) {
                continue;
            }
            if (slot->MinionSkill->SkillPerper && State() == StateType::OurTurn && !ready) {
                ready = slot.get();
            }
            for (auto colour : Run().GetColourTypes(slot->TheCard.Number)) {
                wanted.insert(colour);
            }
        }
        if (ready) {
            const int card = ready->TheCard.Number;
            const int times = ready->TheCard.SkillTimes;
            Click(ready->transform().position());
            if (ready->MinionSkill->SkillMode) {
                enemyHealthAtAim = EnemyHealth();
                for (const auto& e : Fight().Enemys) {
                    if (e && e->Occupied()) {
                        Click(e->transform().position());
                        break;
                    }
                }
                aimedHit = true;
            }
            t.stepSeconds(2.0, kStep);
            if (ready->TheCard.Number == card && ready->TheCard.SkillTimes > times) {
                fired.insert(card);
                if (aimedHit) {
                    EXPECT_LT(EnemyHealth(), enemyHealthAtAim)
                        << "the aimed skill of card " << card << " hit";
                }
            }
            aimedHit = false;
            continue;
        }
        const auto [a, b] = Choose(wanted);
        if (a) {
            DragPiece(t, a, b);
        } else {
            // No swap makes a run: the refresh button draws a new board.
            auto* button = t.findComponent<RefreshButtonC>();
            ASSERT_NE(button, nullptr);
            Click(button->transform().position());
        }
    }
    EXPECT_EQ(fired, (std::set<int>{289, 291, 334, 336}));
}

} // namespace
} // namespace battletest

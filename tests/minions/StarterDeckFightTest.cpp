// The test fight (SampleScene) played as a player plays it, through the real input path: the cards are
// dragged from the hand onto the slots, swaps on the board charge the skills and step the combos, and
// each charged minion or hero button is clicked (and, for an aimed skill, then the enemy) until every
// skill the deck and the hero bring has been used. Nothing is set up behind the scene's back beyond a hero
// and copies that outlast the enemies.

#include "../battle/BoardPlay.h"
#include "../battle/FightFixture.h"
#include "game/battle/ChessC.h"
#include "game/battle/ChessColour.h"
#include "game/battle/RefreshButtonC.h"
#include "game/battle/ScriptVocabulary.h"
#include "game/enemies/EnemyC.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroVisuals.h"
#include "game/hero/SkillC.h"
#include "game/minions/MinionSkill.h"

#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

namespace battletest {
namespace {

using Chess = TableEnums::ChessColourType;

struct DeckCase {
    const char* name;
    int job;
    std::vector<int> deck;
    std::set<int> actives; // the cards whose active skill must fire
    bool heroSkill;        // the hero's first button must fire and hit
    bool guardCombo;       // a shield guard (335) must finish its combo (its only source of shield); a long
                           // play, so only one deck asks for it
};
void PrintTo(const DeckCase& c, std::ostream* os) {
    *os << c.name;
}

class StarterDeckFight : public FightFixture, public ::testing::WithParamInterface<DeckCase> {
protected:
    static constexpr double kStep = 0.05;

    std::set<int> fired;
    bool heroFired = false;
    bool guardShielded = false;
    std::array<int, 4> shields{};

    // Each enemy slot's occupant and what it can still take (health and shield).
    struct Foe {
        Script::Unit unit;
        int left = 0;
    };
    std::array<Foe, 4> Foes() {
        std::array<Foe, 4> out;
        for (int i = 0; i < 4; ++i) {
            const Script::Unit u = Script::EnemyAt(i);
            if (Script::Occupied(u)) {
                const EnemyC* e = Script::AsEnemy(u);
                out[static_cast<std::size_t>(i)] = {u, e->NowHealth + e->NowShield};
            }
        }
        return out;
    }
    // An enemy of `before` lost health or shield, or was killed (the wave refill may seat a fresh one).
    static bool Hurt(const std::array<Foe, 4>& before) {
        for (const Foe& f : before) {
            if (!f.unit) {
                continue;
            }
            if (!Script::Present(f.unit)) {
                return true;
            }
            const EnemyC* e = Script::AsEnemy(f.unit);
            if (e->NowHealth + e->NowShield < f.left) {
                return true;
            }
        }
        return false;
    }

    // A shield guard whose shield grew finished its combo.
    void Watch() {
        for (std::size_t i = 0; i < 4; ++i) {
            const MinionC* m = Fight().Minions[i].get();
            const int now = m && m->TheCard.Number == 335 ? m->NowShield : 0;
            guardShielded = guardShielded || now > shields[i];
            shields[i] = now;
        }
    }

    // `seconds` of frames, then until the player has the board again, watching the guards throughout.
    void Wait(double seconds) {
        for (double passed = 0; passed < seconds; passed += kStep) {
            t.step(1, kStep);
            Watch();
        }
        ASSERT_TRUE(t.runUntil(
            [&] {
                Watch();
                return Settled();
            },
            900, kStep));
    }

    void ClickFirstEnemy() {
        for (const auto& e : Fight().Enemys) {
            if (e && e->Occupied()) {
                Click(e->transform().position());
                return;
            }
        }
    }

    // Clicks the unit (and an enemy when it starts aiming); true when the skill hit the enemies. The frame
    // a moment after the click is kept as `shot`.png in the screenshot folder when one is given.
    bool Use(const hx::Entity& unit, const std::function<bool()>& aiming, const std::string& shot) {
        const std::array<Foe, 4> before = Foes();
        Click(unit.transform().position());
        const bool aimed = aiming();
        if (aimed) {
            ClickFirstEnemy();
        }
        t.step(8);
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + shot + ".png"));
        }
        Wait(1.5);
        return !aimed || Hurt(before);
    }

    // The first swap whose run is of the first colour of `wanted` that any swap clears, else the first
    // swap: the colours a player would look for, most needed first. (A swap of MatchingSwaps makes its run
    // with the first piece moved onto the second one's cell.)
    std::pair<ChessC*, ChessC*> Choose(const std::vector<Chess>& wanted) {
        const auto swaps = MatchingSwaps(Board());
        for (Chess colour : wanted) {
            for (const auto& s : swaps) {
                if (s.first->colourC->thisColour == colour) {
                    return s;
                }
            }
        }
        return swaps.empty() ? std::pair<ChessC*, ChessC*>{} : swaps.front();
    }

    // A mana or combo colour as the board colour of its pieces (element colours only).
    static void Want(std::vector<Chess>& wanted, TableEnums::ColourType c) {
        const int i = static_cast<int>(c) - static_cast<int>(TableEnums::ColourType::Light);
        if (i >= 0 && i <= 5) {
            wanted.push_back(static_cast<Chess>(i));
        }
    }

    bool Done(const DeckCase& c) {
        for (int card : c.actives) {
            if (!fired.count(card)) {
                return false;
            }
        }
        return (!c.heroSkill || heroFired) && (!c.guardCombo || guardShielded);
    }
};

TEST_P(StarterDeckFight, EverySkillOfTheDeckAndTheHeroIsUsedFromTheMouse) {
    const DeckCase& c = GetParam();
    SampleScene::TestRun run;
    run.job = c.job;
    run.deck = c.deck;
    OpenSturdy(run);
    for (std::size_t i = 0; i < c.deck.size() && i < 4; ++i) {
        ASSERT_TRUE(t.runUntil([&] { return Settled(); }, 300, kStep));
        ASSERT_TRUE(PlaceFromHand());
        t.stepSeconds(0.6, kStep);
    }
    SkillC& button = *Fight().HeroC->SkillCs[0];
    for (int action = 0; !Done(c); ++action) {
        ASSERT_LT(action, 400) << fired.size() << " minion skills, hero " << heroFired << ", guard "
                               << guardShielded;
        Wait(0);
        ASSERT_FALSE(Fight().IsFightOver) << "the fight ended first";
        const bool ourTurn = State() == StateType::OurTurn;
        // Most needed first: the shield guard's next combo colour, the hero's charge, the cards' colours.
        std::vector<Chess> wanted;
        MinionC* ready = nullptr;
        for (const auto& slot : Fight().Minions) {
            if (slot && slot->TheCard.Number == 335 && c.guardCombo && !guardShielded) {
                Want(wanted, slot->MinionSkill->NextComboColour());
            }
        }
        if (c.heroSkill && !heroFired) {
            if (const auto* row = SkillC::Row(button.skillnumber)) {
                Want(wanted, row->Power01);
            }
        }
        for (const auto& slot : Fight().Minions) {
            if (!slot || slot->TheCard.Number == 0) {
                continue;
            }
            if (ourTurn && slot->MinionSkill->SkillPerper && !ready) {
                ready = slot.get();
            }
            for (Chess colour : Run().GetColourTypes(slot->TheCard.Number)) {
                wanted.push_back(colour);
            }
        }
        if (ready) {
            const int card = ready->TheCard.Number;
            const int times = ready->TheCard.SkillTimes;
            const bool hit = Use(
                *ready->entity(), [&] { return ready->MinionSkill->SkillMode; },
                "skill-card-" + std::to_string(card));
            if (ready->TheCard.Number == card && ready->TheCard.SkillTimes > times) {
                EXPECT_TRUE(hit) << "the aimed skill of card " << card << " hit";
                fired.insert(card);
            }
            continue;
        }
        if (c.heroSkill && ourTurn && HeroVisuals::Shown(button.DiReady.get())) {
            const int used = Fight().ActionScrollList[1][0];
            const bool hit = Use(
                *button.entity(), [&] { return button.SkillMode; },
                "skill-hero-" + std::to_string(button.skillnumber));
            if (Fight().ActionScrollList[1][0] > used) {
                EXPECT_TRUE(hit) << "hero skill " << button.skillnumber << " hit";
                heroFired = true;
            }
            continue;
        }
        const auto [a, b] = Choose(wanted);
        if (a) {
            DragPiece(t, a, b);
        } else {
            // No swap makes a run: the refresh button draws a new board.
            auto* refresh = t.findComponent<RefreshButtonC>();
            ASSERT_NE(refresh, nullptr);
            Click(refresh->transform().position());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decks, StarterDeckFight,
    ::testing::Values(
        DeckCase{"TheEarthPriestAndTheHerald", 1, {289, 291, 334, 334}, {289, 291}, false, false},
        DeckCase{"TheFireMageAndTheSwordsman", 1, {336, 334, 335, 335}, {334, 336}, false, false},
        DeckCase{"TheShieldGuardsCombo", 1, {335, 335, 334, 334}, {}, false, true},
        DeckCase{"TheSquiresStartingDeck", 1, {334, 334, 335, 335}, {334}, true, false},
        DeckCase{"TheApprenticesStartingDeck", 22, {336, 336, 335, 335}, {336}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace battletest

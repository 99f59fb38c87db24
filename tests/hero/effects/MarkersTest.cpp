// The state markers of every state type, on minions, enemies and the hero: made from the state table's
// templates, bound to their owner, with the poison and burn rates by rank and the element a state names.

#include "EffectFixture.h"
#include "game/battle/BattleScreen.h"
#include "game/data/StatesDate.h"
#include "game/hero/HeroC.h"
#include "game/hero/HeroEvents.h"
#include "game/hero/PSRankC.h"
#include "game/hero/effects/EffectRules.h"
#include "game/hero/effects/ElementDragonC.h"
#include "game/minions/StateMarkers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace effecttest {
namespace {

class Markers : public EffectFixture {
protected:
    PSRankC* MarkerOf(const std::vector<hx::Handle<hx::Entity>>& markers, int type) {
        const int i = StateMarkers::IndexOf(markers, type);
        return i < 0 ? nullptr : markers[static_cast<std::size_t>(i)]->getComponent<PSRankC>();
    }
    std::pair<float, float> Rates(const PSRankC& r) {
        return {r.PSs.at(0)->rateOverTime, r.PSs.at(1)->rateOverTime};
    }
};

TEST_F(Markers, PoisonRunsItsRatesByRankBandAsTheRankRises) {
    Place(0, 334);
    m[0]->AddStates(0, 3, true, {});
    PSRankC* marker = MarkerOf(m[0]->statesEff, 0);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Rates(*marker), (std::pair{1.0f, 20.0f}));
    m[0]->AddStates(0, 1, true, {}); // poison stacks: rank 4
    EXPECT_EQ(Rates(*marker), (std::pair{5.0f, 30.0f}));
    m[0]->AddStates(0, 4, true, {}); // rank 8
    EXPECT_EQ(Rates(*marker), (std::pair{10.0f, 45.0f}));
    EXPECT_EQ(marker->entity()->findChild("Rank")->getComponent<hx::TextRenderer>()->text, "8");
}

TEST_F(Markers, BurnOnAnEnemyAtRankSevenRunsItsMiddleBand) {
    Foe(2);
    e[2]->AddStates(1, 7, true, {});
    PSRankC* marker = MarkerOf(e[2]->statesEff, 1);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsEnemy);
    EXPECT_EQ(marker->PosNumber, 2);
    EXPECT_EQ(Rates(*marker), (std::pair{1.0f, 15.0f}));
}

TEST_F(Markers, AMarkerWithElementsShowsOnlyTheOneItsStateNames) {
    Place(1, 335);
    m[1]->AddStates(17, 1, true, {3});
    PSRankC* marker = MarkerOf(m[1]->statesEff, 17);
    ASSERT_NE(marker, nullptr);
    auto* elements = marker->getComponent<ElementDragonC>();
    ASSERT_NE(elements, nullptr);
    for (std::size_t i = 0; i < elements->Elements.size(); ++i) {
        EXPECT_EQ(elements->Elements[i]->activeSelf(), i == 3) << "element " << i;
    }
    m[1]->AddStates(17, 1, true, {1});
    EXPECT_TRUE(elements->Elements[1]->activeSelf());
    EXPECT_FALSE(elements->Elements[3]->activeSelf());
}

TEST(MarkerRates, OnlyPoisonAndBurnHaveRatesByRank) {
    EXPECT_EQ(*EffectRules::MarkerRates(0, 3), (std::array<float, 2>{1, 20}));
    EXPECT_EQ(*EffectRules::MarkerRates(0, 4), (std::array<float, 2>{5, 30}));
    EXPECT_EQ(*EffectRules::MarkerRates(0, 7), (std::array<float, 2>{5, 30}));
    EXPECT_EQ(*EffectRules::MarkerRates(0, 8), (std::array<float, 2>{10, 45}));
    EXPECT_EQ(*EffectRules::MarkerRates(1, 0), (std::array<float, 2>{0.5f, 10}));
    EXPECT_EQ(*EffectRules::MarkerRates(1, 7), (std::array<float, 2>{1, 15}));
    EXPECT_EQ(*EffectRules::MarkerRates(1, 12), (std::array<float, 2>{1.5f, 20}));
    EXPECT_FALSE(EffectRules::MarkerRates(12, 5).has_value());
}

// Every state type of the table gets a marker on each kind of owner, bound to it and showing the
// table's picture (its own template for the types that have one).
TEST_F(Markers, EveryStateTypeHasAMarkerOnEverySide) {
    Place(3, 334);
    Foe(1);
    const StatesDate* table = StateMarkers::Table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->StatesEffects.size(), 93u);
    hx::Entity* hero = fight->HeroC->entity();
    for (int type = 0; type < 93; ++type) {
        struct Owner {
            hx::Entity* unit;
            int pos;
            bool isEnemy;
        };
        for (const Owner& o :
             {Owner{m[3]->entity(), 3, false}, Owner{e[1]->entity(), 1, true}, Owner{hero, 4, false}}) {
            hx::Handle<hx::Entity> marker = StateMarkers::Make(*o.unit, type, o.pos, o.isEnemy);
            ASSERT_TRUE(marker) << "type " << type;
            const auto* rank = marker->getComponent<PSRankC>();
            ASSERT_NE(rank, nullptr) << "type " << type;
            EXPECT_EQ(rank->StateType, type);
            EXPECT_EQ(rank->PosNumber, o.pos);
            EXPECT_EQ(rank->IsEnemy, o.isEnemy);
            EXPECT_EQ(marker->parent(), type == 42 ? nullptr : o.unit) << "type " << type;
            const hx::Entity* icon = marker->findChild("Icon");
            ASSERT_NE(icon, nullptr) << "type " << type;
            const std::string picture = icon->getComponent<hx::SpriteRenderer>()->spriteName;
            const std::string ref = table->StatesEffects[static_cast<std::size_t>(type)].text();
            if (ref.empty()) {
                EXPECT_EQ(picture, "AB/states.wenjian:state_plain.png") << "type " << type;
            } else if (ref.ends_with(".png")) {
                EXPECT_EQ(picture, ref) << "type " << type;
            } else {
                EXPECT_EQ(picture, "AB/states.wenjian:state_" + std::to_string(type) + ".png")
                    << "type " << type;
            }
            EXPECT_TRUE(hx::Sprites::get(picture)) << picture;
            hx::destroyImmediate(marker.get());
        }
    }
}

TEST_F(Markers, NoMinionMarkerCoversACardOnEitherRow) {
    // Six states on every minion: a full row of four and two on the next. A marker (about 0.36 across)
    // may not reach into any unit's card: its body with the corner badges (1.6 x 2.0 and a little), and
    // the badge at the middle of its top edge, which stands up to 1.55 above the slot while the card
    // levitates.
    Army();
    for (int i = 0; i < 4; ++i) {
        for (int type : {0, 1, 6, 7, 12, 15}) {
            m[static_cast<std::size_t>(i)]->AddStates(type, 2, true, {2});
        }
    }
    std::vector<hx::Vec3> cards(BattleScreen::kMinionSlots.begin(), BattleScreen::kMinionSlots.end());
    cards.insert(cards.end(), BattleScreen::kEnemySlots.begin(), BattleScreen::kEnemySlots.end());
    constexpr float kMarker = 0.18f;
    const auto covers = [&](hx::Vec3 at, hx::Vec3 card) {
        const float dx = std::fabs(at.x - card.x), dy = at.y - card.y;
        const bool body = dx < 0.92f + kMarker && std::fabs(dy) < 1.12f + kMarker;
        const bool topBadge = dx < 0.3f + kMarker && dy > 0 && dy < 1.55f + kMarker;
        return body || topBadge;
    };
    for (int i = 0; i < 4; ++i) {
        const auto& markers = m[static_cast<std::size_t>(i)]->statesEff;
        ASSERT_EQ(markers.size(), 6u);
        for (const auto& marker : markers) {
            const hx::Vec3 at = marker->transform().position();
            for (std::size_t c = 0; c < cards.size(); ++c) {
                EXPECT_FALSE(covers(at, cards[c]))
                    << "minion " << i << "'s marker at (" << at.x << ", " << at.y << ") covers card " << c;
            }
        }
    }
}

TEST_F(Markers, TheHerosMarkersFollowItsOwnStates) {
    HeroEvents& hero = *fight->HeroC->HeroEvents;
    hero.AddStates(1, 9, true, {});
    PSRankC* marker = MarkerOf(hero.statesEff, 1);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->PosNumber, 4);
    EXPECT_EQ(Rates(*marker), (std::pair{1.5f, 20.0f}));
}

} // namespace
} // namespace effecttest

#pragma once

// The game-state object in a headless scene with the real content pack. Scenes "Start", "BigMap" (with a
// map controller) and "tower" (with a tower controller) can be opened; rows a rule needs beyond the
// content are set up in the loaded tables by each test.

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

#include <gtest/gtest.h>

class GlobleFixture : public ::testing::Test {
protected:
    using Country = CardDateBase::CountryType;
    using Nation = CardDateBase::NationType;
    using Job = heroDateBase::JobType;

    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true}};
    Globle* g = nullptr;

    void SetUp() override {
        t.registerScene(SceneNames::Start, 1, [](hx::Scene&) { Globle::createForScene(); });
        t.registerScene(SceneNames::BigMap, 2, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity::create("BMapC")->addComponent<BMapC>();
        });
        t.registerScene(SceneNames::Tower, 4, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity::create("PataC")->addComponent<PataC>();
        });
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->CardDateBase && g->HeroDateBase && g->ItemDateBase);
    }

    CardDateBase::Card& card(int n) { return g->CardDateBase->CardDate[static_cast<std::size_t>(n)]; }
    heroDateBase::Hero& hero(int n) { return g->HeroDateBase->HeroDate[static_cast<std::size_t>(n)]; }
    ItemDateBase::Item& item(int n) { return g->ItemDateBase->ItemDate[static_cast<std::size_t>(n)]; }

    static CardDateBase::Card deckCard(int number, Nation nation, int health, int now, int rare = 0) {
        CardDateBase::Card c;
        c.Number = number;
        c.nationType = nation;
        c.Health = health;
        c.NowHealth = now;
        c.Rare = rare;
        return c;
    }
};

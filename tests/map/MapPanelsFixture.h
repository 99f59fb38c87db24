#pragma once

// A headless "BigMap" scene with the map object and the map's panels placed as a map scene places them
// (MapPanels::Place), the real content pack and tables, a campaign past its tutorial. Helpers find the
// panels and deal cards of the table.

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "game/SceneNames.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapPanels.h"
#include "game/map/MapPreviewScene.h"
#include "game/map/TopC.h"

#include <gtest/gtest.h>

template <int Width = 1280, int Height = 720> class MapPanelsAt : public ::testing::Test {
protected:
    hxtest::TestEngine t{hxtest::TestEngine::Options{.systems = true, .width = Width, .height = Height}};
    Globle* g = nullptr;
    BMapC* map = nullptr;
    TopC* top = nullptr;

    void SetUp() override {
        t.registerScene(SceneNames::BigMap, 2, [](hx::Scene&) {
            Globle::createForScene();
            BMapC* m = MapPreviewScene::PlaceMap();
            m->CreatGrids();
            MapPanels::Place(*m);
        });
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        g->UnBlockTeach = {1, 0, 0, 0}; // the tutorial is done
        g->ActNumber = 1;
        t.openScene(SceneNames::BigMap);
        map = BMapC::Ins();
        ASSERT_NE(map, nullptr);
        hx::Entity* bar = hx::Entity::findWithTag(TopC::kTag);
        ASSERT_NE(bar, nullptr);
        top = bar->getComponent<TopC>();
        ASSERT_NE(top, nullptr);
        // The bar shows the run's numbers at once (no roll from zero).
        g->TempMoney = g->Money;
        g->TempFood = g->Food;
        t.step();
    }

    // The panel component of switcher window `index`.
    template <class Panel> Panel* Window(int index) {
        BMEventC* events = map->getComponent<BMEventC>();
        if (!events || static_cast<std::size_t>(index) >= events->UiWindows.size()) {
            return nullptr;
        }
        hx::Entity* w = events->UiWindows[static_cast<std::size_t>(index)].get();
        return w ? w->getComponent<Panel>() : nullptr;
    }

    const CardDateBase::Card& Row(int number) const { return *g->CardRow(number); }

    // A deck of `n` copies of table card `number`.
    void DeckOf(int n, int number) {
        g->AllDeck.clear();
        for (int i = 0; i < n; ++i) {
            CardDateBase::Card c = Row(number);
            c.OnlyNumber = i + 1;
            g->AllDeck.push_back(c);
        }
    }

    // Profile slot 1 chosen, with an empty profile on disk.
    void ChooseProfile() {
        FileDateNew p;
        p.FileNumber = 1;
        ASSERT_TRUE(hx::Files::writeSync(hx::Paths::dataPath(FileDateNew::path(1)), hx::toJson(p)));
        g->FileNumber = 1;
        ASSERT_NE(g->NowProfile(), nullptr);
    }
    FileDateNew ProfileOnDisk() {
        hx::Files::flush();
        FileDateNew p;
        EXPECT_EQ(hx::loadRecordFile(hx::Paths::dataPath(FileDateNew::path(1)), p), hx::LoadStatus::Ok);
        return p;
    }
};

using MapPanelsFixture = MapPanelsAt<>;

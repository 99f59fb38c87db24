// One map cell as the player meets it: which neighbours he may enter and their outlines by relation, the
// pointer's outline and hover text, the press and its tutorial gate, and the owners' colours. The pointer
// goes through the real pointer system under a camera over the map.

#include "CaseName.h"
#include "MapFixture.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/frontend/TeachGoC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BigTipsC.h"
#include "game/map/CountryColorC.h"
#include "game/map/TopC.h"

#include <fstream>
#include <sstream>

namespace {

using Country = TableEnums::CountryType;
using Build = TableEnums::GridBuildType;
using Terrain = TableEnums::GridType;

// The cell in the middle of the test map and its six neighbours (clockwise from straight up).
constexpr int kHero = 100;
constexpr int kUp = 118, kUpRight = 109, kDownRight = 91, kDown = 82, kDownLeft = 90, kUpLeft = 108;
// The bay: kDownLeft and two more sea cells around kBay, whose last neighbour is a port.
constexpr int kBay = 81, kBay2 = 72, kBayPort = 63;

class CellView : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        hx::Entity* cam = hx::Entity::create("Main Camera");
        cam->setTag("MainCamera");
        auto* camera = cam->addComponent<hx::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 9.3f;
        cam->transform().setPosition({0, 0, -10});
        hx::Entity* top = hx::Entity::create("Top");
        top->setTag("Top");
        top->addComponent<TopC>()->BigTipsC = top->createChild("Tips")->addComponent<BigTipsC>();

        // Forest (where nothing is built at random) around the hero's city; a mountain, a bay of three sea
        // cells with a port on its shore, a port by the hero; cities of three relations.
        Table().Map01 = Layout(Terrain::Forest,
                               {{kHero, Build::City, 2},
                                {kUp, Build::City, 2},
                                {kDownRight, Build::PoolW, 4},
                                {kDown, Build::City, 2},
                                {kBayPort, Build::PoolE, 4},
                                {150, Build::None, 73}},
                               {{kUpRight, Terrain::Mountain},
                                {kDownLeft, Terrain::Sea},
                                {kBay, Terrain::Sea},
                                {kBay2, Terrain::Sea}});
        g->MapNumber = 1;
        g->UnBlockTeach = {1, 0, 0, 0};
        g->IsFirstStart = false; // a run past its starting-deck choice: steps may begin
        g->IsSea = false;
        map->CityDates.clear();
        map->CreatGrids();
        t.step();
    }

    // Owners as the test wants them (relations: GaoTa 2, MuYuan 5, LongYa 8).
    void Owners() {
        g->CountryDic.clear();
        g->CountryDic.insert_or_assign(Country::GaoTa, 2);
        g->CountryDic.insert_or_assign(Country::MuYuan, 5);
        g->CountryDic.insert_or_assign(Country::LongYa, 8);
        Cell(kUp)->countryType = Country::GaoTa;
        Cell(kDown)->countryType = Country::LongYa;
        Cell(kUpLeft)->countryType = Country::MuYuan;
        Cell(kHero)->countryType = g->NowHero.CountryType;
    }

    void StandOn(int number) {
        map->NowGrid = Cell(number);
        for (const auto& c : map->Grids) {
            c->IsNearGrid();
        }
    }

    bool Shown(const hx::Handle<hx::SpriteRenderer>& spr) { return spr && spr->entity()->activeSelf(); }

    // A figure on the hero's cell, so that an accepted press shows as a ride under way (IsOnMove).
    void Figure() {
        hx::Entity* figure = hx::Entity::create("Hero");
        figure->transform().setPosition(map->NowGrid->transform().position());
        map->BMHero = figure->addComponent<BMHeroC>();
    }
    // Calls a ride off before it arrives, the hero back on `number`.
    void CallOff(int number) {
        map->stopAllTasks();
        map->IsOnMove = false;
        StandOn(number);
    }

    hx::Vec2 Pixel(int number) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(Cell(number)->transform().position());
        return {s.x, s.y};
    }

    // Runs `what` and returns what it logged.
    std::string Logged(const std::function<void()>& what) {
        const std::string path = hx::Paths::dataPath("cell.log");
        std::remove(path.c_str());
        EXPECT_TRUE(hx::Log::attachFile(path));
        what();
        hx::Log::detachFile();
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(CellView, TheCellsTheHeroMayEnterAreOutlinedByTheirOwnersRelation) {
    Owners();
    StandOn(kHero);
    struct Expect {
        int cell;
        bool near;
        hx::Color colour;
    };
    const Expect expected[] = {
        {kUp, true, MapGridC::kRed},          // GaoTa, relation 2
        {kUpRight, false, {}},                // a mountain
        {kDownRight, true, MapGridC::kGreen}, // a port of nobody
        {kDown, true, MapGridC::kGreen},      // LongYa, relation 8
        {kDownLeft, false, {}},               // the sea, on land
        {kUpLeft, true, MapGridC::kYellow},   // MuYuan, relation 5
    };
    for (const Expect& e : expected) {
        MapGridC* c = Cell(e.cell);
        EXPECT_EQ(c->IsNear, e.near) << e.cell;
        EXPECT_EQ(Shown(c->Choice), e.near) << e.cell;
        EXPECT_EQ(Shown(c->Icon), !e.near) << e.cell;
        if (e.near) {
            EXPECT_EQ(c->Choice->color, e.colour) << e.cell;
        }
    }
    EXPECT_FALSE(Cell(kHero)->IsNear);
    EXPECT_FALSE(Cell(150)->IsNear); // two steps away
    int near = 0;
    for (const auto& c : map->Grids) {
        near += c->IsNear;
    }
    EXPECT_EQ(near, 4);

    // At sea the water and the ports are open, the land is not.
    g->IsSea = true;
    StandOn(kBay);
    EXPECT_EQ(HexGrid::Region().Neighbours(kBay), (std::vector<int>{99, kDownLeft, kBay2, kBayPort}));
    EXPECT_FALSE(Cell(99)->IsNear);
    EXPECT_TRUE(Cell(kDownLeft)->IsNear);
    EXPECT_TRUE(Cell(kBay2)->IsNear);
    EXPECT_TRUE(Cell(kBayPort)->IsNear);
}

struct BandCase {
    const char* name;
    std::optional<int> relation;
    hx::Color colour;
};

const BandCase kBands[] = {
    {"None", std::nullopt, MapGridC::kGreen},
    {"One", 1, MapGridC::kRed},
    {"Three", 3, MapGridC::kRed},
    {"Four", 4, MapGridC::kYellow},
    {"Six", 6, MapGridC::kYellow},
    {"Seven", 7, MapGridC::kGreen},
    {"Nine", 9, MapGridC::kGreen},
};

class RelationBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(RelationBands, ColourTheOutline) {
    EXPECT_EQ(MapGridC::RelationColour(GetParam().relation), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Map, RelationBands, ::testing::ValuesIn(kBands), hxtest::CaseName{});

TEST_F(CellView, ThePointerOutlinesACellAndLeavesItAsItWas) {
    Owners();
    StandOn(150);
    auto hover = [&](int n) {
        const hx::Vec2 p = Pixel(n);
        t.moveMouse(p.x, p.y);
        t.step();
    };
    hover(kUp); // GaoTa at 2: red, and the outline pulses
    EXPECT_TRUE(Shown(Cell(kUp)->Choice));
    EXPECT_EQ(Cell(kUp)->Choice->color.r, 1);
    EXPECT_EQ(Cell(kUp)->Choice->color.g, 0);
    EXPECT_TRUE(Cell(kUp)->getComponent<hx::Animator>()->enabled());
    EXPECT_FALSE(Shown(Cell(kUp)->Icon));
    hover(kUpRight); // the mountain: no outline, its mark goes
    EXPECT_FALSE(Shown(Cell(kUp)->Choice));
    EXPECT_FALSE(Cell(kUp)->getComponent<hx::Animator>()->enabled());
    EXPECT_EQ(Cell(kUp)->Choice->color.a, 1);
    EXPECT_FALSE(Shown(Cell(kUpRight)->Choice));
    EXPECT_FALSE(Shown(Cell(kUpRight)->Icon));
    hover(kDownLeft); // the sea, on land: nothing
    EXPECT_FALSE(Shown(Cell(kDownLeft)->Choice));
    EXPECT_TRUE(Shown(Cell(kDownLeft)->Icon));
    hover(kDownRight); // a port: yellow
    EXPECT_EQ(Cell(kDownRight)->Choice->color, MapGridC::kYellow);
    hover(kDownRight + 1); // a cell of nobody: yellow too
    EXPECT_EQ(Cell(kDownRight + 1)->Choice->color, MapGridC::kYellow);
    Cell(kDown)->IsTest = true;
    hover(kDown);
    hover(kHero);
    EXPECT_TRUE(Shown(Cell(kDown)->Choice)); // a test cell keeps it
}

TEST_F(CellView, TheHoverTextShowsOnTheEightyFirstFrameWithTheCellsKind) {
    const hx::Vec2 p = Pixel(kUp);
    t.moveMouse(p.x, p.y);
    t.step(80);
    MapGridC* c = Cell(kUp);
    EXPECT_FALSE(c->ShowSwich);
    EXPECT_FALSE(c->ShowTalk->activeSelf());
    t.step(2);
    EXPECT_TRUE(c->ShowSwich);
    ASSERT_TRUE(c->ShowTalk->activeSelf());
    auto* text = c->ShowTalk->findChild("name")->getComponent<hx::TextRenderer>();
    EXPECT_EQ(text->text, Table().GridShow[2]); // a city
    auto* box = c->ShowTalk->getComponent<hx::SpriteRenderer>();
    EXPECT_GT(box->size.x, text->worldSize().x);
    if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
        EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/map_hover.png"));
    }
    // Leaving closes it and the count starts again.
    const hx::Vec2 q = Pixel(kHero);
    t.moveMouse(q.x, q.y);
    t.step();
    EXPECT_FALSE(c->ShowTalk->activeSelf());
    EXPECT_EQ(c->ShowTime, 0);
}

TEST_F(CellView, ASwampCellKeepsTheBoxsLastTextAndShowGridZeroShowsNone) {
    Cell(kUp)->TheGrid.GridType = Terrain::Swamp;
    Cell(kUp)->TheGrid.GridBuildType = Build::None;
    auto* text = Cell(kUp)->ShowTalk->findChild("name")->getComponent<hx::TextRenderer>();
    text->text = "上一次";
    const hx::Vec2 p = Pixel(kUp);
    t.moveMouse(p.x, p.y);
    t.step(82);
    EXPECT_TRUE(Cell(kUp)->ShowTalk->activeSelf());
    EXPECT_EQ(text->text, "上一次");

    hx::Settings::setInt("ShowGrid", 0);
    const hx::Vec2 q = Pixel(kDown);
    t.moveMouse(q.x, q.y);
    t.step(90);
    EXPECT_FALSE(Cell(kDown)->ShowTalk->activeSelf());
    EXPECT_EQ(Cell(kDown)->ShowTime, 0);
}

struct ShowCase {
    const char* name;
    Build building;
    Terrain terrain;
    int event;
    int index;
};

const ShowCase kShows[] = {
    {"MainCity", Build::MainCity, Terrain::City, 1, 0},
    {"Town", Build::Town, Terrain::City, 3, 1},
    {"City", Build::City, Terrain::City, 2, 2},
    {"WestPort", Build::PoolW, Terrain::City, 4, 3},
    {"EastPort", Build::PoolE, Terrain::City, 4, 3},
    {"WestGate", Build::GateW, Terrain::City, 5, 4},
    {"EastGate", Build::GateE, Terrain::City, 5, 4},
    {"EndCity", Build::EndCity, Terrain::City, 1, 5},
    {"MagicCollege", Build::MagicCollege, Terrain::City, 6, 6},
    {"WarCollege", Build::WarCollege, Terrain::City, 7, 7},
    {"Island", Build::Island, Terrain::Sea, 86, 8},
    {"Storm", Build::None, Terrain::Sea, 73, 9},
    {"Forest", Build::None, Terrain::Forest, 0, 10},
    {"Earth", Build::None, Terrain::Earth, -1, 11},
    {"Dust", Build::None, Terrain::Dust, 9, 12},
    {"Grass", Build::None, Terrain::Grass, 0, 13},
    {"Snowland", Build::None, Terrain::Snowland, 0, 14},
    {"Sea", Build::None, Terrain::Sea, 0, 15},
    {"Mountain", Build::None, Terrain::Mountain, 0, 16},
    {"Zork", Build::None, Terrain::Zork, 0, -1},
    {"Swamp", Build::None, Terrain::Swamp, 0, -1},
    {"Paved", Build::None, Terrain::City, 1, -1},
};

class HoverTexts : public ::testing::TestWithParam<ShowCase> {};

TEST_P(HoverTexts, ByBuildingThenEventThenTerrain) {
    GridDateBase::Grid grid;
    grid.GridBuildType = GetParam().building;
    grid.GridType = GetParam().terrain;
    grid.EventNumber = GetParam().event;
    EXPECT_EQ(MapGridC::ShowIndex(grid), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Map, HoverTexts, ::testing::ValuesIn(kShows), hxtest::CaseName{});

TEST_F(CellView, APressOnANeighbourAsksForTheStepAndElsewhereOpensTipEight) {
    StandOn(kHero);
    Figure();
    const hx::Vec2 near = Pixel(kUp);
    std::string log = Logged([&] {
        t.click(near.x, near.y);
        t.step();
    });
    EXPECT_TRUE(map->IsOnMove);
    EXPECT_EQ(log.find("InsBigTips"), std::string::npos) << log;
    CallOff(kHero);
    const hx::Vec2 far = Pixel(150);
    log = Logged([&] {
        t.click(far.x, far.y);
        t.step();
    });
    EXPECT_NE(log.find("InsBigTips(8)"), std::string::npos) << log;
    EXPECT_FALSE(map->IsOnMove);
    // Before the tutorial is finished no press goes through.
    g->UnBlockTeach = {0, 0, 0, 0};
    t.click(near.x, near.y);
    t.step();
    EXPECT_FALSE(map->IsOnMove);
}

// On a guided map page only the cell the tutorial points at takes the press, and it hides the pointer.
TEST_F(CellView, GuidedTutorialPagesLetOnlyTheMarkedCellThrough) {
    StandOn(kHero);
    auto* events = map->getComponent<BMEventC>();
    events->Teach = hx::Entity::create("Teach");
    auto* marker = Cell(kDown)->Choice->entity()->addComponent<TeachGoC>();
    for (const auto& page : {std::array<int, 4>{0, 1, 8, 0}, std::array<int, 4>{0, 1, 9, 0}}) {
        g->UnBlockTeach = page;
        events->Teach->setActive(true);
        marker->IsOnTeach = false;
        EXPECT_FALSE(Cell(kDown)->IsCanClick());
        EXPECT_TRUE(events->Teach->activeSelf());
        marker->IsOnTeach = true;
        EXPECT_FALSE(Cell(kUp)->IsCanClick());
        EXPECT_TRUE(Cell(kDown)->IsCanClick());
        EXPECT_FALSE(events->Teach->activeSelf());
    }
    g->UnBlockTeach = {0, 1, 8, 1}; // another page of the same type: nothing goes through
    EXPECT_FALSE(Cell(kDown)->IsCanClick());
    g->UnBlockTeach = {1, 0, 0, 0};
    EXPECT_TRUE(Cell(kUp)->IsCanClick());
}

TEST_F(CellView, OnAndroidThereIsNoHoverButPressesStillGoThroughTheGate) {
    g->IsAndroid = true;
    StandOn(kHero);
    Figure();
    const hx::Vec2 p = Pixel(150);
    t.moveMouse(p.x, p.y);
    t.step(90);
    EXPECT_FALSE(Shown(Cell(150)->Choice));
    EXPECT_FALSE(Cell(150)->ShowSwich);
    const hx::Vec2 near = Pixel(kUp);
    t.click(near.x, near.y);
    t.step();
    EXPECT_TRUE(map->IsOnMove);
}

struct ColourCase {
    const char* name;
    Country country;
    std::optional<std::array<int, 3>> rgb;
};

const ColourCase kColours[] = {
    {"GaoTa", Country::GaoTa, std::array<int, 3>{35, 85, 190}},
    {"MuYuan", Country::MuYuan, std::array<int, 3>{50, 50, 50}},
    {"QiQiu", Country::QiQiu, std::array<int, 3>{110, 50, 150}},
    {"ShengJiao", Country::ShengJiao, std::array<int, 3>{255, 255, 255}},
    {"LongYa", Country::LongYa, std::array<int, 3>{195, 135, 40}},
    {"YiNa", Country::YiNa, std::nullopt},
    {"HaiDao", Country::HaiDao, std::nullopt},
    {"Empty", Country::Empty, std::nullopt},
};

class CountryColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(CountryColours, ShowTheOwnersColourOrHideTheMarkers) {
    hxtest::TestEngine t;
    hx::Entity* building = hx::Entity::create("Build");
    auto* colours = building->addComponent<CountryColorC>();
    for (const char* name : {"Ring", "Flag"}) {
        colours->SPRs.push_back(building->createChild(name)->addComponent<hx::SpriteRenderer>());
    }
    colours->InsDate(static_cast<int>(GetParam().country));
    for (const auto& spr : colours->SPRs) {
        EXPECT_EQ(spr->entity()->activeSelf(), GetParam().rgb.has_value());
        if (const auto& rgb = GetParam().rgb) {
            EXPECT_NEAR(spr->color.r * 255, (*rgb)[0], 1e-3);
            EXPECT_NEAR(spr->color.g * 255, (*rgb)[1], 1e-3);
            EXPECT_NEAR(spr->color.b * 255, (*rgb)[2], 1e-3);
            EXPECT_EQ(spr->color.a, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Map, CountryColours, ::testing::ValuesIn(kColours), hxtest::CaseName{});

// What the save reads: the live cells written back, the cities and the hero's cell.
TEST_F(CellView, OutToGridsDateHandsTheLiveMapToGloble) {
    StandOn(kHero);
    Cell(kUp)->TheGrid.EventNumber = -1;
    Cell(kUp)->TheGrid.HaveBeenTo = true;
    map->OutToGridsDate();
    EXPECT_EQ(map->MapGrids[kUp].EventNumber, -1);
    EXPECT_EQ(g->MapGrids, map->MapGrids);
    EXPECT_EQ(g->CityDates, map->CityDates);
    EXPECT_EQ(g->NowGridNumber, kHero);
    EXPECT_TRUE(g->MapGrids[kUp].HaveBeenTo);
}

} // namespace

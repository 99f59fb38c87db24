// Scene "BigMap" as a player meets it, headless with the real content: a new campaign stands the hero on
// his main city and saves; a click on a neighbour walks him there, saves on arrival and meets the cell;
// a fight launches the battle scene with nothing on the map taking input meanwhile, and the map comes
// back from it with the city taken; a save restores the walked map cell for cell; the camera zooms.

#include "CaseName.h"
#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/battle/GameFightC.h"
#include "game/battle/SampleScene.h"
#include "game/battle/WinChooseC.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/frontend/StartScene.h"
#include "game/map/BMChoicDeckC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/BigMapScene.h"
#include "game/map/CameraC.h"
#include "game/map/HexGrid.h"
#include "game/map/MapBorder.h"
#include "game/map/MapGridC.h"
#include "game/map/MapRules.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "tests/battle/FightBot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Build = TableEnums::GridBuildType;
using Country = TableEnums::CountryType;

class MapScene : public ::testing::Test {
protected:
    explicit MapScene(hxtest::TestEngine::Options options = {.systems = true})
        : t(options), screen_(options) {}

    hxtest::TestEngine t;
    BigMapScene::TestRun run_; // the campaign the map starts when no run is going on

    void SetUp() override {
        t.registerScene(BigMapScene::kName, BigMapScene::kBuildIndex,
                        [this](hx::Scene&) { BigMapScene::Build(run_); });
        t.registerScene(SampleScene::kName, SampleScene::kBuildIndex,
                        [](hx::Scene&) { SampleScene::Build(SampleScene::TestRun{}); });
        t.registerScene(StartScene::kName, StartScene::kBuildIndex, [](hx::Scene&) { StartScene::Build(); });
    }

    // The battle the map launched, played to its end by the machine player through the input path, then
    // left by the result panel's button as a player leaves it: a win comes back to the map on the fight's
    // cell, a loss ends the run in the start menu.
    struct Fought {
        bool over = false; // the fight ended and its panel led on
        bool won = false;
        battletest::FightBot::Result bot;
    };
    Fought PlayTheFight(std::uint32_t seed) {
        Fought f;
        if (!t.runUntil([&] { return Active() == SampleScene::kName && GameFightC::Ins(); }, 300)) {
            ADD_FAILURE() << "the battle did not open";
            return f;
        }
        battletest::FightBot bot(t, seed);
        f.bot = bot.Play();
        if (!f.bot.ended) {
            ADD_FAILURE() << "the fight of seed " << seed << " did not end:\n" << f.bot.log;
            return f;
        }
        f.won = f.bot.won;
        f.over = LeaveByTheResultPanel(f.won);
        return f;
    }

    // The ended fight's result panel, left by its button: a win leads back to the map, a loss to the start
    // menu. True once there.
    bool LeaveByTheResultPanel(bool won) {
        WinChooseC* panel = GameFightC::Ins()->WinChoose->getComponent<WinChooseC>();
        hx::Entity* menu = won ? panel->WinMenu.get() : panel->LoseMenu.get();
        if (!t.runUntil([&] { return menu->activeInHierarchy(); }, 600)) {
            ADD_FAILURE() << "the result panel shows no menu";
            return false;
        }
        menu->findChild("Button")->getComponent<hx::ui::Button>()->click();
        const std::string next = won ? BigMapScene::kName : StartScene::kName;
        if (!t.runUntil([&] { return Active() == next && (!won || (BMapC::Ins() && Map().NowGrid)); }, 600)) {
            ADD_FAILURE() << "the result panel did not lead to " << next;
            return false;
        }
        t.step();
        return true;
    }

    // A lost campaign fight ends the run: the start menu, no campaign save to continue.
    void ExpectTheRunOver() {
        EXPECT_EQ(Active(), StartScene::kName);
        hx::Files::flush();
        SaveNew save;
        EXPECT_FALSE(Globle::ReadSaveFile(false, save)) << "the lost run's save is gone";
    }

    // Opens the map and lets its start finish (the first frame and the start's two frames); a new
    // campaign first takes its starting cards from the deck choice as a player would (the first offers).
    void OpenMap() {
        t.openScene(BigMapScene::kName);
        ASSERT_NE(BMapC::Ins(), nullptr);
        FinishStart();
    }
    // A new campaign must wait in its choice (the tutorial's map opens without one); its picks go into the
    // run deck and the save.
    void FinishStart() {
        const bool newCampaign = Run().UnBlockTeach[0] != 0 && Run().IsFirstStart;
        // A hero country with no cards to offer (MuYuan today) skips the choice.
        const auto country = Run().NowHero.CountryType;
        const bool offers = !BMChoicDeckC::CountryCards(*Run().CardDateBase, country, 0).empty() ||
                            !BMChoicDeckC::CountryCards(*Run().CardDateBase, country, 1).empty();
        if (newCampaign && !offers) {
            t.step(3);
            EXPECT_FALSE(ChoiceOpen()) << "no empty choice waits for a click";
            EXPECT_FALSE(Run().IsFirstStart) << "the choice ended";
        }
        if (newCampaign && offers) {
            ASSERT_TRUE(WaitForTheChoice()) << "a new campaign opens its starting-deck choice";
            BMChoicDeckC* choice = Choice();
            for (const auto& face : choice->Cards) {
                if (face->entity()->activeInHierarchy() && !choice->IsFull()) {
                    face->getComponent<CardEvents>()->clickevent();
                }
            }
            const std::size_t before = Run().AllDeck.size();
            const std::size_t picks = choice->Decks.size();
            EXPECT_EQ(static_cast<int>(picks), choice->MaxNumber) << "the first offers fill the picks";
            choice->YesButton->click();
            EXPECT_FALSE(ChoiceOpen());
            EXPECT_EQ(Run().AllDeck.size(), before + picks);
            EXPECT_EQ(ReadSave().DeckForSave.size(), before + picks) << "the end of the choice saves";
        }
        ASSERT_TRUE(t.runUntil([&] { return Map().NowGrid && !Run().IsFirstStart; }, 10));
        t.step();
        LeaveWindows();
    }
    // A shown window lies over the map (the choice ends on the main city's panel, a taken city opens its
    // own): the player leaves it before walking on.
    void LeaveWindows() {
        for (const auto& w : Map().Events()->UiWindows) {
            if (w && w->activeInHierarchy()) {
                Map().Events()->ToSmall();
                t.step();
                return;
            }
        }
    }
    bool WaitForTheChoice() {
        return t.runUntil([&] { return ChoiceOpen(); }, 10);
    }
    BMChoicDeckC* Choice() {
        hx::Entity* w = Map().Events()->UiWindows[BMEventC::kChoiceDeck].get();
        return w ? w->getComponent<BMChoicDeckC>() : nullptr;
    }
    bool ChoiceOpen() {
        BMChoicDeckC* c = Choice();
        return c && c->entity()->activeInHierarchy();
    }

    BMapC& Map() { return *BMapC::Ins(); }
    Globle& Run() { return *Globle::Ins(); }
    std::string Active() { return std::string(t.scenes().activeScene().name()); }

    MapGridC* Cell(int number) { return Map().CellObject(number); }

    // The cells next to `number` the hero may enter, without a building.
    std::vector<int> OpenNeighbours(int number) {
        std::vector<int> out;
        const MapGridC* from = Cell(number);
        for (const auto& c : Map().Grids) {
            if (c && c->Number != number && c->TheGrid.GridBuildType == Build::None &&
                Map().Layout().AreNeighbours(from->Number, c->Number) &&
                c->TheGrid.GridType != TableEnums::GridType::Sea) {
                out.push_back(c->Number);
            }
        }
        return out;
    }

    // A press on a cell where the player sees it.
    void ClickCell(int number) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(Cell(number)->transform().position());
        t.click(s.x, s.y);
    }

    // Walks onto a neighbour by a click; true once the hero stands on it.
    bool WalkTo(int number) {
        LeaveWindows();
        ClickCell(number);
        t.step();
        // Off the screen's edges, which push the camera.
        t.moveMouse(static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.height) / 2);
        if (!Map().IsOnMove) {
            ADD_FAILURE() << "the click on cell " << number << " started no step";
            return false;
        }
        return t.runUntil(
            [&] { return !Map().IsOnMove && Map().NowGrid && Map().NowGrid->Number == number; });
    }

    SaveNew ReadSave() {
        hx::Files::flush();
        SaveNew save;
        EXPECT_TRUE(Globle::ReadSaveFile(false, save));
        return save;
    }

    hxtest::TestEngine::Options screen_;

    // The camera's four test points lie over the map, or both of a pair beyond it (the map narrower than
    // the view): no side shows backdrop while the opposite side could move in.
    void ExpectViewOverMap() {
        CameraC& camera = *hx::Camera::main()->getComponent<CameraC>();
        camera.MapRayTouch();
        EXPECT_EQ(camera.LeftTouch, camera.RightTouch) << "left " << int(camera.LeftTouch);
        EXPECT_EQ(camera.UpTouch, camera.DownTouch) << "up " << int(camera.UpTouch);
    }

    // At the opening view the map is larger than the screen: all four test points lie over it.
    void ExpectWholeViewOverMap() {
        CameraC& camera = *hx::Camera::main()->getComponent<CameraC>();
        camera.MapRayTouch();
        EXPECT_TRUE(camera.LeftTouch && camera.RightTouch && camera.UpTouch && camera.DownTouch)
            << "over the map: left " << int(camera.LeftTouch) << " right " << int(camera.RightTouch) << " up "
            << int(camera.UpTouch) << " down " << int(camera.DownTouch);
    }

    // A test that draws nothing between its pictures draws the frame it captures.
    void Capture(const std::string& name) {
        if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
            const bool drawing = t.backend().drawing();
            if (!drawing) {
                t.backend().setDrawing(true);
                t.step();
            }
            EXPECT_TRUE(t.backend().captureFrame(std::string(dir) + "/" + name));
            t.backend().setDrawing(drawing);
        }
    }
};

TEST_F(MapScene, ANewCampaignStandsTheFigureOnTheMainCityAndSavesTheNewMap) {
    OpenMap();
    const MapGridC& home = *Map().NowGrid;
    EXPECT_EQ(home.TheGrid.GridBuildType, Build::MainCity);
    EXPECT_EQ(home.TheGrid.EventNumber, 1);
    ASSERT_TRUE(Map().BMHero) << "the figure \"Hero\" of AB/bmhero.wenjian";
    EXPECT_LT(hx::Vec3::distance(Map().BMHero->transform().position(), home.transform().position()), 0.01f);
    // Only the cells one step away take a press.
    int near = 0;
    for (const auto& c : Map().Grids) {
        if (c->IsNear) {
            ++near;
            EXPECT_TRUE(Map().Layout().AreNeighbours(home.Number, c->Number)) << c->Number;
        }
    }
    EXPECT_GT(near, 0);
    ExpectWholeViewOverMap();
    const SaveNew save = ReadSave();
    EXPECT_EQ(save.NowGridNumber, home.Number);
    ASSERT_EQ(save.MapGrids.size(), Map().MapGrids.size());
    EXPECT_EQ(save.MapGrids, Map().MapGrids);
    Capture("bigmap_start.png");
}

// The choice's window leaves the sides of the map in view, and the camera scrolls while it is open; a
// neighbour clicked there must not start the campaign without its deck (the step would hide the choice
// for good and the run would walk on with no days or food spent).
TEST_F(MapScene, NoStepStartsWhileTheStartingDeckIsBeingChosen) {
    t.openScene(BigMapScene::kName);
    ASSERT_TRUE(WaitForTheChoice());
    const int home = Map().NowGrid->Number;
    const std::size_t deck = Run().AllDeck.size();
    hx::Transform& cam = hx::Camera::main()->entity()->transform();
    const hx::Vec3 start = cam.position();
    int clicked = -1;
    for (const hx::Vec3 shift :
         {hx::Vec3{7, 0, 0}, hx::Vec3{-7, 0, 0}, hx::Vec3{9, 0, 0}, hx::Vec3{-9, 0, 0}}) {
        cam.setPosition(start + shift); // where the edge scroll takes it
        t.step();
        for (int n : OpenNeighbours(home)) {
            const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(Cell(n)->transform().position());
            if (s.x < 10 || s.y < 10 || s.x > static_cast<float>(screen_.width) - 10 ||
                s.y > static_cast<float>(screen_.height) - 10) {
                continue;
            }
            t.moveMouse(s.x, s.y);
            t.step();
            if (!Globle::IsPointerOverUIObject()) {
                clicked = n;
                t.click(s.x, s.y);
                t.step();
                break;
            }
        }
        if (clicked >= 0) {
            break;
        }
    }
    ASSERT_GE(clicked, 0) << "no neighbour in the clear beside the choice";
    t.moveMouse(static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.height) / 2);
    t.step(30);
    EXPECT_FALSE(Map().IsOnMove);
    EXPECT_EQ(Map().NowGrid->Number, home);
    EXPECT_TRUE(ChoiceOpen()) << "the choice is still up";
    EXPECT_TRUE(Run().IsFirstStart);
    EXPECT_EQ(Run().AllDeck.size(), deck);
    // Taken, the choice lets the hero walk.
    FinishStart();
    ASSERT_TRUE(WalkTo(clicked));
}

TEST_F(MapScene, AStepSavesTheHeroOnTheCellHeLeftAndTheFirstEmptyCellOfAnActIsAFight) {
    OpenMap();
    const int home = Map().NowGrid->Number;
    const std::vector<int> near = OpenNeighbours(home);
    ASSERT_GE(near.size(), 2u);
    const int target = near[0];
    ASSERT_EQ(Cell(target)->TheGrid.EventNumber, 0);
    ASSERT_TRUE(WalkTo(target));

    // Save point of the step: the hero still on the main city, the cell entered not yet rolled.
    const SaveNew save = ReadSave();
    EXPECT_EQ(save.NowGridNumber, home);
    EXPECT_EQ(save.MapGrids[static_cast<std::size_t>(target)].EventNumber, 0);
    EXPECT_EQ(save.MapGrids[static_cast<std::size_t>(home)].EventNumber, 1) << "a building is never cleared";
    EXPECT_EQ(Run().MovedGridNumber, std::vector<int>{home});

    // The first empty cell of an act is a fight; its launch holds the map.
    EXPECT_EQ(Cell(target)->TheGrid.EventNumber, 8);
    EXPECT_TRUE(Map().IsOnFight);
    EXPECT_EQ(Run().TempFightTimes, 1);
    EXPECT_FALSE(Run().EnemyNumbersList.empty());
    EXPECT_EQ(Run().NowField, Cell(target)->TheGrid.GridType);

    // The top bar and the hero panel leave while the battle loads: a word says what the wait is, over a
    // map that darkens.
    t.step(30);
    hx::Entity* cover = hx::Entity::find("LaunchCover");
    ASSERT_NE(cover, nullptr);
    hx::Entity* word = cover->findChild("Word");
    ASSERT_TRUE(word && word->activeInHierarchy());
    EXPECT_EQ(word->findChild("Text")->getComponent<hx::ui::Text>()->text, "战斗即将开始……");
    const float dark = cover->findChild("Pane")->getComponent<hx::ui::Image>()->color.a;
    EXPECT_GT(dark, 0.1f);
    t.step(30);
    EXPECT_GT(cover->findChild("Pane")->getComponent<hx::ui::Image>()->color.a, dark);
    Capture("bigmap_fight_loading.png");

    // A press on another neighbour while the battle loads moves nobody and saves nothing more.
    const std::vector<int> next = OpenNeighbours(target);
    ASSERT_FALSE(next.empty());
    ClickCell(next[0]);
    t.step();
    EXPECT_FALSE(Map().IsOnMove);
    EXPECT_EQ(Map().NowGrid->Number, target);
    EXPECT_EQ(ReadSave().NowGridNumber, home);

    ASSERT_TRUE(t.runUntil([&] { return Active() == SampleScene::kName; }, 300));
    ASSERT_NE(GameFightC::Ins(), nullptr);
    EXPECT_EQ(Run().TempFightTimes, 1) << "one launch, one fight";
}

// The launch narrows the view onto the hero, wherever the screen's middle was before (a pushed view, a
// hero near the map's edge), and never to an angle of nothing or less, from the closest zoom too.
TEST_F(MapScene, TheLaunchOfAFightNarrowsOntoTheHeroFromAPushedAndZoomedInView) {
    OpenMap();
    hx::Camera& camera = *hx::Camera::main();
    t.moveMouse(static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.height) / 2);
    for (int i = 0; i < 60; ++i) {
        t.input().wheel(-1);
        t.step();
    }
    const int home = Map().NowGrid->Number;
    const std::vector<int> near = OpenNeighbours(home);
    ASSERT_FALSE(near.empty());
    ASSERT_TRUE(WalkTo(near[0]));
    ASSERT_TRUE(Map().IsOnFight) << "the act's first empty cell is a fight";
    // The view as the player left it: pushed two cells to the side of the hero.
    hx::Transform& cam = camera.entity()->transform();
    cam.setPosition(cam.position() + hx::Vec3{2 * 2.53f, 0, 0});
    t.step(95); // the launch's last frames, the battle not yet shown
    ASSERT_EQ(Active(), BigMapScene::kName);
    EXPECT_GE(camera.fieldOfView, CameraC::kLaunchMinView) << "the view narrowed past its least angle";
    const hx::Vec3 hero = camera.worldToScreenPoint(Map().BMHero->transform().position());
    EXPECT_NEAR(hero.x, static_cast<float>(screen_.width) / 2, screen_.width * 0.02f)
        << "the hero is off the middle";
    EXPECT_NEAR(hero.y, static_cast<float>(screen_.height) / 2, screen_.height * 0.02f)
        << "the hero is off the middle";
    Capture("bigmap_fight_narrowed.png");
}

// Drawn by the software renderer, the map is one kept picture under the figure and the windows. A step
// changes a few cells' outlines and marks in it (the neighbours left and new, the hero's cell): the
// picture is mended in their boxes on the arrival, never drawn whole again (a tenth of a second a frame).
TEST_F(MapScene, APlainStepMendsTheMapsKeptPictureInsteadOfDrawingItAnew) {
    OpenMap();
    Run().MovedGridNumber = {0, 1, Map().NowGrid->Number}; // not the act's first step
    ASSERT_FALSE(Run().EquipItems.empty());
    Run().EquipItems[0] = 45; // no fight chance
    t.moveMouse(static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.height) / 2);
    t.step(40);
    ASSERT_GT(t.backend().lastSubmit().fromKeptPrefix, 0) << "the map is not kept";
    const std::vector<int> near = OpenNeighbours(Map().NowGrid->Number);
    ASSERT_FALSE(near.empty());
    Map().startTask(Map().HeroMove(Map().CellObject(near[0])));
    int rebuilt = 0, mended = 0, frames = 0;
    for (; frames < 600 && (Map().IsOnMove || frames < 120); ++frames) {
        t.step();
        rebuilt += t.backend().lastSubmit().keptPrefixBuilt;
        mended += t.backend().lastSubmit().keptPrefixMended;
    }
    ASSERT_FALSE(Map().IsOnFight);
    EXPECT_EQ(Map().NowGrid->Number, near[0]);
    EXPECT_EQ(rebuilt, 0) << "the kept picture was drawn anew during the step";
    EXPECT_GT(mended, 0) << "the arrival's outlines were not mended into the picture";
    EXPECT_GT(t.backend().lastSubmit().fromKeptPrefix, 0);
}

// A window reaching into the top scroll band closes under the pointer: the pointer left there lies over
// the map, but the view stays until the player moves the pointer.
TEST_F(MapScene, APointerLeftInAScrollBandByAClosedWindowPushesOnlyOnceItMoves) {
    OpenMap();
    Map().Events()->CityEvent(-1);
    t.step(2);
    hx::Entity* panel = Map().Events()->UiWindows[BMEventC::kCity].get();
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    std::function<hx::Entity*(hx::Entity&)> find = [&](hx::Entity& e) -> hx::Entity* {
        for (std::size_t i = 0; i < e.childCount(); ++i) {
            if (e.child(i)->name() == "Close") {
                return e.child(i);
            }
            if (hx::Entity* f = find(*e.child(i))) {
                return f;
            }
        }
        return nullptr;
    };
    hx::Entity* leave = find(*panel);
    ASSERT_NE(leave, nullptr);
    // The pointer on the panel's frame near its top, inside the top scroll band, where the player's
    // pointer is left when the panel goes (by 离开 or the Cancel key).
    const auto c = leave->parent()->getComponent<hx::ui::RectTransform>()->worldCorners();
    const float top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    const hx::Vec2 at{(c[0].x + c[2].x) / 2, top - 8};
    CameraC& view = *hx::Camera::main()->getComponent<CameraC>();
    ASSERT_GT(at.y, static_cast<float>(screen_.height - view.MoveLimitHeight))
        << "the panel ends below the band";
    t.moveMouse(at.x, at.y);
    t.step();
    ASSERT_TRUE(Globle::IsPointerOverUIObject());
    Map().Events()->ToSmall();
    t.step(2);
    ASSERT_FALSE(panel->activeInHierarchy()) << "the panel is still open";
    ASSERT_FALSE(Globle::IsPointerOverUIObject());

    hx::Transform& cam = hx::Camera::main()->entity()->transform();
    const hx::Vec3 still = cam.position();
    t.step(30);
    EXPECT_EQ(cam.position(), still) << "the view slid away under a pointer that did not move";
    view.MapRayTouch();
    ASSERT_EQ(view.UpTouch, 1) << "the map ends above the view";
    t.moveMouse(at.x + 3, at.y);
    t.step(30);
    EXPECT_GT(cam.position().y, still.y) << "a moved pointer in the top band pushes the view";
}

// A won siege as the battle comes back from it: the map rebuilt from the run takes the city.
TEST_F(MapScene, TheMapBackFromAWonSiegeTakesTheCityLowersItsOwnerAndSaves) {
    OpenMap();
    const Country hero = Run().NowHero.CountryType;
    int city = -1;
    for (const auto& c : Map().Grids) {
        if (c->TheGrid.GridBuildType == Build::City && Map().OwnerOf(c->Number) != hero &&
            Map().OwnerOf(c->Number) != Country::Empty) {
            city = c->Number;
            break;
        }
    }
    ASSERT_GE(city, 0);
    const Country owner = Map().OwnerOf(city);
    Run().CountryDic[owner] = 3;
    Run().IsSea = false;
    const std::size_t logs = Run().EventLog.size();
    Map().SetHeroPos(city); // the hero enters the city: at relation 3 a siege
    ASSERT_TRUE(Map().IsOnFight);
    ASSERT_TRUE(t.runUntil([&] { return Active() == SampleScene::kName; }, 300));

    // The won fight reopens the map (the battle's way back).
    Run().LoadType = 0;
    t.scenes().load(BigMapScene::kName);
    ASSERT_TRUE(t.runUntil([&] { return Active() == BigMapScene::kName && BMapC::Ins(); }, 10));
    t.step();
    ASSERT_EQ(Map().NowGrid->Number, city);
    EXPECT_EQ(Map().OwnerOf(city), hero);
    const CityDate& record =
        Map().CityDates[static_cast<std::size_t>(Map().GetCityPosNumberWithCityNumber(city))];
    EXPECT_EQ(record.functions, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Cell(city)->countryType, hero);
    EXPECT_EQ(*Run().CountryDic.find(owner), 2);
    ASSERT_EQ(Run().EventLog.size(), logs + 1);
    EXPECT_EQ(Run().EventLog.back()[3], -1) << "the map's entry 1: a city taken";
    EXPECT_TRUE(Run().HaveCaptive);
    ExpectWholeViewOverMap();
    // Saved with the city taken.
    const SaveNew save = ReadSave();
    EXPECT_EQ(save.NowGridNumber, city);
    EXPECT_EQ(save.CityDates.size(), Map().CityDates.size());
    bool taken = false;
    for (const auto& c : save.CityDates) {
        taken = taken || (c.GridNumber == city && c.OverCountryType == hero);
    }
    EXPECT_TRUE(taken);
}

// A siege won in the battle scene and left by its result panel, as a player wins one: back on the map on
// the city's cell, the city is the hero's, the save says so, and the walk goes on from there.
TEST_F(MapScene, ASiegeWonInTheBattleTakesTheCityAndTheWalkGoesOnFromIt) {
    OpenMap();
    const Country hero = Run().NowHero.CountryType;
    int city = -1;
    for (const auto& c : Map().Grids) {
        if (c->TheGrid.GridBuildType == Build::City && Map().OwnerOf(c->Number) != hero &&
            Map().OwnerOf(c->Number) != Country::Empty && !OpenNeighbours(c->Number).empty()) {
            city = c->Number;
            break;
        }
    }
    ASSERT_GE(city, 0);
    const Country owner = Map().OwnerOf(city);
    Run().CountryDic[owner] = 3;
    Run().IsSea = false;
    t.backend().setDrawing(false);
    Map().SetHeroPos(city); // at relation 3 the city is besieged
    ASSERT_TRUE(Map().IsOnFight);
    ASSERT_TRUE(t.runUntil([&] { return Active() == SampleScene::kName && GameFightC::Ins(); }, 300));
    t.step(120); // the fight under way
    // Every enemy beaten: the fight's own end decides the win and shows its panel.
    for (const auto& e : GameFightC::Ins()->Enemys) {
        e->TheCard.Number = 0;
    }
    ASSERT_TRUE(GameFightC::Ins()->JudgeFightEnd());
    ASSERT_TRUE(LeaveByTheResultPanel(true));

    EXPECT_EQ(Map().NowGrid->Number, city) << "back on the city's cell";
    EXPECT_EQ(Map().OwnerOf(city), hero);
    EXPECT_EQ(Cell(city)->countryType, hero);
    EXPECT_FALSE(Map().IsOnFight);
    ExpectWholeViewOverMap();
    bool saved = false;
    for (const auto& c : ReadSave().CityDates) {
        saved = saved || (c.GridNumber == city && c.OverCountryType == hero);
    }
    EXPECT_TRUE(saved) << "the save holds the taken city";
    // The city's panel opens over the map; the player leaves it and walks on.
    const std::vector<int> near = OpenNeighbours(city);
    ASSERT_FALSE(near.empty());
    ASSERT_TRUE(WalkTo(near[0]));
    EXPECT_EQ(Run().MovedGridNumber.back(), city);
}

TEST_F(MapScene, AWalkedMapSavedAndRestoredComesBackCellForCell) {
    OpenMap();
    const int home = Map().NowGrid->Number;
    const std::vector<int> near = OpenNeighbours(home);
    ASSERT_FALSE(near.empty());
    const int a = near[0];
    std::vector<int> beyond;
    for (int n : OpenNeighbours(a)) {
        if (n != home) {
            beyond.push_back(n);
        }
    }
    ASSERT_FALSE(beyond.empty());
    const int b = beyond[0];
    // Two cells holding events (the windows of events are another panel's; the walk goes on).
    Map().ChangeGridEvent(a, 40, 0);
    Map().ChangeGridEvent(b, 41, 0);
    ASSERT_TRUE(WalkTo(a));
    ASSERT_TRUE(WalkTo(b));
    EXPECT_EQ(Cell(a)->TheGrid.EventNumber, -1) << "an event's cell is visited once left";

    // The save of the last step, read back as the game reads it, restored into a new map scene.
    const std::vector<GridDateBase::Grid> cells = Map().MapGrids;
    const std::vector<CityDate> cities = Map().CityDates;
    SaveNew save = ReadSave();
    Run().BeLoadGame(save);
    Run().LoadType = 1;
    const BMapC* before = BMapC::Ins();
    t.scenes().load(BigMapScene::kName);
    ASSERT_TRUE(t.runUntil([&] { return BMapC::Ins() && BMapC::Ins() != before; }, 10));
    t.step();
    ASSERT_TRUE(Map().NowGrid);

    EXPECT_EQ(Run().LoadType, 0);
    EXPECT_EQ(Map().NowGrid->Number, b) << "the save of a settled step holds the cell he stepped onto";
    ASSERT_TRUE(Map().BMHero);
    EXPECT_LT(hx::Vec3::distance(Map().BMHero->transform().position(), Cell(b)->transform().position()),
              0.01f);
    ASSERT_EQ(Map().MapGrids.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Map().MapGrids[i], cells[i]) << "cell " << i;
        EXPECT_EQ(Cell(static_cast<int>(i))->TheGrid, cells[i]) << "cell object " << i;
    }
    EXPECT_EQ(Map().CityDates, cities);
    EXPECT_EQ(Run().MovedGridNumber, (std::vector<int>{home, a}));
    EXPECT_TRUE(Map().UsedEventNumber.empty());
    EXPECT_FALSE(Map().IsOnFight);
    ExpectWholeViewOverMap();
    // The event of his cell was not answered in the save: it is met again, not lost or rolled anew.
    EXPECT_EQ(Cell(b)->TheGrid.EventNumber, 41);
    EXPECT_EQ(Map().Events()->NowWindow, BMEventC::kEvent);
}

TEST_F(MapScene, TheWheelZoomsWithinItsRangeAndSpaceBringsTheCameraBackOverTheHero) {
    OpenMap();
    hx::Camera& camera = *hx::Camera::main();
    const float start = camera.fieldOfView;
    const float step = camera.getComponent<CameraC>()->CameraBig;
    t.moveMouse(640, 360);
    // The wheel turned towards the player zooms in.
    for (int i = 0; i < 60; ++i) {
        t.input().wheel(-1);
        t.step();
    }
    EXPECT_LT(camera.fieldOfView, start);
    EXPECT_GT(camera.fieldOfView, CameraC::kMinView - step - 0.01f);
    Capture("bigmap_zoomed_in.png");
    for (int i = 0; i < 120; ++i) {
        t.input().wheel(1);
        t.step();
    }
    EXPECT_GT(camera.fieldOfView, start);
    EXPECT_LT(camera.fieldOfView, CameraC::kMaxView + step + 0.01f);
    Capture("bigmap_zoomed_out.png");

    // Pushed away, the jump key brings the camera back to the hero: over him, or as near as keeps the
    // view over the map where he stands near its edge.
    hx::Transform& cam = camera.entity()->transform();
    t.tapKey(hx::Key::Space);
    t.step();
    const hx::Vec3 jumped = cam.position();
    cam.setPosition(cam.position() + hx::Vec3{6, 4, 0});
    t.tapKey(hx::Key::Space);
    t.step();
    EXPECT_LT(hx::Vec3::distance(cam.position(), jumped), 0.01f);
    ExpectViewOverMap();
    const hx::Vec3 hero = hx::Camera::main()->worldToScreenPoint(Map().BMHero->transform().position());
    EXPECT_GT(hero.x, 0);
    EXPECT_LT(hero.x, static_cast<float>(screen_.width));
    EXPECT_GT(hero.y, 0);
    EXPECT_LT(hero.y, static_cast<float>(screen_.height));
}

// The map as a player sees it at both window sizes: the hover text of a cell held under the pointer shows
// its kind inside the screen, and the hero stays in view zoomed in and out (captured for a look).
struct LookSize {
    const char* name;
    int width, height;
};

class MapSceneLook : public MapScene, public ::testing::WithParamInterface<LookSize> {
protected:
    MapSceneLook() : MapScene({.systems = true, .width = GetParam().width, .height = GetParam().height}) {}

    // Only the captured frames are drawn (the full-size frames are slow on a loaded machine).
    void SetUp() override {
        MapScene::SetUp();
        t.backend().setDrawing(false);
    }

    void ExpectHeroOnScreen() {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(Map().BMHero->transform().position());
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.x, static_cast<float>(screen_.width));
        EXPECT_GT(s.y, 0);
        EXPECT_LT(s.y, static_cast<float>(screen_.height));
    }
};

TEST_P(MapSceneLook, TheHoverTextFitsTheScreenAndTheHeroStaysInViewZoomedInAndOut) {
    OpenMap();
    const std::string size = std::to_string(screen_.width) + "x" + std::to_string(screen_.height);
    Capture("bigmap_hero_" + size + ".png");
    // A neighbour in the clear, held under the pointer past the hover delay.
    MapGridC* held = nullptr;
    hx::Vec3 pointer;
    for (int n : OpenNeighbours(Map().NowGrid->Number)) {
        pointer = hx::Camera::main()->worldToScreenPoint(Cell(n)->transform().position());
        t.moveMouse(pointer.x, pointer.y);
        t.step();
        if (!Globle::IsPointerOverUIObject()) {
            held = Cell(n);
            break;
        }
    }
    ASSERT_NE(held, nullptr) << "no neighbour in the clear";
    t.step(MapGridC::kShowFrames + 5);
    ASSERT_TRUE(held->ShowTalk && held->ShowTalk->activeInHierarchy())
        << "the hover text of cell " << held->Number;
    const auto* box = held->ShowTalk->getComponent<hx::SpriteRenderer>();
    ASSERT_NE(box, nullptr);
    const hx::Vec3 c = held->ShowTalk->transform().position();
    for (const hx::Vec3 corner : {c + hx::Vec3{-box->size.x / 2, -box->size.y / 2, 0},
                                  c + hx::Vec3{box->size.x / 2, box->size.y / 2, 0}}) {
        const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(corner);
        EXPECT_GE(s.x, 0) << "the hover text runs off the left edge";
        EXPECT_LE(s.x, static_cast<float>(screen_.width)) << "the hover text runs off the right edge";
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, static_cast<float>(screen_.height));
    }
    // On its own cell, not on the one above (where the hero may stand).
    EXPECT_EQ(Map().Layout().CellAt({c.x, c.y}), held->Number) << "the hover text stands on another cell";
    Capture("bigmap_hover_" + size + ".png");

    // A window opened over the map hides it, and while one is up the cell under the pointer shows none,
    // whether or not the window takes the pointer (the mini map's cells let it through to the map).
    BMEventC& events = *Map().Events();
    if (!events.UiWindows[BMEventC::kEvent]) {
        events.UiWindows[BMEventC::kEvent] = hx::Entity::create("PointerThroughWindow");
        events.UiWindows[BMEventC::kEvent]->setActive(false);
    }
    for (const int w : {BMEventC::kEvent, BMEventC::kMiniMap, BMEventC::kDeckShow}) {
        const std::string window = "window " + std::to_string(w);
        w == BMEventC::kEvent     ? events.EventShow(40, 0)
        : w == BMEventC::kMiniMap ? events.MapEvent()
                                  : events.DeckShow();
        t.step();
        EXPECT_FALSE(held->ShowTalk->activeInHierarchy()) << "the hover text stays over " << window;
        t.step(MapGridC::kShowFrames + 5);
        EXPECT_FALSE(held->ShowTalk->activeInHierarchy()) << "a cell under " << window << " shows its text";
        Map().Events()->ToClose();
        t.step();
        t.moveMouse(pointer.x, pointer.y + 1);
        t.step(MapGridC::kShowFrames + 5);
        ASSERT_TRUE(held->ShowTalk->activeInHierarchy()) << "the hover text is back once the window is gone";
    }

    t.moveMouse(static_cast<float>(screen_.width) / 2, static_cast<float>(screen_.height) / 2);
    for (int i = 0; i < 30; ++i) {
        t.input().wheel(-1);
        t.step();
    }
    t.tapKey(hx::Key::Space);
    t.step();
    ExpectHeroOnScreen();
    Capture("bigmap_zoomed_in_" + size + ".png");
    for (int i = 0; i < 80; ++i) {
        t.input().wheel(1);
        t.step();
    }
    t.tapKey(hx::Key::Space);
    t.step();
    ExpectHeroOnScreen();
    ExpectViewOverMap();
    Capture("bigmap_zoomed_out_" + size + ".png");
}

INSTANTIATE_TEST_SUITE_P(Map, MapSceneLook,
                         ::testing::Values(LookSize{"Small", 1280, 720}, LookSize{"Large", 1920, 1080}),
                         hxtest::CaseName{});

TEST_F(MapScene, TheActChangeCarriesTheMainCityToTheNextRegionAPassingYearAndSaves) {
    OpenMap();
    Globle& g = Run();
    const int region = g.MapNumber;
    const auto next = MapRules::NextRegionOf(region, false); // the hero stands on the main city
    ASSERT_TRUE(next.has_value()) << region;
    const CityDate home = Map().CityDates[static_cast<std::size_t>(Map().GetCityPosNumberWithCityNumber(-1))];
    const int year = g.Year;
    const int money = g.Money;
    g.TempFightTimes = 3;
    g.MovedGridNumber = {1, 2, 3};
    const std::size_t logs = g.EventLog.size();

    Map().GotoNextAct();
    EXPECT_TRUE(Map().IsOnEvent) << "no step while the act changes";
    EXPECT_EQ(g.ActNumber, 2);
    for (int i = 0; i < 8; ++i) {
        Capture("act_" + std::to_string(i) + ".png");
        t.step(15);
    }
    // The banner's clip calls the rebuild; it ends two seconds later with the save.
    ASSERT_TRUE(t.runUntil([&] { return g.EventLog.size() == logs + 2; }, 900));
    EXPECT_EQ(g.EventLog[logs][3], -5);
    EXPECT_EQ(g.EventLog[logs + 1][3], -6);
    EXPECT_FALSE(Map().IsOnEvent);
    EXPECT_EQ(g.MapNumber, next->region);
    EXPECT_EQ(g.IsBack, next->isBack);
    EXPECT_EQ(g.TempFightTimes, 0);
    EXPECT_TRUE(g.MovedGridNumber.empty());
    EXPECT_EQ(g.Year, year + 1);
    EXPECT_EQ(g.Money, money + home.MoneyForYear);

    // The main city is the same record on the new region's main-city cell.
    const MapGridC& now = *Map().NowGrid;
    EXPECT_EQ(now.TheGrid.GridBuildType, Build::MainCity);
    const int pos = Map().GetCityPosNumberWithCityNumber(-1);
    ASSERT_GE(pos, 0);
    CityDate moved = Map().CityDates[static_cast<std::size_t>(pos)];
    EXPECT_EQ(moved.GridNumber, now.Number);
    moved.GridNumber = home.GridNumber;
    EXPECT_EQ(moved, home);
    ASSERT_TRUE(Map().BMHero);
    EXPECT_TRUE(Map().BMHero->entity()->activeSelf());
    EXPECT_LT(hx::Vec3::distance(Map().BMHero->transform().position(), now.transform().position()), 0.01f);
    ExpectWholeViewOverMap();

    const SaveNew save = ReadSave();
    EXPECT_EQ(save.MapNumber, next->region);
    EXPECT_EQ(save.ActNumber, 2);
    EXPECT_EQ(save.NowGridNumber, now.Number);
    EXPECT_EQ(save.MapGrids, Map().MapGrids);

    // The first empty cell of the new act is a fight again.
    const std::vector<int> near = OpenNeighbours(now.Number);
    ASSERT_FALSE(near.empty());
    ASSERT_EQ(Cell(near[0])->TheGrid.EventNumber, 0);
    ASSERT_TRUE(WalkTo(near[0]));
    EXPECT_EQ(Cell(near[0])->TheGrid.EventNumber, 8);
    EXPECT_TRUE(Map().IsOnFight);
}

// The front end's new campaign: the run set up in another scene, then the map opened.
TEST_F(MapScene, ACampaignSetUpInTheStartSceneOpensOnTheMapAndSaves) {
    t.openScene(StartScene::kName);
    Globle* g = Globle::Ins();
    ASSERT_NE(g, nullptr);
    g->UnBlockTeach[0] = 1;
    g->InsGlobleDate(heroDateBase::JobType::fighter, TableEnums::CountryType::MuYuan, 1);
    ASSERT_TRUE(g->IsFirstStart);
    t.scenes().load(BigMapScene::kName);
    ASSERT_TRUE(t.runUntil([&] { return BMapC::Ins() != nullptr; }, 10));
    FinishStart();
    EXPECT_EQ(Globle::Ins(), g) << "the run's state goes with it";
    EXPECT_EQ(Map().NowGrid->TheGrid.GridBuildType, Build::MainCity);
    EXPECT_EQ(Map().OwnerOf(-1), TableEnums::CountryType::MuYuan);
    const SaveNew save = ReadSave();
    EXPECT_EQ(save.NowGridNumber, Map().NowGrid->Number);
    EXPECT_EQ(save.MapGrids, Map().MapGrids);
}

// Seeded campaigns walked by clicks, thirty cells in all (three walks of ten, of three in the sanitizer
// build, run side by side): every fight met is played through the battle scene by the machine player and
// left by its result panel, and each run is saved and resumed twice on the way. A walk either wanders or
// heads for the nearest city it can lay siege to. A won fight comes back to the map on its cell (a won
// siege takes the city); a lost one ends the run as the rules say (the start menu, no save to continue),
// and the walk goes on in the player's next campaign. After every step, fight and resume the map, the
// run and the save agree; the walk never stalls.
enum class Steer { Wander, ToCities };
struct WalkCase {
    const char* name;
    int seed;
    Steer steer;
    // What the seed's walk meets with today's content (a change of the fights' balance may need new seeds).
    bool takesACity;
    bool losesAFight;
};

class MapWalk : public MapScene, public ::testing::WithParamInterface<WalkCase> {
protected:
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    static constexpr int kCells = 3; // the sanitizer build plays a fight about ten times slower
#else
    static constexpr int kCells = 10;
#endif
    static constexpr bool kFullWalk = kCells == 10;

    // The walk looks at no picture: its thousands of frames go undrawn.
    void SetUp() override {
        run_.seed = GetParam().seed;
        MapScene::SetUp();
        t.backend().setDrawing(false);
    }

    // The run as a save would hold it now (the live cells and cities handed over first).
    SaveNew Now() {
        return Run().CreatSaveDate();
    }

    // Two states of one run agree on the map, the hero, the cities, the purse, the deck and the calendar.
    static void ExpectSameRun(const SaveNew& a, const SaveNew& b, const std::string& where) {
        EXPECT_EQ(a.MapGrids, b.MapGrids) << where << ": cells";
        EXPECT_EQ(a.MovedGridNumber, b.MovedGridNumber) << where << ": visited cells";
        EXPECT_EQ(a.NowGridNumber, b.NowGridNumber) << where << ": hero's cell";
        EXPECT_EQ(a.IsSea, b.IsSea) << where << ": at sea";
        EXPECT_EQ(a.CityDates, b.CityDates) << where << ": cities";
        EXPECT_EQ(a.CountryDic, b.CountryDic) << where << ": relations";
        EXPECT_EQ(a.Money, b.Money) << where << ": money";
        EXPECT_EQ(a.Food, b.Food) << where << ": food";
        EXPECT_EQ(a.DeckForSave, b.DeckForSave) << where << ": deck";
        EXPECT_EQ(a.ActNumber, b.ActNumber) << where << ": act";
        EXPECT_EQ(a.MapNumber, b.MapNumber) << where << ": region";
        EXPECT_EQ(std::tie(a.Year, a.Mouth, a.Day), std::tie(b.Year, b.Mouth, b.Day)) << where << ": date";
        EXPECT_EQ(a.FightTimes, b.FightTimes) << where << ": fights this act";
        EXPECT_EQ(a.EventLog, b.EventLog) << where << ": run log";
    }

    // The map's own state holds together: the figure stands on the hero's cell, every cell left is
    // recorded once and holds nothing a roll would give an empty cell, the live cells and their records
    // agree.
    void ExpectMapConsistent(const std::string& where) {
        ASSERT_TRUE(Map().NowGrid) << where;
        ASSERT_TRUE(Map().BMHero) << where;
        const hx::Vec3 figure = Map().BMHero->transform().position();
        const hx::Vec3 cell = Map().NowGrid->transform().position();
        EXPECT_NEAR(figure.x, cell.x, 0.05f) << where << ": the figure off the hero's cell";
        EXPECT_NEAR(figure.y, cell.y, 0.05f) << where << ": the figure off the hero's cell";
        std::vector<int> moved = Run().MovedGridNumber;
        std::sort(moved.begin(), moved.end());
        EXPECT_EQ(std::adjacent_find(moved.begin(), moved.end()), moved.end())
            << where << ": a cell left twice";
        for (int n : Run().MovedGridNumber) {
            ASSERT_TRUE(n >= 0 && n < HexGrid::kRecordCount) << where << ": visited cell " << n;
            if (n == Map().NowGrid->Number) {
                continue;
            }
            const int e = Cell(n)->TheGrid.EventNumber;
            EXPECT_TRUE(e == -1 || (e >= 1 && e <= 7) || e == 73 || e == 86)
                << where << ": cell " << n << " left holding " << e;
        }
        Map().OutToGridsDate();
        ASSERT_EQ(Run().MapGrids.size(), static_cast<std::size_t>(HexGrid::kRecordCount)) << where;
        for (const auto& c : Map().Grids) {
            EXPECT_EQ(c->TheGrid, Map().MapGrids[static_cast<std::size_t>(c->Number)])
                << where << ": cell " << c->Number;
        }
        EXPECT_EQ(Run().NowGridNumber, Map().NowGrid->Number) << where;
        EXPECT_FALSE(Map().IsOnMove) << where;
        EXPECT_FALSE(Map().IsOnFight) << where;
    }

    // A city the hero could lay siege to: an end city or a city of a country he is at war with.
    bool SiegeTarget(const MapGridC& c) {
        const Build b = c.TheGrid.GridBuildType;
        const Country owner = Map().OwnerOf(c.Number);
        if (owner == Run().NowHero.CountryType || c.TheGrid.GridType == TableEnums::GridType::Sea) {
            return false;
        }
        if (b == Build::EndCity) {
            return true;
        }
        const int* r = Run().CountryDic.find(owner);
        return b == Build::City && r && *r <= 3;
    }

    // The next cell: a random one of those he may enter, or the one nearest a siege target.
    int NextCell(std::mt19937& pick) {
        std::vector<int> near;
        for (const auto& c : Map().Grids) {
            if (c->IsNear) {
                near.push_back(c->Number);
            }
        }
        if (near.empty()) {
            return -1;
        }
        if (GetParam().steer == Steer::ToCities) {
            std::vector<int> targets;
            for (const auto& c : Map().Grids) {
                if (SiegeTarget(*c)) {
                    targets.push_back(c->Number);
                }
            }
            auto distance = [&](int from) {
                int best = 1 << 20;
                for (int target : targets) {
                    best = std::min(best, Map().Layout().Distance(from, target));
                }
                return best;
            };
            if (!targets.empty()) {
                // Ties broken by the draw, so that a walled-off target does not hold the walk in place.
                std::shuffle(near.begin(), near.end(), pick);
                return *std::min_element(near.begin(), near.end(),
                                         [&](int a, int b) { return distance(a) < distance(b); });
            }
        }
        return near[std::uniform_int_distribution<std::size_t>(0, near.size() - 1)(pick)];
    }
};

TEST_P(MapWalk, CellsWithTheirFightsAndTwoResumesStayConsistent) {
    OpenMap();
    std::mt19937 pick(static_cast<std::uint32_t>(GetParam().seed));
    int fights = 0;
    int won = 0;
    int taken = 0;
    int stepsThisRun = 0;
    auto resume = [&](int walked) {
        const std::string where = "resume before step " + std::to_string(walked);
        const SaveNew saved = ReadSave();
        const BMapC* before = BMapC::Ins();
        Run().BeLoadGame(saved);
        Run().LoadType = 1;
        t.scenes().load(BigMapScene::kName);
        ASSERT_TRUE(t.runUntil([&] { return BMapC::Ins() && BMapC::Ins() != before && Map().NowGrid; }, 10));
        t.step();
        // The restored map is the saved one, and restoring wrote nothing new.
        ExpectSameRun(saved, Now(), where);
        ExpectSameRun(saved, ReadSave(), where + " (file)");
        ExpectMapConsistent(where);
    };
    // The player's next game, set up in the start menu as its new-game panel sets one up.
    auto nextCampaign = [&](int n) {
        Globle& g = Run();
        g.RandomSeed = 1000 + n;
        hx::Random::initState(g.RandomSeed);
        g.InsGlobleDate(run_.job, run_.country, run_.difficulty);
        t.scenes().load(BigMapScene::kName);
        ASSERT_TRUE(t.runUntil([&] { return Active() == BigMapScene::kName && BMapC::Ins(); }, 10));
        FinishStart();
        stepsThisRun = 0;
    };
    for (int walked = 0; walked < kCells; ++walked) {
        if (walked == (kCells + 2) / 3 || walked == 2 * (kCells + 2) / 3) {
            resume(walked);
            ASSERT_FALSE(HasFatalFailure());
        }
        const std::string where = "step " + std::to_string(walked);
        const int from = Map().NowGrid->Number;
        const int to = NextCell(pick);
        ASSERT_GE(to, 0) << "the hero is walled in on cell " << from;
        const bool siege = SiegeTarget(*Cell(to));
        const SaveNew beforeStep = Now();
        ASSERT_TRUE(WalkTo(to)) << where << " onto cell " << to;
        ++stepsThisRun;

        // A step that met no fight saved the run as it stands now, the hero on his new cell with its roll;
        // one into a fight left the arrival's save (the battle saves at its start): the hero still on the
        // cell he left. Either way that cell is recorded as left, once.
        const SaveNew arrival = ReadSave();
        EXPECT_EQ(arrival.NowGridNumber, Map().IsOnFight ? from : to) << where;
        EXPECT_EQ(std::count(arrival.MovedGridNumber.begin(), arrival.MovedGridNumber.end(), from), 1)
            << where;
        if (Map().IsOnFight) {
            EXPECT_EQ(arrival.DeckForSave, beforeStep.DeckForSave)
                << where << ": the arrival changed the deck";
        } else {
            ExpectSameRun(arrival, Now(), where + " (the step's save)");
        }
        const int daysBefore = beforeStep.Day + beforeStep.Mouth * 30 + beforeStep.Year * 360;
        const int daysNow = Run().Day + Run().Mouth * 30 + Run().Year * 360;
        EXPECT_GT(daysNow, daysBefore) << where << ": the step spent no days";
        if (!Map().IsOnFight) {
            EXPECT_EQ(Map().NowGrid->Number, to) << where;
            ExpectMapConsistent(where);
            ASSERT_FALSE(HasFatalFailure());
            continue;
        }
        ++fights;
        const Fought f = PlayTheFight(static_cast<std::uint32_t>(GetParam().seed + walked));
        ASSERT_TRUE(f.over) << where;
        if (f.won) {
            ++won;
            ASSERT_EQ(Map().NowGrid->Number, to) << "back from the fight on its cell";
            // The return saved the run on the fight's cell, with the fight counted.
            LeaveWindows();
            const std::string back = where + " (back from a won fight)";
            ExpectSameRun(ReadSave(), Now(), back);
            EXPECT_EQ(Run().TempFightTimes, beforeStep.FightTimes + 1) << back;
            if (siege) {
                EXPECT_EQ(Map().OwnerOf(to), Run().NowHero.CountryType) << back << ": the siege took no city";
                EXPECT_EQ(Cell(to)->countryType, Run().NowHero.CountryType)
                    << back << ": the building keeps its old owner";
                taken += Map().OwnerOf(to) == Run().NowHero.CountryType ? 1 : 0;
            }
            ExpectMapConsistent(back);
            ASSERT_FALSE(HasFatalFailure());
            continue;
        }
        ExpectTheRunOver();
        ASSERT_FALSE(HasFailure()) << where;
        nextCampaign(GetParam().seed + walked);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_GT(fights, 0) << "the walk met no fight: the act's first step always is one";
    std::printf("the walk: %d cells, %d fights, %d won, %d cities taken\n", kCells, fights, won, taken);
    if (kFullWalk) {
        EXPECT_EQ(taken > 0, GetParam().takesACity) << "cities taken: " << taken;
        EXPECT_EQ(won < fights, GetParam().losesAFight) << won << " of " << fights << " fights won";
    }
    ExpectMapConsistent("the walk's end");
    if (stepsThisRun > 0) {
        EXPECT_GT(Run().Day + Run().Mouth * 30 + Run().Year * 360, 1 + 30 + 360)
            << "the steps spent their days";
    }
}

INSTANTIATE_TEST_SUITE_P(Map, MapWalk,
                         ::testing::Values(WalkCase{"WandersAndLosesOne", 20241227, Steer::Wander, false,
                                                    true},
                                           WalkCase{"WandersAndWins", 7001, Steer::Wander, false, false},
                                           WalkCase{"HeadsForCities", 5150, Steer::ToCities, true, false}),
                         hxtest::CaseName{});

// Back on the map with the hero on a cell at the map's edge, after a fight or a continued run: the view
// opens over the map (no band of backdrop beyond its edge) with the hero in it.
enum class Edge { South, North, West, East };
struct EdgeCase {
    const char* name;
    Edge edge;
    int loadType; // 0 back from a fight, 1 a continued run
};

class MapReturnAtTheEdge : public MapScene, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MapReturnAtTheEdge, OpensWithTheViewOverTheMapAndTheHeroInIt) {
    OpenMap();
    // The land cell farthest that way.
    const MapGridC* far = nullptr;
    auto score = [&](const MapGridC& c) {
        const hx::Vec3 p = c.transform().position();
        switch (GetParam().edge) {
        case Edge::South:
            return -p.y;
        case Edge::North:
            return p.y;
        case Edge::West:
            return -p.x;
        case Edge::East:
            return p.x;
        }
        return 0.0f;
    };
    for (const auto& c : Map().Grids) {
        if (c->TheGrid.GridType != TableEnums::GridType::Sea && c->TheGrid.GridBuildType == Build::None &&
            (!far || score(*c) > score(*far))) {
            far = c.get();
        }
    }
    ASSERT_NE(far, nullptr);
    const int cell = far->Number;
    Map().OutToGridsDate();
    Run().NowGridNumber = cell;
    Run().IsSea = false;
    Run().LoadType = GetParam().loadType;
    const BMapC* before = BMapC::Ins();
    t.backend().setDrawing(false);
    t.scenes().load(BigMapScene::kName);
    ASSERT_TRUE(t.runUntil([&] { return BMapC::Ins() && BMapC::Ins() != before && Map().NowGrid; }, 10));
    t.step();
    ASSERT_EQ(Map().NowGrid->Number, cell);
    // From the first frame on, and while the camera glides (the mouse not reported yet, as in a window
    // the pointer has not entered).
    for (int frame = 0; frame < 200; ++frame) {
        CameraC& camera = *hx::Camera::main()->getComponent<CameraC>();
        camera.MapRayTouch();
        if (!(camera.LeftTouch && camera.RightTouch && camera.UpTouch && camera.DownTouch)) {
            ADD_FAILURE() << "frame " << frame;
            break;
        }
        t.step();
    }
    ExpectWholeViewOverMap();
    const hx::Vec3 s = hx::Camera::main()->worldToScreenPoint(Map().BMHero->transform().position());
    EXPECT_GT(s.x, 0);
    EXPECT_LT(s.x, static_cast<float>(screen_.width));
    EXPECT_GT(s.y, 0);
    EXPECT_LT(s.y, static_cast<float>(screen_.height));
    Capture(std::string("bigmap_edge_") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Map, MapReturnAtTheEdge,
                         ::testing::Values(EdgeCase{"SouthAfterAFight", Edge::South, 0},
                                           EdgeCase{"NorthAfterAFight", Edge::North, 0},
                                           EdgeCase{"WestContinued", Edge::West, 1},
                                           EdgeCase{"EastContinued", Edge::East, 1},
                                           EdgeCase{"SouthContinued", Edge::South, 1}),
                         hxtest::CaseName{});

// The camera pushed by a pointer resting at a screen edge until the map's edge stops it, zoomed in or out,
// at both window sizes: everything the screen shows past the last cells is the map's drawn border of sea
// (its test points stay 80 and 120 px inside the screen, so a strip of that width looks past the cells).
struct SightCase {
    const char* name;
    Edge edge;
    int width, height;
    int wheel; // wheel steps before the push: below 0 in, above 0 out
};

class MapEdgeSight : public MapScene, public ::testing::WithParamInterface<SightCase> {
protected:
    MapEdgeSight() : MapScene({.systems = true, .width = GetParam().width, .height = GetParam().height}) {}

    void SetUp() override {
        MapScene::SetUp();
        t.backend().setDrawing(false);
    }

    // Where the ray through a screen point meets the map's plane.
    static bool Ground(hx::Vec2 screen, hx::Vec2& out) {
        const hx::Ray ray = hx::Camera::main()->screenPointToRay(screen);
        if (ray.direction.z <= 1e-6f && ray.direction.z >= -1e-6f) {
            return false;
        }
        const float along = -ray.origin.z / ray.direction.z;
        if (along < 0) {
            return false;
        }
        const hx::Vec3 p = ray.origin + ray.direction * along;
        out = {p.x, p.y};
        return true;
    }
};

TEST_P(MapEdgeSight, ThePushStopsWithTheMapOrItsBorderOfSeaUnderEveryPartOfTheScreen) {
    OpenMap();
    const float w = static_cast<float>(screen_.width);
    const float h = static_cast<float>(screen_.height);
    t.moveMouse(w / 2, h / 2);
    t.step();
    for (int i = 0; i < std::abs(GetParam().wheel); ++i) {
        t.input().wheel(GetParam().wheel < 0 ? -1.0f : 1.0f);
        t.step();
    }
    hx::Vec2 rest{w / 2, h / 2};
    switch (GetParam().edge) {
    case Edge::South:
        rest.y = 5;
        break;
    case Edge::North:
        rest.y = h - 100; // in the scroll band, below the top bar
        break;
    case Edge::West:
        rest.x = 5;
        break;
    case Edge::East:
        rest.x = w - 5;
        break;
    }
    // Rests there until the view has not moved for a while (the map's edge holds it).
    hx::Transform& cam = hx::Camera::main()->entity()->transform();
    t.moveMouse(rest.x, rest.y);
    int still = 0;
    for (int frame = 0; frame < 3000 && still < 20; ++frame) {
        const hx::Vec3 before = cam.position();
        t.step();
        still = cam.position() == before ? still + 1 : 0;
    }
    ASSERT_GE(still, 20) << "the view never stopped";
    // It stopped at the map's edge: that side's test point has just left the map.
    CameraC& camera = *hx::Camera::main()->getComponent<CameraC>();
    camera.MapRayTouch();
    const std::uint8_t held = GetParam().edge == Edge::South   ? camera.DownTouch
                              : GetParam().edge == Edge::North ? camera.UpTouch
                              : GetParam().edge == Edge::West  ? camera.LeftTouch
                                                               : camera.RightTouch;
    EXPECT_EQ(held, 0) << "the push stopped short of the map's edge";

    const HexGrid& grid = Map().Layout();
    const auto border = grid.Border(MapBorder::kDepth);
    auto covered = [&](hx::Vec2 p) {
        if (grid.CellAt(p) >= 0) {
            return true;
        }
        for (const auto& place : border) {
            if (hx::Vec2::distance(place.world, p) <= HexGrid::kCellRadius + 0.03f) {
                return true;
            }
        }
        return false;
    };
    // Along the screen's four edges, corners included.
    int bare = 0;
    std::string first;
    for (float f = 0; f <= 1.0f; f += 1.0f / 64) {
        for (const hx::Vec2 p :
             {hx::Vec2{f * w, 0}, hx::Vec2{f * w, h - 1}, hx::Vec2{0, f * h}, hx::Vec2{w - 1, f * h}}) {
            hx::Vec2 ground;
            if (Ground(p, ground) && !covered(ground)) {
                if (bare++ == 0) {
                    first = std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
                }
            }
        }
    }
    EXPECT_EQ(bare, 0) << "bare backdrop at screen points, the first at " << first;
    Capture(std::string("bigmap_sight_") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Map, MapEdgeSight,
                         ::testing::Values(SightCase{"SouthZoomedIn1280", Edge::South, 1280, 720, -40},
                                           SightCase{"SouthZoomedOut1280", Edge::South, 1280, 720, 40},
                                           SightCase{"NorthZoomedOut1280", Edge::North, 1280, 720, 40},
                                           SightCase{"WestZoomedIn1280", Edge::West, 1280, 720, -40},
                                           SightCase{"EastZoomedOut1920", Edge::East, 1920, 1080, 40},
                                           SightCase{"SouthZoomedOut1920", Edge::South, 1920, 1080, 40},
                                           SightCase{"NorthZoomedIn1920", Edge::North, 1920, 1080, -40}),
                         hxtest::CaseName{});

TEST_F(MapScene, AJumpWithNoCellLeftToTakeKeepsTheHeroAndRecordsNothing) {
    OpenMap();
    const int home = Map().NowGrid->Number;
    std::vector<int> all;
    for (const auto& c : Map().Grids) {
        all.push_back(c->Number);
        c->TheGrid.MassageNumber = 0;
    }
    Run().MovedGridNumber = all;
    ASSERT_EQ(Map().GetPosNumber(true), -1);
    Map().HeroTrain(true);
    EXPECT_EQ(Map().NowGrid->Number, home);
    EXPECT_EQ(Run().MovedGridNumber, all) << "-1 is never stored as a cell left";
}

TEST_F(MapScene, AJumpTakesAnUnvisitedCellWithoutAnEncounterAndTheCameraGlidesUntilItIsCentred) {
    OpenMap();
    const int home = Map().NowGrid->Number;
    const int days = Run().Day;
    t.moveMouse(640, 360);
    Map().HeroTrain(true);
    const MapGridC& to = *Map().NowGrid;
    ASSERT_NE(to.Number, home);
    EXPECT_EQ(to.TheGrid.EventNumber, 0) << "no roll";
    EXPECT_EQ(Run().Day, days) << "no days spent";
    EXPECT_EQ(Run().MovedGridNumber.back(), to.Number);
    EXPECT_FALSE(Map().IsOnFight);

    // The glide ends on its own once the cell is as near the middle as its steps get it (or an edge of
    // the map holds the camera), well before its three seconds.
    hx::Transform& cam = hx::Camera::main()->entity()->transform();
    int still = 0;
    int frames = 0;
    while (still < 3 && frames < 240) {
        const hx::Vec3 before = cam.position();
        t.step();
        ++frames;
        still = cam.position() == before ? still + 1 : 0;
    }
    EXPECT_LT(frames, 181) << "the glide ran to its frame limit";
    const hx::Vec3 at = hx::Camera::main()->worldToScreenPoint(to.transform().position());
    CameraC& camera = *hx::Camera::main()->getComponent<CameraC>();
    ExpectWholeViewOverMap();
    // Off the middle only where the map's edge holds the view: a little further towards the cell a
    // test point would leave the map.
    auto heldTowards = [&](hx::Vec3 shift) {
        const hx::Vec3 p = cam.position();
        cam.setPosition(p + shift);
        camera.MapRayTouch();
        const bool off = !(camera.LeftTouch && camera.RightTouch && camera.UpTouch && camera.DownTouch);
        cam.setPosition(p);
        return off;
    };
    if (std::fabs(at.x - 640) >= 12) {
        EXPECT_TRUE(heldTowards({at.x < 640 ? -0.2f : 0.2f, 0, 0})) << "across: " << at.x;
    }
    if (std::fabs(at.y - 360) >= 12) {
        EXPECT_TRUE(heldTowards({0, at.y < 360 ? -0.2f : 0.2f, 0})) << "up and down: " << at.y;
    }
}

TEST_F(MapScene, TheTutorialsFirstStartBuildsItsOwnMapMinimisesTheWindowsAndSavesNothing) {
    run_.tutorialDone = false;
    OpenMap();
    EXPECT_EQ(Map().Grids.size(), 59u) << "the tutorial map";
    EXPECT_EQ(Map().NowGrid->TheGrid.GridBuildType, Build::MainCity);
    BMEventC& events = *Map().Events();
    ASSERT_TRUE(events.ToBigButton);
    EXPECT_TRUE(events.ToBigButton->activeSelf()) << "the windows wait behind the restore button";
    hx::Files::flush();
    SaveNew save;
    EXPECT_FALSE(Globle::ReadSaveFile(false, save)) << "a tutorial run is not saved at its start";
}

// The window switcher's back path, with the panels the scene has (a missing one is skipped).
TEST_F(MapScene, TheBackButtonReturnsToTheWindowThatOpenedTheOneShown) {
    OpenMap();
    BMEventC& events = *Map().Events();
    for (int w = 0; w < BMEventC::kWindowCount; ++w) {
        if (!events.UiWindows[static_cast<std::size_t>(w)]) {
            events.UiWindows[static_cast<std::size_t>(w)] = hx::Entity::create("Window" + std::to_string(w));
        }
    }
    auto shown = [&](int w) { return events.UiWindows[static_cast<std::size_t>(w)]->activeSelf(); };
    events.CityEvent(5);
    events.MassageEvent(5); // opened from the city: back goes to the city
    EXPECT_TRUE(shown(BMEventC::kMassage));
    EXPECT_FALSE(shown(BMEventC::kCity));
    EXPECT_EQ(events.NowWindow, BMEventC::kMassage);
    EXPECT_EQ(events.LastWindow, BMEventC::kCity);
    events.ToBack();
    EXPECT_TRUE(shown(BMEventC::kCity));
    EXPECT_FALSE(shown(BMEventC::kMassage));
    EXPECT_EQ(events.NowWindow, BMEventC::kCity);
    // Minimised, the restore button brings the window back.
    events.ToSmall();
    EXPECT_FALSE(shown(BMEventC::kCity));
    events.ToBig();
    EXPECT_TRUE(shown(BMEventC::kCity));
    // The mini map opens over the window behind it.
    events.MapEvent();
    EXPECT_TRUE(shown(BMEventC::kMiniMap));
    EXPECT_TRUE(shown(BMEventC::kCity));
    // A step resets both: no back path survives it.
    events.HideAll();
    EXPECT_FALSE(shown(BMEventC::kCity));
}

} // namespace

// ---- Start cases and the restore rule (no scene) ----

namespace {

struct StartCaseRow {
    const char* name;
    bool tutorialDone, firstStart;
    int loadType;
    BMapC::StartCase expected;
};

const StartCaseRow kStarts[] = {
    {"NewCampaign", true, true, 0, BMapC::StartCase::NewCampaign},
    {"NewCampaignEvenWithALoadFlag", true, true, 1, BMapC::StartCase::NewCampaign},
    {"RestoreFromASave", true, false, 1, BMapC::StartCase::Restore},
    {"ReturnFromAFight", true, false, 0, BMapC::StartCase::ReturnFromFight},
    {"NewTutorial", false, true, 0, BMapC::StartCase::NewTutorial},
    {"TutorialAfterALoadIsRebuiltAsAfterAFight", false, false, 1, BMapC::StartCase::TutorialRebuild},
    {"TutorialAfterAFight", false, false, 0, BMapC::StartCase::TutorialRebuild},
};

class MapStartCase : public ::testing::TestWithParam<StartCaseRow> {};

TEST_P(MapStartCase, FollowsTheTutorialTheFirstStartAndTheLoad) {
    const StartCaseRow& c = GetParam();
    EXPECT_EQ(BMapC::ChooseStartCase(c.tutorialDone, c.firstStart, c.loadType), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Map, MapStartCase, ::testing::ValuesIn(kStarts), hxtest::CaseName{});

struct ChoiceRow {
    const char* name;
    int year, month, day, difficulty;
    std::size_t deck;
    bool reopens;
};

const ChoiceRow kChoices[] = {
    {"DifficultyOneSixCards", 1, 1, 1, 1, 6, true},
    {"DifficultyOneSevenCards", 1, 1, 1, 1, 7, false},
    {"DifficultyTwoSixCards", 1, 1, 1, 2, 6, true},
    {"DifficultyThreeFourCards", 1, 1, 1, 3, 4, true},
    {"DifficultyThreeFiveCards", 1, 1, 1, 3, 5, false},
    {"SecondDay", 1, 1, 2, 1, 3, false},
    {"SecondMonth", 1, 2, 1, 1, 3, false},
    {"SecondYear", 2, 1, 1, 3, 0, false},
};

class MapDeckChoiceRestore : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(MapDeckChoiceRestore, ReopensOnlyOnTheFirstDayWithTheDeckShort) {
    const ChoiceRow& c = GetParam();
    EXPECT_EQ(BMapC::ChoiceDeckNotDone(c.year, c.month, c.day, c.difficulty, c.deck), c.reopens);
}

INSTANTIATE_TEST_SUITE_P(Map, MapDeckChoiceRestore, ::testing::ValuesIn(kChoices), hxtest::CaseName{});

} // namespace

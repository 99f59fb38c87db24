// The mini map: one mini cell per map cell made once and redrawn after, a cell's icon, colour, outline and
// tooltip by its kind and owner, the hero's cell pulsing white, the tutorial's placement, and the
// friendship list in its fixed order with the relation words.

#include "MapPanelsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "game/map/BMMapC.h"
#include "game/map/LMapGrid.h"
#include "game/map/MapGridC.h"
#include "game/map/MapGridTipsC.h"

namespace {

using Build = GridDateBase::GridBuildType;
using Terrain = GridDateBase::GridType;
using Country = CardDateBase::CountryType;

// Each test calls InsLMap itself after it has set up the run, since SetUp only fetches window 8
// and activates it. That order matters, because a mini cell is drawn from the map's cells and the
// run's state as they stand when InsLMap is called.
class MiniMapTest : public MapPanelsFixture {
protected:
    BMMapC* mini = nullptr;
    void SetUp() override {
        MapPanelsFixture::SetUp();
        mini = Window<BMMapC>(8);
        ASSERT_NE(mini, nullptr);
        mini->entity()->setActive(true);
    }
    // Searches by Number instead of indexing, so a test does not depend on the mini cells being
    // stored in the map's order. Empty slots are skipped, and null comes back when no cell has the
    // number. The pointer is borrowed, as the cell stays owned by Grids.
    LMapGrid* Mini(int number) {
        for (const auto& c : mini->Grids) {
            if (c && c->Number == number) {
                return c.get();
            }
        }
        return nullptr;
    }
    MapGridC* Cell(int number) {
        for (const auto& c : map->Grids) {
            if (c && c->Number == number) {
                return c.get();
            }
        }
        return nullptr;
    }
    std::string Word(int i) const { return g->EnemyDateBase->SprTextDate.at(static_cast<std::size_t>(i)); }
    // The lookup result is dereferenced unchecked, so the country must have an entry in
    // CountryNameDic.
    std::string Name(Country c) const { return *g->CardDateBase->CountryNameDic.find(c); }
};

TEST_F(MiniMapTest, OneMiniCellPerMapCell_MadeOnceAndRedrawnAfter) {
    mini->InsLMap();
    EXPECT_EQ(mini->Grids.size(), map->Grids.size());
    // The address is kept because equal sizes alone would also hold if the second InsLMap threw
    // the cells away and built new ones. Only the same pointer afterwards shows that the cell was
    // reused.
    const LMapGrid* first = mini->Grids.front().get();
    mini->InsLMap();
    EXPECT_EQ(mini->Grids.size(), map->Grids.size());
    EXPECT_EQ(mini->Grids.front().get(), first);
}

TEST_F(MiniMapTest, AForeignCityIsTintedOutlinedByRelationAndNamedWithItsOwner) {
    mini->InsLMap();
    const CityDate* found = nullptr;
    for (const CityDate& c : map->CityDates) {
        if (c.GridBuildType == Build::City) {
            found = &c;
            break;
        }
    }
    ASSERT_NE(found, nullptr);
    // Works on a copy, so the new owner reaches the map through ChangeCityDate and not by an edit
    // of the stored record behind its back.
    CityDate record = *found;
    record.OverCountryType = Country::QiQiu;
    const int number = record.CityNumber;
    map->ChangeCityDate(number, record);
    // With the dictionary emptied first, the owner's relation of 2 is the only one in play, and
    // that value is what the red outline below answers to.
    g->CountryDic.clear();
    g->CountryDic.insert_or_assign(Country::QiQiu, 2);
    // The hero must belong to another country than the city's owner, or the city would not count
    // as foreign.
    g->NowHero.CountryType = Country::GaoTa;
    mini->InsLMap();
    LMapGrid* cell = Mini(number);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->MapIcon->spriteName, map->GridDateBase->Icon[3].text());
    // The tint is given as bytes over 255, so 110, 50 and 150 become about 0.43, 0.20 and 0.59.
    EXPECT_EQ(cell->MapIcon->color, (hx::Color{110 / 255.0f, 50 / 255.0f, 150 / 255.0f, 1}));
    EXPECT_TRUE(cell->Choice->entity()->activeSelf());
    EXPECT_EQ(cell->Choice->color, (hx::Color{1, 0, 0, 1}));
    const std::string talk = cell->GetEventTalk();
    // The text is built from two tables: message entry 17 names the kind of cell, and the owner's
    // name follows the dot.
    EXPECT_EQ(talk, map->EventsDateBase->MassagesDate.at(17).Name + "·" + Name(Country::QiQiu));
    // Opens the tooltip by a direct call, which checks its text without depending on pointer hits.
    // The pointer's path has its own test below.
    cell->OpenTips();
    EXPECT_TRUE(map->MapGridsTipsC->entity()->activeSelf());
    EXPECT_EQ(map->MapGridsTipsC->Name->text, talk);
}

// Through the real pointer, as a player hovers the open mini map: a city cell shows its tooltip, a plain
// land cell (whose kind names nothing) none, and leaving the cell hides it.
TEST_F(MiniMapTest, HoveringACityCellWithThePointerShowsItsTooltip) {
    mini->InsLMap();
    t.step(2);
    LMapGrid* city = nullptr;
    LMapGrid* land = nullptr;
    for (const auto& c : mini->Grids) {
        // The loop runs on after the first match because it collects two cells in one pass. The
        // null checks keep the first of each kind.
        if (!city && c->TalkTypeNumber == 18) {
            city = c.get();
        }
        // Sea and mountain cells are passed over even when their talk number is 0, so the
        // candidate is ordinary land.
        if (!land && c->TalkTypeNumber == 0 && c->TheGrid.GridType != Terrain::Sea &&
            c->TheGrid.GridType != Terrain::Mountain) {
            land = c.get();
        }
    }
    ASSERT_NE(city, nullptr);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 200) and
    // (140, 240) give (120, 220). The result goes to moveMouse unchanged, so the corners are used
    // as screen positions.
    auto centre = [](const LMapGrid& c) {
        const auto k = c.getComponent<hx::ui::RectTransform>()->worldCorners();
        return hx::Vec2{(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
    };
    const hx::Vec2 at = centre(*city);
    t.moveMouse(at.x, at.y);
    t.step(2);
    ASSERT_TRUE(map->MapGridsTipsC->entity()->activeSelf()) << "no tooltip over a city cell";
    EXPECT_EQ(map->MapGridsTipsC->Name->text, city->GetEventTalk());
    // A map without such a land cell is accepted, and this part is then left out. The city cell
    // above is required.
    if (land) {
        const hx::Vec2 p = centre(*land);
        t.moveMouse(p.x, p.y);
        t.step(2);
        EXPECT_FALSE(map->MapGridsTipsC->entity()->activeSelf()) << "a plain land cell names nothing";
    }
    t.moveMouse(4, 4);
    t.step(2);
    EXPECT_FALSE(map->MapGridsTipsC->entity()->activeSelf());
}

TEST_F(MiniMapTest, TheHerosCellIsOutlinedWhiteAndPulses) {
    // NowGrid has to be set before InsLMap, which picks the cell to raise from it. The cell is
    // then looked up by its Number, not by the index 10.
    map->NowGrid = map->Grids[10];
    mini->InsLMap();
    LMapGrid* hero = Mini(map->NowGrid->Number);
    EXPECT_EQ(hero->Choice->color, hx::Color::white());
    EXPECT_TRUE(hero->Choice->entity()->activeSelf());
    EXPECT_TRUE(hero->getComponent<hx::Animator>()->enabled());
    EXPECT_FALSE(Mini(map->Grids[11]->Number)->getComponent<hx::Animator>()->enabled());
    // Drawn after every other cell, so no neighbour hides a part of the swelling outline.
    EXPECT_EQ(hero->entity(), mini->GridsDi->child(mini->GridsDi->childCount() - 1));

    // The hero walks on: the new cell is raised, the old one is outlined as any other cell again.
    map->NowGrid = map->Grids[11];
    // Half a second of animation takes the outline away from its resting size. Without it, the
    // scale check below could pass even if the redraw never reset the scale.
    t.stepSeconds(0.5); // mid-pulse
    mini->InsLMap();
    // The old pointer is still good here because a redraw keeps the mini cells.
    EXPECT_FALSE(hero->getComponent<hx::Animator>()->enabled());
    EXPECT_EQ(hero->Choice->transform().localScale().x, 1.0f);
    EXPECT_EQ(Mini(map->Grids[11]->Number)->entity(), mini->GridsDi->child(mini->GridsDi->childCount() - 1));
}

// A cell's name stays on one line in its box, from the first time the box shows at 1280x720.
TEST_F(MiniMapTest, AShortTooltipIsOneLine) {
    MapGridTipsC& box = *map->MapGridsTipsC;
    box.SetShow("城市·牧原", 400, 300, 0);
    t.step();
    const auto rect = box.Name->getComponent<hx::ui::RectTransform>()->rect();
    // 720 / 1080 is about 0.667, so 30 interface units cover 20 pixels. The layout is built at
    // this scale because rounding at a small size can change where a line wraps.
    const float scale = 720.0f / 1080.0f;
    const auto l = hx::ui::TextLayout::build(hx::ui::RichText::parse(box.Name->text), box.Name->fontSize,
                                             rect.w, box.Name->lineSpacing, scale);
    EXPECT_EQ(l.lines.size(), 1u) << "box " << rect.w << " units wide";
}

// One cell and the look expected of it. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores. An expected -1 is a real result of LookOf,
// as with the icon of a sea cell.
struct LookCase {
    const char* name;
    Terrain terrain;
    Build building;
    int event;
    int message;
    int icon, di, talk;
};
// Needs no map fixture, because LookOf is static and works from the Grid alone.
class MiniLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(MiniLook, IconBackgroundAndTooltipByKind) {
    const LookCase& c = GetParam();
    GridDateBase::Grid grid;
    grid.GridType = c.terrain;
    grid.GridBuildType = c.building;
    grid.EventNumber = c.event;
    grid.MassageNumber = c.message;
    const LMapGrid::Look look = LMapGrid::LookOf(grid);
    EXPECT_EQ(look.Icon, c.icon);
    EXPECT_EQ(look.Di, c.di);
    EXPECT_EQ(look.Talk, c.talk);
}

// The rows show which field wins. A message number replaces the kind's own talk number: the town
// with message 9 gets talk 9 yet keeps icon 11. At sea the event picks the background: 73 gives 4,
// -1 gives 6, and event 5 with message 12 gives 5. A building outranks the event, so the main city
// with event 1 keeps icon 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiniLook,
    ::testing::Values(LookCase{"Mountain", Terrain::Mountain, Build::None, 0, 0, 0, -1, -1},
                      LookCase{"Island", Terrain::Sea, Build::Island, 0, 0, -1, 3, 27},
                      LookCase{"Storm", Terrain::Sea, Build::None, 73, 0, -1, 4, 28},
                      LookCase{"SeaVisited", Terrain::Sea, Build::None, -1, 0, -1, 6, -1},
                      LookCase{"SeaWithAMessage", Terrain::Sea, Build::None, 5, 12, -1, 5, 12},
                      LookCase{"MainCity", Terrain::Grass, Build::MainCity, 1, 0, 10, 0, 20},
                      LookCase{"PoolE", Terrain::Earth, Build::PoolE, 4, 0, 7, 0, 22},
                      LookCase{"FightCell", Terrain::Grass, Build::None, 8, 0, 1, 0, -1},
                      LookCase{"MysteryCell", Terrain::Grass, Build::None, 88, 0, 2, 0, 26},
                      LookCase{"TownWithAMessage", Terrain::Grass, Build::Town, 3, 9, 11, 0, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MiniMapTest, FriendsAreListedInTheFixedOrderWithTheirRelationWords) {
    g->CountryDic.clear();
    // YiNa is inserted first and has the lower value, yet GaoTa is expected in row 0.
    g->CountryDic.insert_or_assign(Country::YiNa, 5);
    g->CountryDic.insert_or_assign(Country::GaoTa, 8);
    mini->FriendRefresh();
    auto text = [&](int row) {
        return mini->Friends[static_cast<std::size_t>(row)]
            ->findChild("Text")
            ->getComponent<hx::ui::Text>()
            ->text;
    };
    // The value picks both word and colour: 8 gives word 3 in green, 5 gives word 2 in yellow.
    EXPECT_EQ(text(0), Name(Country::GaoTa) + "：<color=#0CFF00> " + Word(3) + " </color>");
    EXPECT_EQ(text(1), Name(Country::YiNa) + "：<color=#FFCC00> " + Word(2) + " </color>");
    // Only two countries are in the dictionary, so the third row must be switched off and not left
    // with old text.
    EXPECT_FALSE(mini->Friends[2]->activeSelf());
    EXPECT_EQ(mini->Friends[0]->findChild("Image")->getComponent<hx::ui::Image>()->color,
              (hx::Color{35 / 255.0f, 85 / 255.0f, 190 / 255.0f, 1}));
}

TEST_F(MiniMapTest, TheTutorialMapIsShiftedAndScaled) {
    g->UnBlockTeach = {0, 0, 0, 0};
    // The tutorial cells must exist before InsLMap, which makes the 59 mini cells from them.
    map->CreatTeachGrids();
    mini->InsLMap();
    EXPECT_EQ(mini->Grids.size(), 59u);
    EXPECT_EQ(mini->GridsDi->transform().localScale(), (hx::Vec3{2, 1.8f, 0}));
    const std::vector<LMapGrid*> page2 = mini->GetTeachGrid(2);
    EXPECT_EQ(page2.size(), 5u);
    // A page may mark one cell, several or none: pages 1, 2 and 3 give 1, 5 and 0. An unmarked
    // page returns an empty list.
    EXPECT_EQ(mini->GetTeachGrid(1).size(), 1u);
    EXPECT_TRUE(mini->GetTeachGrid(3).empty());
}

} // namespace

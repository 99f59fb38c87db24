// The small shared widgets: the meta-shop preview's ranks and costs, fly-ins, button tips and sounds,
// the double click and long press outside the interface, the bitmap-font importer, and the run-log,
// event and collection card views.

#include "ViewsFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/SceneNames.h"
#include "game/frontend/AllLogC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridTipsC.h"
#include "game/tower/PataShopOption.h"
#include "game/views/AllCardShow.h"
#include "game/views/AndroidShowC.h"
#include "game/views/AndroidShowTemplate.h"
#include "game/views/ButtonShowC.h"
#include "game/views/ButtonSound.h"
#include "game/views/CardC.h"
#include "game/views/CardSC.h"
#include "game/views/CustomFontImportor.h"
#include "game/views/DoubleClickLongPressNonUIWrapper.h"
#include "game/views/EventCardShow.h"
#include "game/views/GetAniC.h"
#include "game/views/StateShowC.h"

#include <string>

namespace {

using Option = heroDateBase::PataShopOptionDate;

// Drives the small widgets through the fixture's engine and game-state object, then checks the
// texts, colours, active flags and child counts they end up with. Data goes into the state object
// or straight into a widget. Pointer moves and presses go in through the test engine, and frames
// are stepped after them so the widgets get to react before the checks. Tests that need an
// interface root build one with the canvas helper, and the warning counter lets a test compare the
// log before and after a call.
class ViewWidgetsTest : public ViewsFixture {
protected:
    // Builds a new root in the scene active at the time, so a test that opens another scene has to
    // call it after the opening.
    hx::Entity* Canvas() {
        hx::Entity* root = hx::Entity::create("Canvas");
        root->addComponent<hx::ui::RectTransform>();
        root->addComponent<hx::ui::Canvas>();
        return root;
    }
    // A running total that is not reset here, so callers keep an earlier value and compare the
    // difference.
    int Warnings() const { return hx::Log::count(hx::LogLevel::Warning); }
};

TEST_F(ViewWidgetsTest, ShopOptionCostsAndMaxedRanks) {
    // A repeatable option has a single base cost, and each rank adds half of it: 30 at rank 0, 30
    // + 15 = 45 at rank 1, 30 + 30 = 60 at rank 2.
    Option repeat{false, 1, "坚韧", {"生命提高-h-点"}, {30}, true};
    EXPECT_EQ(AndroidShowC::LookOf(repeat, 0).Cost, 30);
    EXPECT_EQ(AndroidShowC::LookOf(repeat, 1).Cost, 45);
    EXPECT_EQ(AndroidShowC::LookOf(repeat, 2).Cost, 60);
    EXPECT_FALSE(AndroidShowC::LookOf(repeat, 9).Maxed) << "a repeatable option never maxes";
    // A stepped option takes its cost from the list by rank, so rank 1 costs the second entry,
    // 120. Rank 2 equals the length of the list, so nothing is left to buy.
    Option steps{false, 2, "商路", {"一级", "二级"}, {50, 120}, false};
    EXPECT_EQ(AndroidShowC::LookOf(steps, 1).Cost, 120);
    EXPECT_TRUE(AndroidShowC::LookOf(steps, 2).Maxed);
    Option job{true, 1, "解锁", {"解锁法师"}, {80}, false};
    EXPECT_TRUE(AndroidShowC::LookOf(job, 1).Maxed);
}

TEST_F(ViewWidgetsTest, ShopPreviewShowsCostNextAndNowAndBuysOnlyWhenAffordable) {
    heroDateBase& heroes = *g->HeroDateBase;
    heroes.PataShopOptionDates = {Option{false, 1, "坚韧", {"生命提高-r-级"}, {30}, true}};
    AndroidShowC* preview = AndroidShowTemplate::Create();
    auto* option = hx::Entity::create("Option")->addComponent<PataShopOption>();
    g->PataShopOption[0] = -1; // rank 1 (the sign marks the option off)
    // Rank 1 costs 45, five more than the points held, so the cost turns red and the button closes
    // the preview instead of buying.
    g->PataShopPoint = 40;
    preview->InsPataShopShow(0, option);
    EXPECT_TRUE(preview->ShowGo[2]->activeSelf());
    EXPECT_EQ(preview->PataShopCost->text, "花费：45");
    EXPECT_EQ(preview->PataShopCost->color, ViewBuild::kRed);
    EXPECT_TRUE(preview->IsPataSopButtonClose);
    EXPECT_EQ(preview->PataShopButtonText->text, "关闭");
    // At rank 1 the next effect fills its placeholder with 1 and the current effect with 0, one
    // less.
    EXPECT_EQ(preview->PataShopNextEff->text, "生命提高<b>1</b>级");
    EXPECT_TRUE(preview->NowGo->activeSelf());
    EXPECT_EQ(preview->PataShopNowEff->text, "生命提高<b>0</b>级");
    // The buy shows itself here as one more warning in the log, so an unchanged count proves that
    // closing did not reach it.
    const int warnings = Warnings();
    preview->PataShopButtonEvent();
    EXPECT_EQ(Warnings(), warnings) << "a closing button buys nothing";
    EXPECT_FALSE(preview->BlackDi->activeSelf());

    // At rank 0 the price is back to 30, which 45 points cover.
    g->PataShopPoint = 45;
    g->PataShopOption[0] = 0;
    preview->InsPataShopShow(0, option);
    EXPECT_FALSE(preview->IsPataSopButtonClose);
    EXPECT_EQ(preview->PataShopButtonText->text, "购买");
    EXPECT_FALSE(preview->NowGo->activeSelf()) << "rank 0 has no current effect";
    preview->PataShopButtonEvent();
    EXPECT_EQ(Warnings(), warnings + 1) << "the option view's buy is reached";
}

TEST_F(ViewWidgetsTest, CardFlyInForANumberOutsideTheDeckMakesNothing) {
    GetAniC* ani = GetAniC::Create(nullptr);
    // With an empty deck no card can match number 77, so the fly-in has nothing to show.
    g->AllDeck.clear();
    ani->GetObject(0, {77});
    EXPECT_EQ(ani->CardDi->childCount(), 0u);
    ani->GetObject(9, {1});
    EXPECT_EQ(ani->entity()->childCount(), 4u) << "an unknown type makes nothing";
    // Type 3 still adds its child for an empty list, which takes the count from 4 to 5.
    ani->GetObject(3, {});
    EXPECT_EQ(ani->entity()->childCount(), 5u);
}

TEST_F(ViewWidgetsTest, ButtonTipsFollowTheSetting) {
    // The tip goes through the map singleton, so the test needs a scene with a map in it. The tip
    // box gets a canvas of its own there.
    t.registerScene(SceneNames::BigMap, 2, [](hx::Scene&) {
        Globle::createForScene();
        hx::Entity* e = hx::Entity::create("BMapC");
        auto* map = e->addComponent<BMapC>();
        hx::Entity* tips = hx::Entity::create("Tips");
        tips->addComponent<hx::ui::RectTransform>();
        tips->addComponent<hx::ui::Canvas>();
        map->ButtonShowTipsC = MapGridTipsC::Create(*tips, "ButtonShowTipsC", {1, 0.5f});
    });
    t.openScene(SceneNames::BigMap);
    // The opened scene has its own state object and no camera, so both are set up again; the
    // pointer kept by the fixture belongs to the earlier scene.
    PlaceCamera();
    g = Globle::Ins();
    GridDateBase table;
    table.ButtonShow = {"打开背包"};
    hx::Entity* holder = hx::Entity::create("Grid");
    BMapC::Ins()->GridDateBase = holder->addComponent<GridDateBase>();
    BMapC::Ins()->GridDateBase->ButtonShow = table.ButtonShow;
    hx::Entity* root = Canvas();
    hx::Entity* button = root->createChild("Button");
    button->addComponent<hx::ui::RectTransform>()->sizeDelta = {300, 300};
    button->addComponent<hx::ui::Image>();
    button->addComponent<ButtonShowC>();
    t.step();
    MapGridTipsC* box = BMapC::Ins()->ButtonShowTipsC.get();
    hx::Settings::setInt("ShowButton", 0);
    // The middle of the 1280 x 720 window, inside the 300 x 300 button.
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_FALSE(box->entity()->activeSelf()) << "no tip with the setting off";
    // The pointer leaves the button first, so the next move is a fresh entry made with the setting
    // on.
    t.moveMouse(5, 5);
    t.step(2);
    hx::Settings::setInt("ShowButton", 1);
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_TRUE(box->entity()->activeSelf()) << "the map's tip box shows";
    EXPECT_EQ(box->Name->text, "打开背包");
    // The pointer stays over the button, so it is the press that hides the box and not a leave.
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_FALSE(box->entity()->activeSelf()) << "a press anywhere hides it";
}

TEST_F(ViewWidgetsTest, ButtonSoundPlaysItsNumber) {
    hx::Entity* root = Canvas();
    hx::Entity* e = root->createChild("Button");
    e->addComponent<hx::ui::RectTransform>();
    auto* button = e->addComponent<hx::ui::Button>();
    e->addComponent<ButtonSound>()->Type = 3;
    // Drops whatever played earlier, so the log holds just this click's sound.
    hx::AudioSystem::current()->clearPlayLog();
    button->click();
    const auto& log = hx::AudioSystem::current()->playLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].clip.find("click3"), std::string::npos);
}

TEST_F(ViewWidgetsTest, DoubleClickAndLongPressOutsideTheInterface) {
    auto* wrapper = KestiTools::DoubleClickLongPressNonUIWrapper::Instance();
    ASSERT_NE(wrapper, nullptr);
    int doubles = 0, longs = 0;
    wrapper->Init([&] { ++doubles; }, [&] { ++longs; });
    t.step();
    // Two clicks a frame apart make one double click, and neither is held long enough to count as
    // a long press.
    t.click(300, 300);
    t.step();
    t.click(300, 300);
    t.step();
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(longs, 0);
    // Held for 0.5 s nothing fires; by 0.8 s the long press has fired once, and another second of
    // holding adds no second one.
    t.input().pressMouse(hx::MouseButton::Left);
    t.stepSeconds(0.5);
    EXPECT_EQ(longs, 0);
    t.stepSeconds(0.3);
    EXPECT_EQ(longs, 1);
    t.stepSeconds(1.0);
    EXPECT_EQ(longs, 1) << "once per press";
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
}

TEST_F(ViewWidgetsTest, FontImporterBuildsTheCharacterTable) {
    const std::string xml = R"(<?xml version="1.0"?><font><info face="n" size="32"/>
        <common lineHeight="40" base="32" scaleW="64" scaleH="32" pages="1"/>
        <pages><page id="0" file="n.png"/></pages>
        <chars count="1"><char id="48" x="8" y="4" width="10" height="12" xoffset="1" yoffset="3" xadvance="11" page="0"/></chars>
        </font>)";
    std::vector<CustomFontImportor::CharacterInfo> table;
    std::string error;
    ASSERT_TRUE(CustomFontImportor::Build(xml, table, error)) << error;
    ASSERT_EQ(table.size(), 1u);
    const auto& c = table[0];
    EXPECT_EQ(c.index, 48);
    EXPECT_FLOAT_EQ(c.uvX, 8.0f / 64);
    // The glyph's y counts down from the top of the page while uvY counts up from the bottom: (32
    // - 4 - 12) / 32 = 0.5.
    EXPECT_FLOAT_EQ(c.uvY, (32.0f - 4 - 12) / 32);
    EXPECT_FLOAT_EQ(c.uvW, 10.0f / 64);
    EXPECT_EQ(c.minX, 1);
    // The right edge is xoffset plus width, 1 + 10 = 11. Vertically the offset counts downwards,
    // so the top is -3 and the bottom -3 - 12 = -15.
    EXPECT_EQ(c.maxX, 11);
    EXPECT_EQ(c.minY, -15);
    EXPECT_EQ(c.maxY, -3);
    EXPECT_EQ(c.advance, 11);

    auto* importer = hx::Entity::create("Font")->addComponent<CustomFontImportor>();
    (void)importer;
    hx::Entity* e = hx::Entity::create("Font2");
    // Made with both set: the table is built at once.
    auto font = std::make_shared<CustomFontImportor::Font>();
    // Fields set on a template are already there when the copy is made, whereas addComponent on a
    // live entity returns before the caller can set them. The font is shared, so the table built
    // by the copy can be read through the local pointer.
    auto tpl = hx::Template::create("Importer");
    auto* proto = tpl->root().addComponent<CustomFontImportor>();
    proto->font = font;
    proto->textAsset = xml;
    hx::instantiate(*tpl, e);
    EXPECT_EQ(font->characterInfo.size(), 1u);
    // A glyph outside its page is refused and changes nothing.
    std::string bad = xml;
    // The glyph would now span 80 to 90 on a page 64 wide.
    bad.replace(bad.find("x=\"8\""), 5, "x=\"80\"");
    EXPECT_FALSE(CustomFontImportor::Build(bad, table, error));
}

TEST_F(ViewWidgetsTest, RunLogRowShowsTheFullCardOnHover) {
    hx::Entity* root = Canvas();
    auto* log = root->addComponent<AllLogC>();
    log->CardShow = CardC::Create(root);
    log->CardShow->entity()->setActive(false);
    CardSC* row = CardSC::Create(*root);
    row->getComponent<hx::ui::RectTransform>()->anchoredPosition = {520, -400};
    row->AllLogC = log;
    Globle::CardForSaveNew saved = Globle::TransCardForSave(copy(194));
    // Makes the saved card differ from its table row, so the hover check can tell whether the full
    // card shows the saved values or the table's.
    saved.Attack += 2;
    row->InsCard(saved);
    EXPECT_EQ(row->Name->text, table(194).Name);
    EXPECT_EQ(row->Di->spriteName, "AB/cardtu.tu:face/row_2.png");
    EXPECT_EQ(row->Tu->spriteName, CardFace::SmallPortrait(table(194)));
    t.step();
    // A point just inside the row, measured from its first corner after a step.
    t.moveMouse(row->getComponent<hx::ui::RectTransform>()->worldCorners()[0].x + 40,
                row->getComponent<hx::ui::RectTransform>()->worldCorners()[0].y + 20);
    t.step(2);
    ASSERT_TRUE(log->CardShow->entity()->activeSelf());
    EXPECT_EQ(log->CardShow->TheCard.Attack, table(194).Attack + 2);
    t.moveMouse(1270, 10);
    t.step(2);
    EXPECT_FALSE(log->CardShow->entity()->activeSelf());
}

TEST_F(ViewWidgetsTest, EventCardPictureAndItsHiddenFace) {
    hx::Entity* root = Canvas();
    EventCardShow* show = EventCardShow::Create(*root);
    t.moveMouse(1270, 10); // away from the picture
    t.step();
    EXPECT_FALSE(show->Card->entity()->activeSelf());
    // Fills the card face, which starts hidden, and shows the picture; number 0 below hides the
    // picture again.
    show->IntoDate(18);
    EXPECT_EQ(show->Card->TheCard.Number, 18);
    EXPECT_EQ(show->Card->TheCard.Name, table(18).Name);
    EXPECT_TRUE(show->tu->entity()->activeSelf());
    show->IntoDate(0);
    EXPECT_FALSE(show->tu->entity()->activeSelf());
}

TEST_F(ViewWidgetsTest, CollectionBigCardOpensItsInfoPanel) {
    AllCardShow* big = AllCardShow::Create(nullptr);
    big->InsBlockCard(16, 0);
    EXPECT_EQ(big->TheCard, table(16));
    ASSERT_TRUE(big->StateShowC);
    EXPECT_TRUE(big->StateShowC->entity()->activeSelf());
    // An active panel could still be empty, so its rows are checked too.
    EXPECT_GT(big->StateShowC->MainPanel->childCount(), 0u);
}

} // namespace

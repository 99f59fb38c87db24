// The item views: icons and their pictures, the tooltip, market prices with their discounts, buying,
// equipping, swapping, taking off and using scrolls with the counters they touch, selling, and on
// touch devices the preview first and the long press.

#include "ViewsFixture.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/SceneNames.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map_events/BMMarketSellC.h"
#include "game/tower/PataC.h"
#include "game/views/AndroidShowC.h"
#include "game/views/AndroidShowTemplate.h"
#include "game/views/CardC.h"
#include "game/views/GetAniC.h"
#include "game/views/ItemBuy.h"
#include "game/views/ItemC.h"
#include "game/views/ItemEquip.h"
#include "game/views/ItemSell.h"
#include "game/views/ItemTipsC.h"
#include "game/views/MarketItemC.h"
#include "game/views/ViewBuild.h"

#include <algorithm>
#include <string>

namespace {

using Equip = TableEnums::EquipType;
using Rare = TableEnums::RareType;

// Fixture for the item views. SetUp registers the two scenes and writes four known item rows, Open
// loads one scene and resets the player's state, and the helpers then build single icons or market
// slots on the shared canvas. Every test has to call Open before it uses a helper.
class ItemViewsTest : public ViewsFixture {
protected:
    // Null until Open has run; BagView, SlotView and Market dereference it without a check.
    hx::Entity* canvas = nullptr;

    // The lambdas run only when Open loads their scene, whereas the item rows are written straight
    // away through the g of that moment. The tests read those rows after Open, so the item table
    // has to outlive the scene change.
    void SetUp() override {
        ViewsFixture::SetUp();
        t.registerScene(SceneNames::BigMap, 2, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity* e = hx::Entity::create("BMapC");
            auto* map = e->addComponent<BMapC>();
            auto* events = e->addComponent<BMEventC>();
            events->UiWindows.resize(16);
            // The list must be sized before entry 12 is filled; the selling test expects ItemSell
            // to have found the BMMarketSellC placed there after one step.
            events->UiWindows[12] = e->createChild("Selling");
            events->UiWindows[12]->addComponent<BMMarketSellC>();
            map->ItemTipsC = ItemTipsC::Create();
        });
        t.registerScene(SceneNames::Tower, 4, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity* e = hx::Entity::create("PataC");
            auto* tower = e->addComponent<PataC>();
            tower->UiWindows.resize(10);
            tower->GetAniC = GetAniC::Create(e);
            tower->ItemTipsC = ItemTipsC::Create();
        });
        // Fixed names, types and prices keep the tests independent of the table's own rows for
        // these numbers. Items 41 and 60 are not replaced, so tests using them rely on the loaded
        // table.
        Row(1, "木剑", Equip::Weapon, Rare::Normal, 100);
        Row(2, "钢剑", Equip::Weapon, Rare::Rare, 300);
        Row(3, "水晶球", Equip::Marvel, Rare::Rare, 400);
        Row(4, "星盘", Equip::Marvel, Rare::Artifact, 900);
    }

    // Overwrites the table entry whose index equals the item number, clearing it first so nothing
    // of the old row remains. Only rows of rarity Rare get a tower text: items 2 and 3 have one,
    // while 1 and 4 leave it empty, which is what the tooltip's fallback is tested with.
    void Row(int n, const char* name, Equip type, Rare rare, int money) {
        ItemDateBase::Item& r = g->ItemDateBase->ItemDate[static_cast<std::size_t>(n)];
        r = ItemDateBase::Item{};
        r.Number = n;
        r.Name = name;
        r.EquipType = type;
        r.RareType = rare;
        r.Money = money;
        r.Result = std::string(name) + "的效果。";
        r.Talk = std::string(name) + "的来历。";
        r.PataResult = rare == Rare::Rare ? std::string(name) + "在塔中的效果。" : "";
    }

    // The order matters: loading the scene runs Globle::createForScene, so g is fetched again
    // before any state is written, and the canvas is made last so that it belongs to the new
    // scene. Each test starts with an empty bag, nine empty equipment slots and 1000 money.
    void Open(const char* scene) {
        t.openScene(scene);
        PlaceCamera();
        g = Globle::Ins();
        g->PackItems.clear();
        g->EquipItems.assign(9, 0);
        g->Money = 1000;
        // Wrapping one side in std::string compares the text; two const char* would compare
        // addresses. The tower runs as act 0, the map as act 1.
        g->ActNumber = scene == std::string(SceneNames::Tower) ? 0 : 1;
        hx::Entity* root = hx::Entity::create("Canvas");
        root->addComponent<hx::ui::RectTransform>();
        root->addComponent<hx::ui::Canvas>();
        canvas = root;
    }

    // A view of one bag entry. IndexNumber has to match the entry the icon was filled from,
    // because the list itself may hold the same item several times. The index must already exist
    // in PackItems.
    ItemEquip* BagView(int index) {
        ItemC* icon = ItemC::Create(*canvas);
        icon->IntoItem(g->PackItems[static_cast<std::size_t>(index)]);
        auto* equip = icon->entity()->addComponent<ItemEquip>();
        equip->IndexNumber = index;
        return equip;
    }
    // Same as BagView, but for a worn item: IsEquip makes Act take the item off instead of putting
    // it on.
    ItemEquip* SlotView(int slot) {
        ItemC* icon = ItemC::Create(*canvas);
        icon->IntoItem(g->EquipItems[static_cast<std::size_t>(slot)]);
        auto* equip = icon->entity()->addComponent<ItemEquip>();
        equip->IsEquip = true;
        equip->IndexNumber = slot;
        return equip;
    }
    // Builds a market slot with its buy button. Passives and deck have to be set before this call
    // when a discount is tested, since the reduced price is already expected in Money when it
    // returns.
    MarketItemC* Market(int item, int price, int city) {
        MarketItemC* slot = MarketItemC::Create(*canvas);
        slot->CityNumber = city;
        slot->InsMarketItem({item, price});
        slot->entity()->addComponent<ItemBuy>()->MarketItemC = slot;
        return slot;
    }
};

// One price with the discount sources that are switched on, and the price the slot should show
// after them.
struct DiscountCase {
    const char* name;
    int price;
    bool tower, passive6, passive13, card193;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// DiscountCase; failures then print the case name instead of raw bytes.
void PrintTo(const DiscountCase& c, std::ostream* os) {
    *os << c.name;
}

class MarketDiscounts : public ItemViewsTest, public ::testing::WithParamInterface<DiscountCase> {};

TEST_P(MarketDiscounts, CompoundInTurn) {
    const DiscountCase& c = GetParam();
    Open(c.tower ? SceneNames::Tower : SceneNames::BigMap);
    // Passives and deck are emptied first, so only the sources named by the case can lower the
    // price.
    g->NowHero.Passives.clear();
    if (c.passive6) {
        g->NowHero.Passives.push_back(6);
    }
    if (c.passive13) {
        g->NowHero.Passives.push_back(13);
    }
    g->AllDeck.clear();
    if (c.card193) {
        g->GetCard(193);
    }
    MarketItemC* slot = Market(1, c.price, -1);
    EXPECT_EQ(slot->Money, c.expected);
    EXPECT_EQ(slot->MoneyText->text, std::to_string(c.expected));
}

// Each source takes a fifth off the result of the one before: 500 becomes 400, 320, then 256. The
// small prices pin the rounding, which goes up after each step: 5 becomes 4, then 3.2 goes back up
// to 4, and 1 can never reach 0. Rounding once at the end would turn 5 into 3 (2.56 rounded up).
INSTANTIATE_TEST_SUITE_P(
    Prices, MarketDiscounts,
    ::testing::Values(DiscountCase{"None", 500, true, false, false, false, 500},
                      DiscountCase{"MainCityPassiveInTheTower", 500, true, true, false, false, 400},
                      DiscountCase{"AllThreeCompound", 500, true, true, true, true, 256},
                      DiscountCase{"TraderAndCard", 500, false, false, true, true, 320},
                      DiscountCase{"OneStaysOne", 1, true, true, true, true, 1},
                      DiscountCase{"FiveGoesToFourAndStays", 5, true, true, true, true, 4}),
    [](const ::testing::TestParamInfo<DiscountCase>& info) { return std::string(info.param.name); });

// One icon is refilled throughout, so each fill must undo the previous one: item 0 hides ItemGo,
// and the next fill has to show it again. The second argument of InsAllItem is 1 for a locked
// entry, which loses its picture but keeps the frame of its rarity.
TEST_F(ItemViewsTest, IconPicturesFramesAndTheEmptySlot) {
    Open(SceneNames::BigMap);
    ItemC* icon = ItemC::Create(*canvas);
    icon->IntoItem(2);
    EXPECT_EQ(icon->RareKuang->spriteName, "AB/item.tu:frame_Rare.png");
    EXPECT_EQ(icon->Tu->spriteName, "AB/item.tu:type_Weapon.png");
    EXPECT_NE(std::find(g->UnBlockItemList.begin(), g->UnBlockItemList.end(), 2), g->UnBlockItemList.end());
    icon->IntoItem(0);
    EXPECT_FALSE(icon->ItemGo->activeSelf());
    EXPECT_EQ(icon->ThisItem.Number, 0);
    icon->InsAllItem(4, 1);
    EXPECT_TRUE(icon->ItemGo->activeSelf());
    EXPECT_EQ(icon->Tu->spriteName, "");
    EXPECT_EQ(icon->Tu->color, ViewBuild::kLockedGrey);
    EXPECT_EQ(icon->RareKuang->spriteName, "AB/item.tu:frame_Artifact.png");
    icon->InsAllItem(4, 0); // unlocked after locked: not grey any more
    EXPECT_EQ(icon->Tu->color, hx::Color::white());
    EXPECT_EQ(icon->Tu->spriteName, "AB/item.tu:type_Marvel.png");
}

// Scroll 60 belongs to hero row 15. With IsIns false, one level below the job still shows the
// scroll, while reaching the job's level exactly already blanks it. Setting IsIns lifts the level
// limit, so the same level shows the picture again.
TEST_F(ItemViewsTest, UsedUpScrollShowsNoPicture) {
    Open(SceneNames::BigMap);
    const heroDateBase::Hero& job = g->HeroDateBase->HeroDate[15];
    ItemC* icon = ItemC::Create(*canvas);
    g->NowHero.IsIns = false;
    g->NowHero.Level = job.Level - 1;
    icon->InsItem(60);
    EXPECT_EQ(icon->Tu->spriteName, "AB/item.tu:type_Scroll.png");
    g->NowHero.Level = job.Level;
    icon->InsItem(60); // passed the job's level: item 0's picture (none)
    EXPECT_EQ(icon->Tu->spriteName, "");
    g->NowHero.IsIns = true;
    icon->InsItem(60);
    EXPECT_EQ(icon->Tu->spriteName, "AB/item.tu:type_Scroll.png");
}

TEST_F(ItemViewsTest, TooltipTextsByModeAndHoverOnDesktopOnly) {
    Open(SceneNames::BigMap);
    ItemTipsC* tips = BMapC::Ins()->ItemTipsC.get();
    EXPECT_EQ(ItemTipsC::EffectText(2), "钢剑的效果。");
    g->ActNumber = 0;
    EXPECT_EQ(ItemTipsC::EffectText(2), "钢剑在塔中的效果。");
    EXPECT_EQ(ItemTipsC::EffectText(1), "木剑的效果。") << "an item without a tower text keeps its own";
    g->ActNumber = 1;
    ItemC* icon = ItemC::Create(*canvas);
    icon->IntoItem(2);
    // One step lets the new icon start up before the pointer arrives. It sits at the canvas
    // centre, which is pixel 640,360 in a 1280x720 view; 5,5 is a corner well away from it.
    t.step();
    t.moveMouse(640, 360);
    t.step(2);
    ASSERT_TRUE(tips->Name);
    EXPECT_TRUE(tips->Name->entity()->activeInHierarchy());
    EXPECT_EQ(tips->Name->text, "<b>钢剑</b>");
    EXPECT_EQ(tips->Type->text, "武器");
    EXPECT_TRUE(icon->Choice->activeSelf());
    EXPECT_FALSE(icon->Shadow->activeSelf());
    t.moveMouse(5, 5);
    t.step(2);
    EXPECT_FALSE(tips->Name->entity()->activeInHierarchy());
    EXPECT_TRUE(icon->Shadow->activeSelf());
    g->IsAndroid = true;
    t.moveMouse(640, 360);
    t.step(2);
    EXPECT_FALSE(tips->Name->entity()->activeInHierarchy());
}

// In a ScrollNumber entry the second value is the hero row, the third the count the ritual needs
// and the fourth the count reached, so {60, 15, 1, 0} reads as "(0/1)".
TEST_F(ItemViewsTest, ScrollTooltipShowsTheRitualAndItsProgress) {
    Open(SceneNames::BigMap);
    g->NowHero.Level = 0;
    g->NowHero.IsIns = true;
    g->ScrollNumber = {{60, 15, 1, 0}};
    const heroDateBase::Hero& job = g->HeroDateBase->HeroDate[15];
    EXPECT_EQ(ItemTipsC::EffectText(60), "仪式：" + job.ActionTalk + "(0/1)");
    EXPECT_EQ(ItemTipsC::TalkText(60), job.JobTalk);
}

// The price equals the 1000 money on hand, so a strict comparison in the purchase would fail here.
// The weapon slot is empty, so the bought sword is worn at once and does not pass through the bag.
TEST_F(ItemViewsTest, BuyingTakesMoneyAndEmptiesTheSlot) {
    Open(SceneNames::Tower);
    MarketItemC* slot = Market(1, 1000, -2);
    slot->getComponent<ItemBuy>()->ClickEvent();
    EXPECT_EQ(g->Money, 0) << "exactly the price is enough";
    EXPECT_EQ(g->EquipItems[0], 1);
    EXPECT_FALSE(slot->entity()->activeSelf());
    EXPECT_EQ(g->PataCountDate[6], 1);
    // The tower plays the item's fly-in.
    EXPECT_NE(hx::Entity::find("PataC/GetAniC/GetItem"), nullptr);
}

TEST_F(ItemViewsTest, BuyingIsRefusedWithShortMoneyOrAFullBag) {
    Open(SceneNames::BigMap);
    MarketItemC* slot = Market(3, 400, -2);
    // One short of the price of 400, so that only the money can be the reason for the refusal.
    g->Money = 399;
    slot->getComponent<ItemBuy>()->ClickEvent();
    EXPECT_EQ(g->Money, 399);
    g->Money = 1000;
    // 18 items fill the bag. Money is ample and slot 5 is free for the Marvel item, which shows
    // that the bag check comes before any attempt to wear it.
    g->PackItems.assign(18, 41);
    slot->getComponent<ItemBuy>()->ClickEvent(); // even an item that would be worn at once
    EXPECT_EQ(g->Money, 1000);
    EXPECT_EQ(g->EquipItems[5], 0);
    EXPECT_TRUE(slot->entity()->activeSelf());
}

TEST_F(ItemViewsTest, TutorialHoldsBuyingExceptOnItsMarketPages) {
    Open(SceneNames::BigMap);
    MarketItemC* slot = Market(1, 100, -2);
    // The two tutorial states differ only in the third value: 5 blocks the purchase and leaves the
    // money alone, 3 lets it through and takes 100.
    g->UnBlockTeach = {0, 1, 5, 0};
    slot->getComponent<ItemBuy>()->ClickEvent();
    EXPECT_EQ(g->Money, 1000);
    g->UnBlockTeach = {0, 1, 3, 0};
    slot->getComponent<ItemBuy>()->ClickEvent();
    EXPECT_EQ(g->Money, 900);
}

// Item 2 leaves the front of the bag and the replaced item 1 is appended, giving {41, 1}. The
// tally is a copy taken before the swap, so returning item 1 to the bag must not count as a gain.
TEST_F(ItemViewsTest, EquipFromTheBagAndSwapWithoutCountingTheOldItemAgain) {
    Open(SceneNames::Tower);
    g->PackItems = {2, 41};
    g->EquipItems[0] = 1;
    const auto tally = g->PataCountDate;
    BagView(0)->Act();
    EXPECT_EQ(g->EquipItems[0], 2);
    EXPECT_EQ(g->PackItems, (std::vector<int>{41, 1}));
    EXPECT_EQ(g->PataCountDate, tally) << "a swap gains nothing";
}

// Marvel items use slots 5 to 8. The first free one is taken (6 when only 5 is full), and with all
// four full the item goes to 5. If the same item is already worn, 5 is chosen even though 6 is
// free. A scroll has no slot, hence -1.
TEST_F(ItemViewsTest, MarvelSlotRules) {
    Open(SceneNames::BigMap);
    EXPECT_EQ(ItemEquip::SlotFor(Equip::Marvel, 3, {0, 0, 0, 0, 0, 4, 0, 0, 0}), 6);
    EXPECT_EQ(ItemEquip::SlotFor(Equip::Marvel, 3, {0, 0, 0, 0, 0, 4, 4, 4, 4}), 5);
    EXPECT_EQ(ItemEquip::SlotFor(Equip::Marvel, 3, {0, 0, 0, 0, 0, 4, 0, 3, 0}), 5)
        << "a second copy swaps with 5";
    EXPECT_EQ(ItemEquip::SlotFor(Equip::Ring, 3, {}), 4);
    EXPECT_EQ(ItemEquip::SlotFor(Equip::Scroll, 60, {}), -1);
    // The duplicate case again, now through the view: item 3 lands in slot 5 and the item 4 it
    // displaces becomes the only one in the bag.
    g->PackItems = {3};
    g->EquipItems = {0, 0, 0, 0, 0, 4, 0, 3, 0};
    BagView(0)->Act();
    EXPECT_EQ(g->EquipItems[5], 3);
    EXPECT_EQ(g->PackItems, (std::vector<int>{4}));
}

// Checks both sides of the 18-item limit: with 18 the item stays on, with 17 it comes off and is
// appended as the last bag entry.
TEST_F(ItemViewsTest, TakingOffNeedsRoomInTheBag) {
    Open(SceneNames::BigMap);
    g->EquipItems[0] = 1;
    g->PackItems.assign(18, 41);
    SlotView(0)->Act();
    EXPECT_EQ(g->EquipItems[0], 1);
    g->PackItems.assign(17, 41);
    SlotView(0)->Act();
    EXPECT_EQ(g->EquipItems[0], 0);
    EXPECT_EQ(g->PackItems.back(), 1);
}

// The ritual is complete from the start, so the level alone decides. One above the job's level
// leaves the scroll in the bag; one below changes the job to 15 and uses the scroll up.
TEST_F(ItemViewsTest, ScrollChangesTheJobOnlyWhenItCanBeTaken) {
    Open(SceneNames::BigMap);
    const heroDateBase::Hero& job = g->HeroDateBase->HeroDate[15];
    g->PackItems = {60};
    g->ScrollNumber = {{60, 15, 1, 1}}; // the ritual is done
    // Past the job's level and not a first job: the scroll cannot be used.
    g->NowHero.Level = job.Level + 1;
    g->NowHero.IsIns = false;
    BagView(0)->Act();
    EXPECT_EQ(g->PackItems, (std::vector<int>{60}));
    g->NowHero.Level = job.Level - 1;
    BagView(0)->Act();
    EXPECT_EQ(g->NowHero.JobNumber, 15);
    EXPECT_TRUE(g->PackItems.empty());
}

// Warnings serve as the probe for whether the panel was reached. The count is taken after the
// step, so warnings from setting up do not disturb it, and the icon is still unfilled for the
// first Act.
TEST_F(ItemViewsTest, SellingRoutesByPanelModeAndSide) {
    Open(SceneNames::BigMap);
    g->PackItems = {41};
    ItemC* icon = ItemC::Create(*canvas);
    auto* sell = icon->entity()->addComponent<ItemSell>();
    sell->IsOnPack = true;
    t.step();
    ASSERT_TRUE(sell->BMMarketSellC);
    const int before = hx::Log::count(hx::LogLevel::Warning);
    sell->Act(); // an empty view does nothing
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), before);
    icon->IntoItem(41);
    sell->Act(); // the selling panel is a seam: one call reaches it
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), before + 1);
}

// The first tap must not move money; it only fills the preview, whose button then carries out the
// purchase (1000 to 900). With the quick choice setting on, the next tap buys directly (900 to
// 600) and the preview stays closed.
TEST_F(ItemViewsTest, TouchClickOpensThePreviewFirstUnlessQuickChoice) {
    Open(SceneNames::BigMap);
    AndroidShowC* preview = AndroidShowTemplate::Create();
    g->IsAndroid = true;
    MarketItemC* slot = Market(1, 100, -2);
    slot->getComponent<ItemBuy>()->ClickEvent();
    EXPECT_EQ(g->Money, 1000);
    EXPECT_TRUE(preview->ShowGo[1]->activeSelf());
    EXPECT_TRUE(preview->BlackDi->activeSelf());
    EXPECT_EQ(preview->ItemButtonText->text, g->EnemyDateBase->AndroidItemButtonText[1]);
    EXPECT_EQ(preview->ItemName->text, "木剑");
    preview->ItemButtonEvent();
    EXPECT_EQ(g->Money, 900);
    EXPECT_FALSE(preview->ShowGo[1]->activeSelf());
    EXPECT_FALSE(preview->BlackDi->activeSelf());

    hx::Settings::setInt("AndroidQuickChoiceItem", 1);
    MarketItemC* other = Market(2, 300, -2);
    other->getComponent<ItemBuy>()->ClickEvent();
    EXPECT_EQ(g->Money, 600);
    EXPECT_FALSE(preview->ShowGo[1]->activeSelf());
}

// The hold time is one second: 0.8 s opens nothing, 1.2 s does. The first touch is released and
// stepped before the second begins, so the two holds cannot add up to 2 s.
TEST_F(ItemViewsTest, LongPressOpensTheCardPreviewOnceAndOnlyOnTouch) {
    Open(SceneNames::BigMap);
    AndroidShowC* preview = AndroidShowTemplate::Create();
    CardC* face = CardC::Create();
    face->InsCard(copy(16));
    t.step();
    g->IsAndroid = true;
    t.input().beginTouch(1, 640, 360);
    t.stepSeconds(0.8);
    EXPECT_FALSE(preview->ShowGo[0]->activeSelf()) << "shorter than a second";
    t.input().endTouch(1, 640, 360);
    t.step();
    t.input().beginTouch(2, 640, 360);
    t.stepSeconds(1.2);
    EXPECT_TRUE(preview->ShowGo[0]->activeSelf());
    EXPECT_EQ(preview->CardC->TheCard, face->TheCard);
    preview->Close();
    t.stepSeconds(1.2); // still held: it fired once
    EXPECT_FALSE(preview->ShowGo[0]->activeSelf());
    t.input().endTouch(2, 640, 360);
    t.step();

    g->IsAndroid = false;
    // Held for 1.5 s, past the limit that worked on touch, so only the cleared IsAndroid flag can
    // keep the preview closed.
    t.input().beginTouch(3, 640, 360);
    t.stepSeconds(1.5);
    EXPECT_FALSE(preview->ShowGo[0]->activeSelf()) << "not on desktop";
}

} // namespace

namespace {

// The slot finds its city through CityNumber 42 and its entry through number 1. The sold entry
// becomes {0, 0} instead of being erased, so the other entries keep their positions and the slot
// numbers stay valid.
TEST_F(ItemViewsTest, BuyingOnTheMapMarksTheCityEntrySold) {
    Open(SceneNames::BigMap);
    BMapC::CityDate city;
    city.CityNumber = 42;
    city.GridNumber = 42;
    city.MarketItems = {{1, 100}, {2, 300}};
    BMapC::Ins()->CityDates.push_back(city);
    MarketItemC* slot = Market(2, 300, 42);
    slot->number = 1;
    slot->getComponent<ItemBuy>()->ClickEvent();
    EXPECT_EQ(BMapC::Ins()->CityDates.back().MarketItems,
              (std::vector<std::array<int, 2>>{{1, 100}, {0, 0}}));
    EXPECT_EQ(g->EquipItems[0], 2);
}

} // namespace

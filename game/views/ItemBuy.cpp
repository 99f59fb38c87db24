/*
 * Sells the item of a market slot to the player. A click passes the tutorial gate and
 * ItemClick::Route before Buy runs. Buy checks everything first, then moves money and item,
 * updates the map's city record or the tower market, empties the slot, and last opens the next
 * tutorial page if this purchase was the awaited one.
 */
#include "game/views/ItemBuy.h"

#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"
#include "game/tower/PataMarketItemC.h"
#include "game/views/GetAniC.h"
#include "game/views/ItemC.h"
#include "game/views/ItemClick.h"
#include "game/views/MarketItemC.h"
#include "game/views/ViewScene.h"

namespace {

constexpr std::size_t kBagSize = 18;
constexpr int kTowerMarket = 2;

void OpenMapTeach(int type) {
    BMEventC* events = ViewScene::MapEvents();
    if (events && events->Teach) {
        if (auto* teach = events->Teach->getComponentInChildren<TeachC>(true)) {
            teach->InsTeachDate(type, 0);
        }
    }
}

} // namespace

void ItemBuy::awake() {
    if (!MarketItemC) {
        MarketItemC = entity()->getComponentInParent<::MarketItemC>();
    }
}

void ItemBuy::onPointerClick(const hx::PointerEvent& ev) {
    if (ev.button == 0) {
        ClickEvent();
    }
}

void ItemBuy::ClickEvent() {
    if (ItemClick::HeldByTutorial(3, 4)) {
        return;
    }
    // The action is a stored callback, so it holds a handle and does nothing if this component is
    // gone by then.
    hx::Handle<ItemBuy> self(this);
    ItemClick::Route(*this, ItemClick::kBuy, [self] {
        if (self) {
            self->Buy();
        }
    });
}

void ItemBuy::Buy() {
    Globle* g = Globle::Ins();
    if (!g || !MarketItemC || !MarketItemC->ItemC) {
        return;
    }
    ::MarketItemC& slot = *MarketItemC;
    // Copied before the slot is emptied below, because the tutorial check at the end still needs
    // the number.
    const int item = slot.ItemC->ThisItem.Number;
    // The price may use up all the money: 60 buys at 60, but 59 is refused. With 17 items in the
    // bag there is still room for one.
    if (g->Money < slot.Money || g->PackItems.size() >= kBagSize) {
        return;
    }
    g->ChangeMoney(-slot.Money, true);
    g->GetItems(item);
    if (slot.CityNumber != -2 && g->ActNumber > 0) {
        if (BMapC* map = BMapC::Ins()) {
            const int at = map->GetCityPosNumberWithCityNumber(slot.CityNumber);
            if (at >= 0) {
                // A copy of the city's record is edited and handed back through ChangeCityDate, so
                // the sold entry stays empty in the map's data too.
                BMapC::CityDate record = map->CityDates[static_cast<std::size_t>(at)];
                if (slot.number >= 0 && static_cast<std::size_t>(slot.number) < record.MarketItems.size()) {
                    record.MarketItems[static_cast<std::size_t>(slot.number)] = {0, 0};
                }
                map->ChangeCityDate(slot.CityNumber, record);
            }
        }
    } else if (g->ActNumber == 0) {
        if (auto* market = ViewScene::TowerWindow<PataMarketItemC>(kTowerMarket)) {
            market->WaitSellRefresh(1);
        }
        if (PataC* tower = PataC::Ins(); tower && tower->GetAniC) {
            tower->GetAniC->GetObject(2, {item});
        }
    }
    slot.ItemC->CloseTips();
    slot.InsMarketItem({0, 0});
    const std::array<int, 4>& teach = g->UnBlockTeach;
    // The two guided purchases: item 1 while page 3 is up leads to page 4, and item 59 while page
    // 4 is up leads to page 5.
    if (teach == std::array<int, 4>{0, 1, 3, 0} && item == 1) {
        OpenMapTeach(4);
    } else if (teach == std::array<int, 4>{0, 1, 4, 0} && item == 59) {
        OpenMapTeach(5);
    }
}

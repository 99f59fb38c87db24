/*
 * Turns a left click on a bag or sell view into one move in the selling panel. The click goes
 * through ItemClick::Route with Act as its callback, and Act picks the panel's method from the
 * view's side and the panel's mode.
 */
#include "game/views/ItemSell.h"

#include "game/map_events/BMMarketSellC.h"
#include "game/views/ItemC.h"
#include "game/views/ItemClick.h"
#include "game/views/ViewScene.h"

namespace {
constexpr int kMapSelling = 12;
}

void ItemSell::awake() {
    if (!ItemC) {
        ItemC = getComponent<::ItemC>();
    }
}

void ItemSell::start() {
    if (!BMMarketSellC) {
        BMMarketSellC = ViewScene::MapWindow<::BMMarketSellC>(kMapSelling);
    }
}

void ItemSell::onPointerClick(const hx::PointerEvent& ev) {
    if (ev.button == 0) {
        ClickEvent();
    }
}

void ItemSell::ClickEvent() {
    // The callback may run after a touch preview, so it holds a handle and checks that the view
    // still exists.
    hx::Handle<ItemSell> self(this);
    ItemClick::Route(*this, ItemClick::kSell, [self] {
        if (self) {
            self->Act();
        }
    });
}

void ItemSell::Act() {
    if (!ItemC || ItemC->ThisItem.Number == 0 || !BMMarketSellC) {
        return;
    }
    if (!IsOnPack) {
        BMMarketSellC->BackPack(IndexNumber);
    } else if (BMMarketSellC->NowIsMarket) {
        BMMarketSellC->GotoSell(IndexNumber);
    } else {
        BMMarketSellC->GotoDelete(IndexNumber);
    }
}

/*
 * Fills a market slot and works out its price. InsMarketItem hides the slot or sets its icon, and
 * keeps the result of Discounted in Money, the same value it prints. Discounted applies up to
 * three cuts in turn, each to the price already reduced.
 */
#include "game/views/MarketItemC.h"

#include "engine/platform/Numeric.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/views/ItemC.h"
#include "game/views/ViewBuild.h"

#include <algorithm>

namespace {

constexpr int kMainCityPassive = 6;
constexpr int kTraderPassive = 13;
constexpr int kDiscountCard = 193;

bool HeroHas(const Globle& g, int passive) {
    const auto& p = g.NowHero.Passives;
    return std::find(p.begin(), p.end(), passive) != p.end();
}

// The part taken off is truncated, so fractions stay in the price: 99 loses 19 (from 19.8) and
// becomes 80. Prices from 0 to 4 do not change.
int Off(int price) {
    return price - hx::truncToInt(static_cast<float>(price) * 0.2f);
}

} // namespace

int MarketItemC::Discounted(int price) const {
    const Globle* g = Globle::Ins();
    if (!g) {
        return price;
    }
    // CityNumber -1 can get this cut, while -2 is shut out here. With ActNumber 0 no map is
    // consulted and every slot that passes this test counts as main city.
    if (HeroHas(*g, kMainCityPassive) && CityNumber >= -1) {
        bool mainCity = g->ActNumber == 0;
        if (!mainCity) {
            if (const BMapC* map = BMapC::Ins()) {
                const int at = map->GetCityPosNumberWithCityNumber(CityNumber);
                // A negative position means the city was not found, so it is tested before it is
                // used as an index.
                mainCity = at >= 0 && map->CityDates[static_cast<std::size_t>(at)].GridBuildType ==
                                          TableEnums::GridBuildType::MainCity;
            }
        }
        if (mainCity) {
            price = Off(price);
        }
    }
    if (HeroHas(*g, kTraderPassive)) {
        price = Off(price);
    }
    // With all three cuts a price of 100 goes 80, 64, 52.
    if (g->IsInDeck(kDiscountCard)[0] != 0) {
        price = Off(price);
    }
    return price;
}

void MarketItemC::InsMarketItem(const std::array<int, 2>& Itemdate) {
    if (Itemdate[0] == 0) {
        entity()->setActive(false);
        return;
    }
    // Brings back a slot that an earlier item number of 0 had hidden.
    entity()->setActive(true);
    if (ItemC) {
        ItemC->IntoItem(Itemdate[0]);
    }
    Money = Discounted(Itemdate[1]);
    if (MoneyText) {
        MoneyText->text = std::to_string(Money);
    }
}

MarketItemC* MarketItemC::Create(hx::Entity& parent) {
    hx::Entity* e = ViewBuild::Child(parent, "MarketItemC", 0, 0, ItemC::kSize + 24, ItemC::kSize + 40);
    ::ItemC* icon = ItemC::Create(*e);
    auto* irt = icon->getComponent<hx::ui::RectTransform>();
    irt->anchorMin = irt->anchorMax = {0.5f, 1};
    irt->pivot = {0.5f, 1};
    auto* price = ViewBuild::Label(*e, "MoneyText", 0, ItemC::kSize + 4, ItemC::kSize + 24, 32, 24,
                                   ViewBuild::kGold, hx::ui::TextAnchor::MiddleCenter);
    auto* slot = e->addComponent<MarketItemC>();
    slot->ItemC = icon;
    slot->MoneyText = price;
    return slot;
}

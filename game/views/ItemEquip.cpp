/*
 * Moves items between bag and equipment and uses job scrolls. A click passes the tutorial gate and
 * ItemClick::Route, then Act takes off, puts on or hands over to UseScroll, depending on IsEquip
 * and the item's type. These paths end in Refresh, which redraws the stats window. A job change
 * also schedules HeroRefresh, which later updates the hero figure, the open market and the
 * tutorial.
 */
#include "game/views/ItemEquip.h"

#include "engine/core/Lifecycle.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/frontend/TeachC.h"
#include "game/hero/HeroC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMStatsC.h"
#include "game/map/BMapC.h"
#include "game/map_events/BMMarketAmyC.h"
#include "game/map_events/BMMarketItemC.h"
#include "game/tower/PataC.h"
#include "game/views/ItemC.h"
#include "game/views/ItemClick.h"
#include "game/views/ViewBuild.h"
#include "game/views/ViewScene.h"

#include <algorithm>

namespace {

constexpr std::size_t kBagSize = 18;
constexpr int kMapStats = 6, kTowerStats = 3, kMapItemMarket = 3, kMapArmyMarket = 2;
constexpr float kLevelUpSeconds = 4.0f;
constexpr float kHeroRefreshDelay = 1.2f;

// Switches both the tutorial object and its TeachDi, found even while inactive, so hiding and
// showing stay in step.
void SetTeach(BMEventC* events, bool shown) {
    if (!events || !events->Teach) {
        return;
    }
    events->Teach->setActive(shown);
    if (auto* teach = events->Teach->getComponentInChildren<TeachC>(true)) {
        ViewBuild::ShowIf(teach->TeachDi, shown);
    }
}

} // namespace

int ItemEquip::SlotFor(TableEnums::EquipType type, int item, const std::vector<int>& equipped) {
    using T = TableEnums::EquipType;
    if (type != T::Marvel) {
        const int k = static_cast<int>(type);
        // Types up to Ring use their enum value as the slot index; any later type except Marvel
        // has no slot and gives -1.
        return k <= static_cast<int>(T::Ring) ? k : -1;
    }
    if (std::find(equipped.begin(), equipped.end(), item) != equipped.end()) {
        return 5;
    }
    // Marvel items share slots 5 to 8 and take the first empty one: with 5 and 6 filled the result
    // is 7. When all four are filled, slot 5 is chosen and its item gets replaced.
    for (std::size_t s = 5; s < 9 && s < equipped.size(); ++s) {
        if (equipped[s] == 0) {
            return static_cast<int>(s);
        }
    }
    return 5;
}

void ItemEquip::awake() {
    if (!ItemC) {
        ItemC = getComponent<::ItemC>();
    }
}

void ItemEquip::start() {
    if (BMStatsC) {
        return;
    }
    const Globle* g = Globle::Ins();
    // A window assigned beforehand is kept. Otherwise act 0 uses the tower's stats window, and
    // other acts, or a missing Globle, use the map's.
    BMStatsC = g && g->ActNumber == 0 ? ViewScene::TowerWindow<::BMStatsC>(kTowerStats)
                                      : ViewScene::MapWindow<::BMStatsC>(kMapStats);
}

void ItemEquip::onPointerClick(const hx::PointerEvent& ev) {
    if (ev.button == 0) {
        ClickEvent();
    }
}

void ItemEquip::ClickEvent() {
    if (ItemClick::HeldByTutorial(7, 7)) {
        return;
    }
    hx::Handle<ItemEquip> self(this);
    ItemClick::Route(*this, ItemClick::kEquip, [self] {
        if (self) {
            self->Act();
        }
    });
}

void ItemEquip::Refresh() {
    if (BMStatsC) {
        BMStatsC->ItemRefresh();
    }
}

void ItemEquip::Act() {
    Globle* g = Globle::Ins();
    if (!g || !ItemC) {
        return;
    }
    const ItemDateBase::Item& item = ItemC->ThisItem;
    if (IsEquip) {
        if (item.Number != 0 && g->PackItems.size() < kBagSize) {
            // Putting item 0 into the slot empties it and returns what was there, which goes to
            // the bag. A full bag leaves the item on.
            g->PackItems.push_back(g->IntoEquipItem(0, IndexNumber));
        }
        Refresh();
        return;
    }
    if (item.EquipType == TableEnums::EquipType::Scroll) {
        UseScroll();
        return;
    }
    const int slot = SlotFor(item.EquipType, item.Number, g->EquipItems);
    if (slot < 0 || IndexNumber < 0 || static_cast<std::size_t>(IndexNumber) >= g->PackItems.size()) {
        Refresh();
        return;
    }
    // Must be read before IntoEquipItem overwrites the slot.
    const bool empty = g->EquipItems[static_cast<std::size_t>(slot)] == 0;
    // The new item leaves the bag before the old one returns, so a swap works with a full bag: 18
    // becomes 17, then 18 again.
    const int off = g->IntoEquipItem(g->RemovePackItems(IndexNumber), slot);
    if (!empty) {
        // The item taken off was owned already: straight back into the bag, as taking it off does, so
        // it is not counted as a new gain.
        g->PackItems.push_back(off);
    }
    Refresh();
}

// Relies on Act having checked Globle and ItemC. The item's HeroHealth is the number of the job
// the scroll gives.
void ItemEquip::UseScroll() {
    Globle* g = Globle::Ins();
    const int job = ItemC->ThisItem.HeroHealth;
    const heroDateBase::Hero* row = g->HeroRow(job);
    if (!row) {
        Refresh();
        return;
    }
    const Globle::TheHero& hero = g->NowHero;
    // For a level 2 job, a level 1 hero passes, a level 2 hero passes only while IsIns is set, and
    // a level 3 hero is refused.
    if (hero.Level >= row->Level && !(hero.IsIns && hero.Level == row->Level)) {
        Refresh();
        return;
    }
    if (g->ScrollNumberHaveDone(job)) {
        BMEventC* events = ViewScene::MapEvents();
        if (events) {
            events->ToClose();
        }
        if (BMapC* map = BMapC::Ins(); map && map->BMHero && map->BMHero->LevelUpeff) {
            hx::Entity* figure = map->BMHero->entity();
            // The effect is parented to the hero figure, so it follows the figure until it is
            // removed after 4 seconds.
            hx::Entity* effect =
                hx::instantiate(*map->BMHero->LevelUpeff, figure->transform().position(), {}, figure);
            hx::destroy(effect, kLevelUpSeconds);
        }
        const int scroll = ItemC->ThisItem.Number;
        g->ChangeJob(job);
        // Erases one matching entry only, so further copies of the same scroll stay in the bag.
        if (auto it = std::find(g->PackItems.begin(), g->PackItems.end(), scroll); it != g->PackItems.end()) {
            g->PackItems.erase(it);
        }
        hx::Handle<ItemEquip> self(this);
        // The stats refresh at the end runs at once, but the figure changes 1.2 seconds later,
        // while the level-up effect is still playing. The handle covers this component being
        // destroyed in between.
        invoke("HeroRefresh", kHeroRefreshDelay, [self] {
            if (self) {
                self->HeroRefresh();
            }
        });
        SetTeach(events, false);
    }
    Refresh();
}

void ItemEquip::HeroRefresh() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    g->TopRefresh();
    if (g->ActNumber > 0) {
        if (BMapC* map = BMapC::Ins(); map && map->HeroC) {
            map->HeroC->InsHero();
        }
        if (BMEventC* events = ViewScene::MapEvents()) {
            // Only the market window that is open gets refreshed, after the hero figure has been
            // updated for the new job.
            if (events->NowWindow == kMapItemMarket) {
                if (auto* market = ViewScene::MapWindow<BMMarketItemC>(kMapItemMarket)) {
                    market->RefreshMarket();
                }
            } else if (events->NowWindow == kMapArmyMarket) {
                if (auto* market = ViewScene::MapWindow<BMMarketAmyC>(kMapArmyMarket)) {
                    market->RefreshMarket();
                }
            }
        }
    } else if (PataC* tower = PataC::Ins(); tower && tower->HeroC) {
        tower->HeroC->InsHero();
    }
    // If the scroll was used on tutorial page 7, the tutorial hidden by UseScroll is shown again
    // and moved on to page 8. In other states it stays hidden.
    if (g->UnBlockTeach == std::array<int, 4>{0, 1, 7, 0}) {
        BMEventC* events = ViewScene::MapEvents();
        SetTeach(events, true);
        if (events && events->Teach) {
            if (auto* teach = events->Teach->getComponentInChildren<TeachC>(true)) {
                teach->InsTeachDate(8, 0);
            }
        }
    }
}

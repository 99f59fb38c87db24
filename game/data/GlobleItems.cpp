// Globle: items, the nine equipment slots, the bag and the quest scrolls.

#include "engine/core/Entity.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/map/BMEventC.h"
#include "game/map/BMStatsC.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

#include <algorithm>
#include <set>

using Item = ItemDateBase::Item;
using EquipType = ItemDateBase::EquipType;
using Country = ::CardDateBase::CountryType;

namespace {

// Counts the entries of PackItems only; worn items take no room in the bag.
constexpr std::size_t kBagSize = 18;
constexpr int kLongYaItem = 54; // never equipped on taking; wearing it sways LongYa

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The map and the tower keep the stats window at different indexes, so the caller passes its own
// list. A short list or an empty handle is passed over quietly.
void RefreshStatsWindow(const std::vector<hx::Handle<hx::Entity>>& windows, std::size_t index) {
    if (index < windows.size() && windows[index]) {
        if (auto* stats = windows[index]->getComponent<BMStatsC>()) {
            stats->InsStats();
        }
    }
}

} // namespace

// The act III figure applies only while IsActTwo is false and the row is marked as different. An
// unknown job needs 0.
int Globle::RitualNeed(int heronumber) const {
    const heroDateBase::Hero* row = HeroRow(heronumber);
    if (!row) {
        return 0;
    }
    return (!IsActTwo && row->IsDifferent) ? row->ActIIIActionNumber : row->ActionNumber;
}

// Tries to wear the item first and falls back to the bag. The unlock and the act 0 tally come
// last, so they are reached only when the item was really kept.
void Globle::GetItems(int ItemNumber) {
    const Item* row = ItemRow(ItemNumber);
    if (!row) {
        return;
    }
    if (EquipItems.size() < 9) {
        // A save written by hand or cut short: give it its nine slots rather than index past them.
        hx::Log::error("Globle::GetItems: %zu equipment slots, padding to nine", EquipItems.size());
        EquipItems.resize(9, 0);
    }
    const Item item = *row;
    const EquipType t = item.EquipType;
    bool equipped = false;
    if (t == EquipType::Marvel) {
        // The same Marvel is never put on twice by this route; a second one goes to the bag.
        if (!Contains(EquipItems, ItemNumber)) {
            for (int slot = 5; slot <= 8; ++slot) {
                if (EquipItems[static_cast<std::size_t>(slot)] == 0) {
                    if (ItemNumber != kLongYaItem) {
                        IntoEquipItem(ItemNumber, slot);
                        equipped = true;
                    }
                    // The search ends at the first free slot even when the item may not be worn,
                    // which sends kLongYaItem on to the bag.
                    break;
                }
            }
        }
    } else if (t != EquipType::Scroll) {
        // For the other types the enum value is itself the slot index, so reordering EquipType
        // would put items in the wrong slots. An occupied slot is not swapped; the new item goes
        // to the bag.
        const auto slot = static_cast<std::size_t>(t);
        if (EquipItems[slot] == 0 && ItemNumber != kLongYaItem) {
            IntoEquipItem(ItemNumber, static_cast<int>(slot));
            equipped = true;
        }
    }
    if (!equipped) {
        if (PackItems.size() >= kBagSize) {
            return; // a full bag takes nothing, and nothing is recorded
        }
        // Tested before the push into the bag, since afterwards the scroll would always be found.
        // A second copy takes a bag place but opens no second progress entry.
        if (t == EquipType::Scroll && !Contains(PackItems, ItemNumber)) {
            // On a scroll, HeroHealth carries the number of the job it belongs to, not a health
            // bonus.
            const int job = item.HeroHealth;
            const heroDateBase::Hero* hero = HeroRow(job);
            const int action = hero ? hero->ActionNumber : 0;
            auto relation = [this](Country c) {
                const int* v = CountryDic.find(c);
                return v ? *v : 0;
            };
            int need = RitualNeed(job);
            int progress = 0;
            // A relation of 7 or more credits one step at once, the same threshold
            // ChangeCountryDic uses for scrolls already held.
            auto byRelation = [&](Country c) {
                if (relation(c) > 6) {
                    need = action;
                    progress = 1;
                }
            };
            switch (job) {
            case 15:
                byRelation(Country::QiQiu);
                break;
            case 16:
                byRelation(Country::ShengJiao);
                break;
            case 17:
            case 39:
                byRelation(Country::GaoTa);
                break;
            case 33:
                byRelation(Country::MuYuan);
                break;
            case 38:
                byRelation(Country::LongYa);
                break;
            case 27:
                need = action;
                progress = std::min(need, NowHero.MagicPlus);
                break;
            case 35:
                need = action;
                // The magic left after damage, capped at the need: 20 + 5 - 8 gives 17, stored as
                // 15 if 15 are needed.
                progress = std::min(need, NowHero.MaXMagic + NowHero.MagicPlus - NowHero.DamageMagic);
                break;
            case 42: {
                need = IsActTwo ? action : (hero ? hero->ActIIIActionNumber : 0);
                const auto count = std::count_if(AllDeck.begin(), AllDeck.end(),
                                                 [](const ::CardDateBase::Card& c) { return c.Magic > 10; });
                progress = std::min(need, static_cast<int>(count));
                break;
            }
            case 44: {
                need = IsActTwo ? action : (hero ? hero->ActIIIActionNumber : 0);
                // A set, because different Undead cards are counted: three copies of one card add
                // one.
                std::set<int> undead;
                for (const auto& c : AllDeck) {
                    if (c.nationType == ::CardDateBase::NationType::Undead) {
                        undead.insert(c.Number);
                    }
                }
                progress = std::min(need, static_cast<int>(undead.size()));
                break;
            }
            default:
                break;
            }
            // The order is item, job, need, progress. The scroll methods below rely on these
            // positions, and a nonzero item marks the entry as held.
            ScrollNumber.push_back({ItemNumber, job, need, progress});
        }
        PackItems.push_back(ItemNumber);
        if (ActiveScene() == SceneNames::BigMap) {
            if (BMapC* map = BMapC::Ins(); map && map->HeroC) {
                map->HeroC->HeroRefresh();
            }
            OpenBigTips(t == EquipType::Scroll ? 55 : 20);
        }
    }
    AddAllItemDate(ItemNumber);
    if (ActNumber == 0) {
        // Counters by rarity start at index 6 of the array whose index 0 gathers the money income.
        PataCountDate[6 + static_cast<std::size_t>(item.RareType)] += 1;
    }
}

// Returns the item that was in the slot, or 0 if it was empty or does not exist. The old item is
// not put back in the bag, so the caller must place it. GetItems can ignore the result because it
// fills only empty slots.
int Globle::IntoEquipItem(int ItemNumber, int TypeNumber) {
    if (TypeNumber < 0 || static_cast<std::size_t>(TypeNumber) >= EquipItems.size()) {
        hx::Log::error("Globle::IntoEquipItem: no equipment slot %d", TypeNumber);
        return 0;
    }
    const int old = EquipItems[static_cast<std::size_t>(TypeNumber)];
    EquipItems[static_cast<std::size_t>(TypeNumber)] = ItemNumber;
    const std::string scene = ActiveScene();
    if (scene == SceneNames::BigMap) {
        if (BMapC* map = BMapC::Ins()) {
            if (map->HeroC) {
                map->HeroC->HeroRefresh();
            }
            if (auto* events = map->getComponent<BMEventC>()) {
                RefreshStatsWindow(events->UiWindows, 6);
            }
        }
    } else if (scene == SceneNames::Tower) {
        if (PataC* tower = PataC::Ins()) {
            if (tower->HeroC) {
                tower->HeroC->HeroRefresh();
            }
            RefreshStatsWindow(tower->UiWindows, 3);
        }
    }
    if (ItemNumber == kLongYaItem) {
        // Only an existing relation is changed. Outside act 0 it becomes 1, the value
        // ChangeCountryDic refuses to move.
        if (CountryDic.contains(Country::LongYa)) {
            CountryDic.insert_or_assign(Country::LongYa, ActNumber != 0 ? 1 : 0);
        }
    }
    return old;
}

// Later entries move down by one, so any index kept from before the call must be looked up again.
int Globle::RemovePackItems(int IndexNumber) {
    if (IndexNumber < 0 || static_cast<std::size_t>(IndexNumber) >= PackItems.size()) {
        hx::Log::error("Globle::RemovePackItems: no bag entry %d", IndexNumber);
        return 0;
    }
    const int number = PackItems[static_cast<std::size_t>(IndexNumber)];
    PackItems.erase(PackItems.begin() + IndexNumber);
    return number;
}

// Rebuilds both totals from zero, so a removed item leaves nothing behind. They describe the slots
// as they were at this call and must be refreshed after EquipItems changes.
void Globle::NowEquipRefresh() {
    NowEquip = {};
    MinionEquip = {};
    for (int number : EquipItems) {
        if (number == 0) {
            continue;
        }
        const Item* item = ItemRow(number);
        if (!item) {
            continue;
        }
        NowEquip.Health += item->HeroHealth;
        NowEquip.Attack += item->HeroAttack;
        NowEquip.Magic += item->HeroMagic;
        NowEquip.Shield += item->HeroSheild;
        MinionEquip.Health += item->MinionsHealth;
        MinionEquip.Attack += item->MinionsAttack;
        MinionEquip.Magic += item->MinionsMagic;
        MinionEquip.Shield += item->MinionsSheild;
    }
}

// Returns item number and price, or two zeros when the pool is empty.
std::array<int, 2> Globle::GetRandomItem(ItemDateBase::RareType rare) {
    std::vector<int> pool;
    // Artifacts come from their own list while it has entries; an empty one falls back to the
    // whole table. The drawn item is not taken off the list here.
    if (rare == ItemDateBase::RareType::Artifact && !ArtifactItem.empty()) {
        pool = ArtifactItem;
    } else if (ItemDateBase) {
        for (const Item& item : ItemDateBase->ItemDate) {
            if (item.RareType == rare && item.Number != 0 && item.EquipType != EquipType::Scroll) {
                pool.push_back(item.Number);
            }
        }
    }
    if (pool.empty()) {
        hx::Log::error("Globle::GetRandomItem: no item of rarity %d to draw", static_cast<int>(rare));
        return {0, 0};
    }
    const int number = pool[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(pool.size())))];
    const Item* item = ItemRow(number);
    const int listPrice = item ? item->Money : 0;
    // Between 80 and 119 percent of the list price, rounded down: 250 with a roll of 15 gives 250
    // * 95 / 100 = 237. Multiplying first keeps the integer division from losing the percentage.
    const int price = listPrice * (80 + hx::Random::range(0, 40)) / 100;
    return {number, price};
}

// With no scroll held it still returns the job and its need, but with item 0, so callers must test
// the first element before trusting the rest.
std::array<int, 4> Globle::ScrollNumberGet(int heronumber) const {
    for (const auto& entry : ScrollNumber) {
        if (entry[1] == heronumber) {
            return entry;
        }
    }
    return {0, heronumber, RitualNeed(heronumber), 0};
}

// Caps the progress at the need and moves the entry to the end of the list. It does not refresh
// the hero; ScrollNumberAdd adds that on the map.
void Globle::SpcScrollNumberAdd(int heronumber, int addnumber) {
    auto it = std::find_if(ScrollNumber.begin(), ScrollNumber.end(),
                           [&](const std::array<int, 4>& e) { return e[1] == heronumber; });
    if (it == ScrollNumber.end()) {
        return;
    }
    // Copied before the erase, which invalidates the iterator.
    std::array<int, 4> entry = *it;
    entry[3] = std::min(entry[2], entry[3] + addnumber);
    ScrollNumber.erase(it);
    ScrollNumber.push_back(entry);
}

void Globle::ScrollNumberAdd(int heronumber, int addnumber) {
    const bool held = std::any_of(ScrollNumber.begin(), ScrollNumber.end(),
                                  [&](const std::array<int, 4>& e) { return e[1] == heronumber; });
    if (!held) {
        return;
    }
    SpcScrollNumberAdd(heronumber, addnumber);
    if (ActiveScene() == SceneNames::BigMap) {
        if (BMapC* map = BMapC::Ins(); map && map->HeroC) {
            map->HeroC->HeroRefresh();
        }
    }
}

void Globle::ScrollNumberBeZero(int heronumber) {
    auto it = std::find_if(ScrollNumber.begin(), ScrollNumber.end(),
                           [&](const std::array<int, 4>& e) { return e[1] == heronumber; });
    if (it == ScrollNumber.end()) {
        return;
    }
    std::array<int, 4> entry = *it;
    entry[3] = 0;
    ScrollNumber.erase(it);
    ScrollNumber.push_back(entry);
}

// The held test is needed because a job without a scroll can have a need of 0, which a progress of
// 0 would meet.
bool Globle::ScrollNumberHaveDone(int heronumber) const {
    const std::array<int, 4> entry = ScrollNumberGet(heronumber);
    return entry[0] != 0 && entry[3] >= entry[2];
}

// Sets the rituals that measure a present state afresh, so their progress can fall as well as
// rise.
void Globle::SpcScrollNumber() {
    const BMapC* map = BMapC::Ins();
    auto recount = [this](int job, int measure) {
        auto it = std::find_if(ScrollNumber.begin(), ScrollNumber.end(),
                               [&](const std::array<int, 4>& e) { return e[1] == job; });
        if (it == ScrollNumber.end() || (*it)[0] == 0) {
            return;
        }
        (*it)[3] = 0;
        // With the old progress cleared, the result is the measure capped at the need: need 5, old
        // 4, measure 3 gives 3, where adding alone would give 5. The call reorders the list, so
        // the iterator must not be used after it.
        SpcScrollNumberAdd(job, measure);
    };
    // Measures read on the map are left as they stand where there is no map (the tower).
    if (map) {
        int garrisoned = 0;
        for (const BMapC::CityDate& city : map->CityDates) {
            const bool held = std::any_of(city.AmyBase.begin(), city.AmyBase.end(),
                                          [](const ::CardDateBase::Card& c) { return c.Number > 0; });
            // A city counts once however many cards it holds, and entries numbered 0 do not make
            // it garrisoned. Islands are left out.
            if (city.GridBuildType != GridDateBase::GridBuildType::Island && held) {
                ++garrisoned;
            }
        }
        recount(20, garrisoned);
    }
    recount(27, NowHero.MagicPlus);
    // The current magic is read from the hero on the map, so job 35 keeps its old progress when
    // there is none.
    if (map && map->HeroC) {
        recount(35, map->HeroC->NowMagic);
    }
    recount(42, static_cast<int>(std::count_if(AllDeck.begin(), AllDeck.end(),
                                               [](const ::CardDateBase::Card& c) { return c.Magic > 9; })));
    std::set<int> undead;
    for (const auto& c : AllDeck) {
        if (c.nationType == ::CardDateBase::NationType::Undead) {
            undead.insert(c.Number);
        }
    }
    recount(44, static_cast<int>(undead.size()));
}

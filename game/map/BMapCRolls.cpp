// BMapC: the draws that stock a city: its item market, its army market, its message and the cell that
// message points at. Every draw is one call of the game's generator, made in the order written here, so
// a seed gives the same markets every time.

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/data/Globle.h"
#include "game/data/TableSet.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"

#include <algorithm>

namespace {

using GridBuildType = TableEnums::GridBuildType;
using GridType = TableEnums::GridType;
using Country = TableEnums::CountryType;
using Nation = TableEnums::NationType;
using Job = TableEnums::JobType;
using RareType = ItemDateBase::RareType;

template <class T> bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Erases only the first match and leaves the list alone when the value is absent, so callers need
// not check first.
template <class T> void RemoveFirst(std::vector<T>& list, const T& value) {
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) {
        list.erase(it);
    }
}

// Takes the element at a uniform index out of the pool; false (and no draw) for an empty pool.
bool TakeOne(std::vector<int>& pool, std::vector<int>& into) {
    if (pool.empty()) {
        return false;
    }
    // The upper bound of the integer range is excluded: a pool of 5 gives an index from 0 to 4, so
    // the index is valid for any pool that is not empty.
    const int index = hx::Random::range(0, static_cast<int>(pool.size()));
    into.push_back(pool[static_cast<std::size_t>(index)]);
    // The erase keeps the rest in order. Swapping the last element into the gap would be quicker,
    // but later indexes would then land on other numbers and a seed would give a different market.
    pool.erase(pool.begin() + index);
    return true;
}

// The job scrolls that lead into a country's service, offered only while that country is a friend.
struct CountryScroll {
    int item;
    Country country;
};
// GaoTa has two scrolls here, 72 and 107, and both go when that country is not open to the hero.
constexpr CountryScroll kCountryScrolls[] = {{70, Country::QiQiu},   {71, Country::ShengJiao},
                                             {72, Country::GaoTa},   {101, Country::MuYuan},
                                             {106, Country::LongYa}, {107, Country::GaoTa}};

} // namespace

// Builds a list of item numbers for one rarity, in table order. That order matters because TakeOne
// picks by index.
std::vector<int> BMapC::GetRareItem(RareType rareType) const {
    const Globle* g = Globle::Ins();
    if (!g) {
        return {};
    }
    // Artifacts come from the run's own list, which GetMarketItem shrinks as it places them. The
    // caller gets a copy, so taking from the result does not use an artifact up.
    if (rareType == RareType::Artifact) {
        return g->ArtifactItem;
    }
    std::vector<int> pool;
    if (!g->ItemDateBase) {
        return pool;
    }
    // Scrolls are left out because GetMarketItem draws them from a pool of their own; item 40 and
    // rows numbered 0 are kept out as well.
    for (const ItemDateBase::Item& item : g->ItemDateBase->ItemDate) {
        // Unwritten rows are never offered.
        if (item.RareType == rareType && item.Number != 0 &&
            item.EquipType != ItemDateBase::EquipType::Scroll && item.Number != 40 &&
            item.Name != kPlaceholderName) {
            pool.push_back(item.Number);
        }
    }
    return pool;
}

// Lists the scrolls whose target job has the hero's job type and is the next level up, then drops
// those of countries that are not open to him.
std::vector<int> BMapC::GetScrollItem() const {
    std::vector<int> scrolls;
    const Globle* g = Globle::Ins();
    if (!g || !g->ItemDateBase || !g->HeroDateBase) {
        return scrolls;
    }
    const auto& heroes = g->HeroDateBase->HeroDate;
    // With IsIns set the target level is 1 whatever Level holds; otherwise it is one above, so a
    // hero of level 2 gets scrolls to level 3 jobs.
    const int level = g->NowHero.IsIns ? 1 : g->NowHero.Level + 1;
    for (const ItemDateBase::Item& item : g->ItemDateBase->ItemDate) {
        // For a scroll, HeroHealth is read as the index of a row in HeroDate, so it is checked
        // against both ends of the table before use.
        if (item.EquipType != ItemDateBase::EquipType::Scroll || item.HeroHealth < 0 ||
            static_cast<std::size_t>(item.HeroHealth) >= heroes.size()) {
            continue;
        }
        const heroDateBase::Hero& job = heroes[static_cast<std::size_t>(item.HeroHealth)];
        if (job.JobType == g->NowHero.JobType && job.Level == level) {
            scrolls.push_back(item.Number);
        }
    }
    for (const CountryScroll& s : kCountryScrolls) {
        // A country is closed when it has no entry in CountryDic or is the run's enemy. Scrolls
        // not named in kCountryScrolls are untouched by this loop.
        if (!g->CountryDic.contains(s.country) || s.country == g->EnemyCountry) {
            RemoveFirst(scrolls, s.item);
        }
    }
    return scrolls;
}

// Picks from a freshly built list and takes nothing out of it, so two calls can give the same
// scroll. A result of 0 means there was none, and no draw is made then.
int BMapC::GetRandomScroll() {
    const std::vector<int> scrolls = GetScrollItem();
    if (scrolls.empty()) {
        // The tables hold a scroll for every job and level a hero reaches; nothing to give otherwise.
        hx::Log::warning("BMapC::GetRandomScroll: no scroll for the hero's job and level");
        return 0;
    }
    return scrolls[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(scrolls.size())))];
}

// Stocks a market in three steps: the rank fixes how many items of each rarity to pick, the picks
// are taken from their pools, and each is priced. Up to three scrolls come on top of the total.
std::vector<BMapC::MarketItem> BMapC::GetMarketItem(int MarketRank) {
    int total = 10;
    int artifacts = 0;
    int rares = 0;
    // Draws that can give only one value are made all the same: they keep the generator in step.
    switch (MarketRank) {
    case 0:
        // Upper bounds are excluded, so this rank has 4 or 5 items and its rares are always 0.
        total = hx::Random::range(4, 6);
        rares = hx::Random::range(0, 1);
        break;
    case 1:
        total = hx::Random::range(8, 9);
        artifacts = hx::Random::range(0, 1);
        rares = hx::Random::range(1, 3);
        break;
    case 2:
        total = hx::Random::range(9, 10);
        artifacts = 1;
        rares = hx::Random::range(2, 5);
        break;
    case 3:
        artifacts = hx::Random::range(1, 2);
        rares = hx::Random::range(3, 6);
        break;
    case 4:
        artifacts = hx::Random::range(2, 3);
        rares = hx::Random::range(4, 7);
        break;
    default:
        artifacts = 3;
        rares = hx::Random::range(5, 7);
        break;
    }
    // The ranges above keep this positive: the tightest case is the default rank with 10 - 3 - 6 =
    // 1. Check it again when changing any of them.
    const int normals = total - artifacts - rares;

    Globle* g = Globle::Ins();
    static std::vector<int> noArtifacts;
    // The run's own artifact pool: an artifact placed in a market leaves it for good (each is unique).
    std::vector<int>& artifactPool = g ? g->ArtifactItem : noArtifacts;
    // These three pools are built anew on each call, so what is taken here can turn up in the next
    // market; only artifacts are gone for the run.
    std::vector<int> rarePool = GetRareItem(RareType::Rare);
    std::vector<int> normalPool = GetRareItem(RareType::Normal);
    std::vector<int> scrollPool = GetScrollItem();

    std::vector<int> picked;
    // A pool that runs out makes the market smaller: TakeOne's result is ignored here and no other
    // rarity fills the gap.
    for (int i = 0; i < 3; ++i) {
        TakeOne(scrollPool, picked);
    }
    for (int i = 0; i < artifacts; ++i) {
        TakeOne(artifactPool, picked);
    }
    for (int i = 0; i < rares; ++i) {
        TakeOne(rarePool, picked);
    }
    for (int i = 0; i < normals; ++i) {
        TakeOne(normalPool, picked);
    }
    // Picks were made scrolls first, so the finished market runs normals, rares, artifacts and
    // then scrolls.
    std::reverse(picked.begin(), picked.end());

    std::vector<MarketItem> market;
    market.reserve(picked.size());
    for (int number : picked) {
        const ItemDateBase::Item* row = g ? g->ItemRow(number) : nullptr;
        const int money = row ? row->Money : 0;
        // The price is 90 to 129 percent of the table's, rounded down: an item of 50 costs from 45
        // to 64. Multiplying before dividing keeps the integer percentage from collapsing to 0 or
        // 1. An item without a row costs 0 but still uses its draw.
        market.push_back({number, money * (80 + hx::Random::range(10, 50)) / 100});
    }
    return market;
}

// Picks the cards for hire: the rank gives a count for each rarity, GetAmyList gives the
// candidates, and each pick leaves its pool so that it is not drawn twice.
std::vector<int> BMapC::GetMarketAmy(int MarketRank, GridBuildType gridBuildType, CountryType countryType) {
    // Counts of rarity 3, 2, 1 and 0.
    int c3 = 0, c2 = 0, c1 = 0, c0 = 0;
    switch (MarketRank) {
    case 0:
        c1 = 1;
        c0 = 3;
        break;
    case 1:
        c1 = 2;
        c0 = 3;
        break;
    case 2: {
        // The total is drawn first and the commonest rarity takes the remainder: with t = 6, c2 =
        // 1 and c1 = 3, c0 is 2. It cannot fall below 5 - 1 - 3 = 1.
        const int t = hx::Random::range(5, 7);
        c2 = hx::Random::range(0, 2);
        c1 = hx::Random::range(2, 4);
        c0 = t - c2 - c1;
        break;
    }
    case 3:
        c3 = hx::Random::range(0, 2);
        c2 = 2;
        c1 = hx::Random::range(3, 5);
        // The two fixed cards of rarity 2 are outside this 5, so the rank aims at 7 cards. With c3
        // = 1 and c1 = 4, c0 is 0.
        c0 = 5 - c3 - c1;
        break;
    case 4: {
        const int t = hx::Random::range(7, 9);
        c3 = 1;
        c2 = hx::Random::range(2, 4);
        c1 = 3;
        // The 4 is the one card of rarity 3 plus the three of rarity 1, which makes the whole
        // market t cards.
        c0 = t - c2 - 4;
        break;
    }
    case 5:
        c3 = hx::Random::range(1, 3);
        c2 = 3;
        c1 = 3;
        c0 = 2 - c3;
        break;
    default:
        c3 = 2;
        c2 = 3;
        c1 = 3;
        break;
    }
    // Pools are built (with their own draws) from the rarest down, and only for rarities with picks.
    std::vector<int> pool3 = c3 >= 1 ? GetAmyList(3, gridBuildType, countryType) : std::vector<int>{};
    // Every rank that can ask for rarity 3 also asks for rarity 2, and every rank asks for rarity
    // 1, so a pool that may receive passed-on picks has been built. A new rank must keep to this.
    std::vector<int> pool2 = c2 >= 1 ? GetAmyList(2, gridBuildType, countryType) : std::vector<int>{};
    std::vector<int> pool1 = c1 >= 1 ? GetAmyList(1, gridBuildType, countryType) : std::vector<int>{};
    std::vector<int> pool0 = c0 >= 1 ? GetAmyList(0, gridBuildType, countryType) : std::vector<int>{};

    // A pick that finds its pool empty passes to a commoner rarity: 3 to 2, 2 to 1 and 0 to 1.
    std::vector<int> market;
    // The count of the next loop grows here, so this loop must run before it: two picks from a
    // pool of one card turn a c2 of 3 into 4.
    for (int i = 0; i < c3; ++i) {
        if (!TakeOne(pool3, market)) {
            ++c2;
        }
    }
    for (int i = 0; i < c2; ++i) {
        if (!TakeOne(pool2, market)) {
            ++c1;
        }
    }
    for (int i = 0; i < c0; ++i) {
        if (!TakeOne(pool0, market)) {
            ++c1;
        }
    }
    // Rarity 1 comes last because both other paths end in it. A pick that finds this pool empty
    // too is dropped, and the market is shorter.
    for (int i = 0; i < c1; ++i) {
        TakeOne(pool1, market);
    }
    std::reverse(market.begin(), market.end());
    return market;
}

// Lists the card numbers of one rarity that this kind of building may offer. For some buildings it
// draws random numbers while filtering, so even a call whose result is thrown away moves the
// generator on.
std::vector<int> BMapC::GetAmyList(int Rare, GridBuildType gridBuildType, CountryType countryType) {
    std::vector<int> list;
    const Globle* g = Globle::Ins();
    if (!g || !g->CardDateBase) {
        return list;
    }
    const auto& nations = g->HaveNation;
    auto inRun = [&](Nation n) { return Contains(nations, n); };
    // A friend's card or a neutral card of one of the run's nations.
    auto friendOrNeutral = [&](const ::CardDateBase::Card& c) {
        return (g->CountryDic.contains(c.countryType) && c.countryType != g->EnemyCountry) ||
               (c.countryType == Country::Empty && inRun(c.nationType));
    };
    const auto& cards = g->CardDateBase->CardDate;
    // Row 0 of the card table is skipped.
    for (std::size_t n = 1; n < cards.size(); ++n) {
        const ::CardDateBase::Card& c = cards[n];
        if (c.Rare != Rare || c.Name == kPlaceholderName) {
            continue;
        }
        const bool neutral = c.countryType == Country::Empty;
        bool take = false;
        switch (gridBuildType) {
        case GridBuildType::City:
            // The draw comes last in the condition and is made only for a neutral card of the
            // run's nations that the country test has not already taken. Reordering the tests
            // would change the number of draws and so every later result of the seed.
            take = c.countryType == countryType ||
                   (neutral && inRun(c.nationType) && hx::Random::value() < 0.1f);
            break;
        case GridBuildType::MainCity:
        case GridBuildType::EndCity:
            take = c.countryType == countryType;
            break;
        case GridBuildType::PoolW:
        case GridBuildType::PoolE:
            // The countryType argument is not used for this building: HaiDao's cards are always
            // in, and neutral ones of the run's nations get in with a chance of 0.3 each.
            take = c.countryType == Country::HaiDao ||
                   (neutral && inRun(c.nationType) && hx::Random::value() < 0.3f);
            break;
        case GridBuildType::WarCollege:
            take = friendOrNeutral(c) &&
                   (c.JobType == Job::Archers || c.JobType == Job::fighter || c.JobType == Job::Thief);
            break;
        case GridBuildType::MagicCollege:
            take = friendOrNeutral(c) && (c.JobType == Job::Wizard || c.JobType == Job::Pastor);
            break;
        case GridBuildType::Island:
            // Here the hero's own country counts, not the argument, and neutral orcs and dwarves
            // are in even when the run lacks their nation.
            take = (c.countryType == g->NowHero.CountryType &&
                    (c.nationType == Nation::Human || c.nationType == Nation::Orc ||
                     c.nationType == Nation::Dwarf || c.nationType == Nation::Elf)) ||
                   (neutral && (c.nationType == Nation::Orc || c.nationType == Nation::Dwarf));
            break;
        default:
            take = neutral && inRun(c.nationType);
            break;
        }
        if (take) {
            list.push_back(c.Number);
        }
    }
    // Cards of the lower rarities stay on offer even when the deck already holds them.
    if (Rare == 3) {
        // A legendary card the run already owns is not offered again.
        for (const ::CardDateBase::Card& owned : g->AllDeck) {
            list.erase(std::remove(list.begin(), list.end(), owned.Number), list.end());
        }
    }
    return list;
}

// Returns two numbers, the message and the event it leads to. {0, 0} means no message, and a
// second number of 0 means the message leads to no event.
std::vector<int> BMapC::GetMassageType(int CityPos) {
    if (CityPos < 0 || static_cast<std::size_t>(CityPos) >= CityDates.size()) {
        return {0, 0};
    }
    const CityDate& city = CityDates[static_cast<std::size_t>(CityPos)];
    GridBuildType kind = GridBuildType::None;
    switch (city.GridBuildType) {
    // Both kinds of pool share the message rows filed under PoolE.
    case GridBuildType::PoolW:
    case GridBuildType::PoolE:
        kind = GridBuildType::PoolE;
        break;
    case GridBuildType::Town:
    case GridBuildType::City:
        kind = city.GridBuildType;
        break;
    default:
        return {0, 0};
    }
    const ::EventsDateBase* events = EventsDateBase.get();
    if (!events) {
        return {0, 0};
    }
    std::vector<int> candidates;
    for (const EventsDateBase::MassageDate& row : events->MassagesDate) {
        if (row.buildType == kind) {
            candidates.push_back(row.MassageNumber);
        }
    }
    const Globle* g = Globle::Ins();
    // Late means JudgeNowDiff() above 3 in act two, and act number 3 otherwise. Without a Globle
    // it is false, which is why the else branch below can use g freely.
    const bool late = g && (g->IsActTwo ? g->JudgeNowDiff() > 3 : g->ActNumber == 3);
    if (!late) {
        // Before the late part of the run these four messages are withheld. Later only message 8
        // keeps a condition: it goes when the relation with the city's owner is below 9, and stays
        // when there is no entry for that owner.
        for (int early : {5, 29, 30, 8}) {
            RemoveFirst(candidates, early);
        }
    } else if (const int* relation = g->CountryDic.find(city.OverCountryType); relation && *relation < 9) {
        RemoveFirst(candidates, 8);
    }
    if (candidates.empty()) {
        return {0, 0};
    }
    const int m =
        candidates[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(candidates.size())))];
    int e = 0;
    // Message numbers count from 1 and serve as row positions, so message 5 is read from row 4.
    // The table must keep its rows in number order for the event to belong to the message.
    if (m > 0 && static_cast<std::size_t>(m) <= events->MassagesDate.size()) {
        const std::vector<int>& leads = events->MassagesDate[static_cast<std::size_t>(m - 1)].EventNumber;
        if (!leads.empty()) {
            e = leads[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(leads.size())))];
        }
    }
    return {m, e};
}

// Picks a random cell for a message to point at, on land or at sea. It returns -1, without a draw,
// when no cell fits, so the caller must check before using it as a cell number.
int BMapC::GetPosNumber(bool IsEarth) {
    const Globle* g = Globle::Ins();
    static const std::vector<int> noneMoved;
    const std::vector<int>& moved = g ? g->MovedGridNumber : noneMoved;
    std::vector<int> cells;
    for (const hx::Handle<::MapGridC>& handle : Grids) {
        const ::MapGridC* cell = handle.get();
        // The first choice is a cell the hero has not entered and that has no event yet.
        if (!cell || Contains(moved, cell->Number) || cell->TheGrid.EventNumber != 0) {
            continue;
        }
        const GridType t = cell->TheGrid.GridType;
        if (IsEarth ? (t != GridType::City && t != GridType::Mountain && t != GridType::Sea)
                    : t == GridType::Sea) {
            cells.push_back(cell->Number);
        }
    }
    if (cells.empty()) {
        // Every fitting cell is taken: a cell that already holds a message may take another.
        for (const hx::Handle<::MapGridC>& handle : Grids) {
            const ::MapGridC* cell = handle.get();
            if (!cell || cell->TheGrid.MassageNumber < 1) {
                continue;
            }
            const GridType t = cell->TheGrid.GridType;
            // On land this pass asks for a cell without a building instead of one that is not of
            // type City. It looks at neither the visited cells nor the events.
            if (IsEarth ? (cell->TheGrid.GridBuildType == GridBuildType::None && t != GridType::Mountain &&
                           t != GridType::Sea)
                        : t == GridType::Sea) {
                cells.push_back(cell->Number);
            }
        }
    }
    if (cells.empty()) {
        return -1;
    }
    return cells[static_cast<std::size_t>(hx::Random::range(0, static_cast<int>(cells.size())))];
}

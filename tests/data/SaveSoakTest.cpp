// Soak of the run save: campaigns and tower runs driven into varied states by the real Globle operations,
// saved, loaded into a fresh Globle in a fresh engine, and compared field by field through the field
// lists, so a field added to the save later is compared without touching this test.

#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/RecordJson.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/map/BMapC.h"
#include "game/tower/PataC.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Card = CardDateBase::Card;
using Country = CardDateBase::CountryType;
using Nation = CardDateBase::NationType;
using Job = heroDateBase::JobType;
using FieldTexts = std::vector<std::pair<std::string, std::string>>;

constexpr int kSeeds = 30;
constexpr std::array<Country, 8> kFriendCountries = {Country::GaoTa,  Country::LongYa,    Country::MuYuan,
                                                     Country::QiQiu,  Country::ShengJiao, Country::ShenYun,
                                                     Country::WanLin, Country::YiNa};
// Slot names as players type them: quotes, backslashes, tabs and line breaks must survive the file.
constexpr std::array<const char*, 5> kSlotNames = {"存档", "名字 \"引号\"", "斜杠\\路径", "制表\t换行\n", ""};
constexpr std::array<Country, 5> kHomeCountries = {Country::GaoTa, Country::MuYuan, Country::QiQiu,
                                                   Country::ShengJiao, Country::LongYa};

// Every declared field of a record as (name, stored JSON), in order. Fields that have no stored form
// (handles, sounds, tasks) are left out.
template <class T> FieldTexts FieldsAsJson(const T& record) {
    FieldTexts out;
    hx::forEachField(record, [&](const char* name, const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (hx::JsonSerialisable<F>) {
            out.emplace_back(name, hx::toJson(field));
        }
    });
    return out;
}

std::map<std::string, std::string> ByName(const FieldTexts& fields) {
    return {fields.begin(), fields.end()};
}

// Where each save field lands in Globle. A field not listed lands in the Globle field of its own name.
std::vector<std::string> RunFields(const std::string& saveField, bool tower) {
    static const std::map<std::string, std::vector<std::string>> renamed = {
        {"Difficulty", {"NowDifficulty"}},
        {"FightTimes", {"TempFightTimes"}},
        {"DeckForSave", {"AllDeck"}},
        // Not restored: the loaders choose the scene by it (the battle or the map / tower).
        {"InFight", {}},
    };
    if (saveField == "Dates") {
        // The text records carry the act count and, by kind of run, the campaign's friends or the tower
        // counters; the other kind's list is not written and comes back empty.
        return {"IsActTwo", tower ? "PataCountDate" : "CityFriends"};
    }
    auto it = renamed.find(saveField);
    return it == renamed.end() ? std::vector<std::string>{saveField} : it->second;
}

class SaveSoakTest : public ::testing::Test {
protected:
    std::optional<hxtest::TestEngine> t;
    Globle* g = nullptr;
    std::mt19937 rng;
    std::vector<int> cards, items, scrolls, jobs;

    // A fresh engine (statics reset, a data folder of its own) with a fresh Globle and the packed tables;
    // the run is then played in its own scene ("BigMap" with the map, "tower" with the tower), the load
    // made in "Start" as the start menu makes it.
    void Boot(const char* scene) {
        t.reset();
        t.emplace(hxtest::TestEngine::Options{.systems = true});
        t->registerScene(SceneNames::Start, 1, [](hx::Scene&) { Globle::createForScene(); });
        t->registerScene(SceneNames::BigMap, 2, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity::create("BMapC")->addComponent<BMapC>();
        });
        t->registerScene(SceneNames::Tower, 4, [](hx::Scene&) {
            Globle::createForScene();
            hx::Entity::create("PataC")->addComponent<PataC>();
        });
        t->openScene(scene);
        g = Globle::Ins();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->CardDateBase && g->HeroDateBase && g->ItemDateBase);
    }

    void TearDown() override { t.reset(); }

    void CollectRows() {
        cards.clear(), items.clear(), scrolls.clear(), jobs.clear();
        const auto& cardRows = g->CardDateBase->CardDate;
        for (std::size_t i = 1; i < cardRows.size(); ++i) {
            if (cardRows[i].Number == static_cast<int>(i)) {
                cards.push_back(cardRows[i].Number);
            }
        }
        const auto& itemRows = g->ItemDateBase->ItemDate;
        for (std::size_t i = 1; i < itemRows.size(); ++i) {
            if (itemRows[i].Number != static_cast<int>(i)) {
                continue;
            }
            (itemRows[i].EquipType == TableEnums::EquipType::Scroll ? scrolls : items)
                .push_back(itemRows[i].Number);
        }
        for (std::size_t i = 1; i < g->HeroDateBase->HeroDate.size(); ++i) {
            jobs.push_back(static_cast<int>(i));
        }
        ASSERT_FALSE(cards.empty());
        ASSERT_FALSE(items.empty());
        ASSERT_FALSE(scrolls.empty());
    }

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Coin() { return Int(0, 1) == 1; }
    template <class C> auto Pick(const C& c) {
        return c[static_cast<std::size_t>(Int(0, static_cast<int>(c.size()) - 1))];
    }
    Nation AnyNation() { return static_cast<Nation>(Int(0, 15)); }
    std::vector<int> Ints(int maxCount, int lo, int hi) {
        std::vector<int> v(static_cast<std::size_t>(Int(0, maxCount)));
        for (int& x : v) {
            x = Int(lo, hi);
        }
        return v;
    }

    // A city as the map builds it: an army base of table cards with run changes, a market, a price table.
    BMapC::CityDate RandomCity(int number) {
        BMapC::CityDate c;
        c.CityNumber = number;
        c.GridNumber = Int(0, 400);
        c.Name = "城" + std::to_string(number);
        c.OverCountryType = Pick(kFriendCountries);
        c.TrueCountryType = Pick(kFriendCountries);
        c.GridBuildType = static_cast<GridDateBase::GridBuildType>(Int(0, 11));
        c.functions = Ints(6, 0, 1);
        c.FoodForYear = Int(0, 500), c.NowFood = Int(0, 500), c.MoneyForYear = Int(0, 5000);
        c.NowMoney = Int(0, 5000), c.FoodCost = Int(0, 50), c.AmyBaseNumber = Int(0, 6);
        for (int i = Int(0, 5); i > 0; --i) {
            Card card = g->CardDateBase->CardDate[static_cast<std::size_t>(Coin() ? Pick(cards) : 0)];
            card.Level = Int(0, 3), card.NowHealth = Int(0, card.Health), card.Attack += Int(-2, 5);
            card.Fix = Coin() ? Pick(cards) : 0;
            if (Coin()) {
                card.Dates = {"Buff-" + std::to_string(Int(1, 9))};
            }
            c.AmyBase.push_back(card);
        }
        c.UpdateTimes = Int(0, 4), c.MarketItemRank = Int(0, 3);
        const int slots = Int(0, 4);
        const int prices = Int(0, 3);
        for (int i = 0; i < slots; ++i) {
            c.MarketItems.push_back({Coin() ? Pick(items) : 0, Int(0, 900)});
            c.MarketItemCost.emplace_back();
            for (int j = 0; j < prices; ++j) {
                c.MarketItemCost.back().push_back(Int(0, 900));
            }
        }
        c.MarketAmyRank = Int(0, 3);
        c.MarketAmy = {Pick(cards), 0, Pick(cards)};
        c.HealthTrain = Ints(3, 0, 9), c.SheildTrain = Ints(3, 0, 9), c.AttackTrain = Ints(3, 0, 9);
        c.MagicTrain = Ints(3, 0, 9);
        c.MassageNumber = Coin() ? std::vector<int>{Int(1, 60), Int(1, 90)} : std::vector<int>{};
        c.PosNumber = Int(0, 30);
        c.IsUsed = Coin();
        if (Coin()) {
            c.Dates = {"kept-" + std::to_string(Int(0, 99))};
        }
        return c;
    }

    // What the map, the battle and the events write straight into the run (they own these fields).
    void MapAndBattleStep() {
        switch (Int(0, 5)) {
        case 0: {
            GridDateBase::Grid cell{static_cast<int>(g->MapGrids.size()),
                                    static_cast<GridDateBase::GridType>(Int(0, 9)),
                                    static_cast<GridDateBase::GridBuildType>(Int(0, 11)),
                                    Int(0, 80),
                                    Coin(),
                                    static_cast<Country>(Int(0, 11)),
                                    Int(0, 60)};
            g->MapGrids.push_back(cell);
            g->MovedGridNumber.push_back(cell.GridNumber);
            g->NowGridNumber = cell.GridNumber;
            g->NowField = cell.GridType;
            g->IsSea = cell.GridType == GridDateBase::GridType::Sea;
            break;
        }
        case 1:
            g->CityDates.push_back(
                RandomCity(g->CityDates.empty() ? -1 : static_cast<int>(g->CityDates.size())));
            break;
        case 2:
            g->UsedEvents.push_back(Int(1, 200));
            g->eventactnumber = Int(0, 9), g->eventdatesave = Int(0, 99);
            g->EventLog.push_back(Ints(5, -4, 300));
            break;
        case 3:
            g->TempFightTimes += 1, g->AllFightTimes += 1;
            g->EnemyNumbersList = Ints(4, 1, 300);
            g->HaveCaptive = Coin();
            break;
        case 4:
            g->ArtifactItem.push_back(Pick(items));
            g->IsBack = Coin();
            g->AllTime = {Int(0, 900), Int(0, 59)};
            break;
        default:
            g->MinionState = {Int(-3, 9), Int(-3, 9), Int(-3, 9), Int(-3, 9)};
            g->HeroState = {Int(-3, 9), Int(-3, 9), Int(-3, 9), Int(-3, 9)};
            g->NowHero.DamageHealth = Int(0, 20);
            g->NowHero.LastJob += " 旧职";
            break;
        }
    }

    // One real Globle operation chosen at random.
    void OperationStep() {
        switch (Int(0, 17)) {
        case 0:
            g->ChangeMoney(Int(-800, 1500), false);
            break;
        case 1:
            g->ChangeFood(Int(-60, 120), false);
            break;
        case 2:
            // Days pass on the map only; a tower run counts steps in the same fields.
            if (g->ActNumber != 0) {
                g->DayOver(Int(1, 30)); // a month at most, as the map's events pass
            }
            break;
        case 3: {
            std::vector<Country> held;
            for (const auto& [country, value] : g->CountryDic) {
                held.push_back(country);
            }
            if (!held.empty()) {
                g->ChangeCountryDic(Pick(held), Int(-3, 4));
            }
            break;
        }
        case 4:
            g->ChangeGaiTeCountry(Int(-1, 2));
            break;
        case 5:
            g->AddStates(Int(1, 12), Int(1, 30), Coin(), {Int(0, 50), Int(0, 400)});
            break;
        case 6:
            if (!g->states.empty()) {
                g->CloseStates(Int(0, static_cast<int>(g->states.size()) - 1));
            }
            break;
        case 7:
            g->GetCard(Pick(cards));
            break;
        case 8:
            g->AllDeckHealth(Int(-30, 20), AnyNation(), Coin());
            break;
        case 9:
            if (!g->AllDeck.empty()) {
                g->CardUpdate(Pick(g->AllDeck).OnlyNumber);
            }
            break;
        case 10:
            g->AllDeckChangeStates(Int(1, 4), Int(-2, 6), AnyNation(), Coin());
            break;
        case 11:
            g->GetItems(Pick(items));
            break;
        case 12:
            g->GetItems(Pick(scrolls));
            break;
        case 13:
            if (!g->ScrollNumber.empty()) {
                g->ScrollNumberAdd(Pick(g->ScrollNumber)[1], Int(1, 3));
            }
            break;
        case 14:
            g->IntoEquipItem(Pick(items), Int(0, 8));
            break;
        case 15:
            if (!g->PackItems.empty()) {
                g->RemovePackItems(Int(0, static_cast<int>(g->PackItems.size()) - 1));
            }
            break;
        case 16:
            g->AllDeckAutoHealth(Coin());
            break;
        default:
            g->ChangeJob(Pick(jobs));
            break;
        }
    }

    void StartCampaign() {
        g->RandomSeed = static_cast<int>(rng() & 0x7fffffff);
        hx::Random::initState(g->RandomSeed);
        g->IsActTwo = Coin();
        g->ActNumber = 1; // as the start menu leaves it before a new campaign
        g->InsGlobleDate(Coin() ? Job::fighter : Job::Wizard, Pick(kHomeCountries), Int(0, 5));
        g->FileName = std::string(Pick(kSlotNames)) + std::to_string(Int(1, 3));
        g->FileNumber = Int(1, 3);
        for (int i = Int(0, 4); i > 0; --i) {
            g->CityFriends.push_back(Pick(kFriendCountries));
        }
        g->ActNumber = Int(1, g->IsActTwo ? 2 : 3);
    }

    void StartTower() {
        g->RandomSeed = static_cast<int>(rng() & 0x7fffffff);
        hx::Random::initState(g->RandomSeed);
        g->PataShopOption[0] = Int(0, 4);
        g->PataShopOption[1] = Int(0, 4);
        g->InsPataDate(Coin() ? Job::fighter : Job::Wizard, Pick(kHomeCountries));
        g->FileName = std::string(Pick(kSlotNames)) + std::to_string(Int(1, 3));
        g->FileNumber = Int(1, 3);
    }

    // Tower steps, buffed tower cards and the counters the battle and the tower events keep.
    void TowerStep() {
        switch (Int(0, 2)) {
        case 0:
            g->PataProgressAdd();
            break;
        case 1:
            g->GetCardBuff(g->PataCardBuff(Pick(cards), Int(0, 12)));
            break;
        default:
            g->PataCountDate[static_cast<std::size_t>(Int(9, 16))] += Int(1, 5);
            g->PataCountDate[1] += Int(0, 2);
            break;
        }
    }

    void Drive(bool tower) {
        const int steps = Int(20, 90);
        for (int i = 0; i < steps; ++i) {
            const int kind = Int(0, 9);
            if (kind < 6) {
                OperationStep();
            } else if (kind < 8 || !tower) {
                MapAndBattleStep();
            } else {
                TowerStep();
            }
        }
    }
};

std::string SaveFile(bool tower) {
    return hx::Paths::dataPath(tower ? SaveNew::TowerFile : SaveNew::CampaignFile);
}

std::optional<std::string> SavedBytes(bool tower) {
    hx::Files::flush();
    return hx::Files::read(SaveFile(tower));
}

// The card fields the save keeps must come back as they were; every other field from the table row.
void ExpectCardBack(const Card& before, const Card& after, const CardDateBase& table) {
    std::set<std::string> kept;
    const Globle::CardForSaveNew reduced;
    hx::forEachField(reduced, [&](const char* name, const auto&) { kept.insert(name); });
    ASSERT_GE(before.Number, 0);
    ASSERT_LT(static_cast<std::size_t>(before.Number), table.CardDate.size());
    const auto was = ByName(FieldsAsJson(before));
    const auto row = ByName(FieldsAsJson(table.CardDate[static_cast<std::size_t>(before.Number)]));
    for (const auto& [name, text] : FieldsAsJson(after)) {
        const bool fromSave = kept.contains(name);
        EXPECT_EQ(text, (fromSave ? was : row).at(name))
            << "card " << before.Number << " field " << name << (fromSave ? " (saved)" : " (from the table)");
    }
}

void ExpectDecksBack(const std::vector<Card>& before, const std::vector<Card>& after,
                     const CardDateBase& table) {
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        ExpectCardBack(before[i], after[i], table);
    }
}

} // namespace

// One run per seed: driven, saved, loaded into a fresh Globle, compared; then re-saved byte for byte.
class SaveSoakRun : public SaveSoakTest {
protected:
    void Soak(bool tower) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            rng.seed(static_cast<unsigned>(seed) * 7919u + (tower ? 1u : 0u));
            Boot(tower ? SceneNames::Tower : SceneNames::BigMap);
            CollectRows();
            tower ? StartTower() : StartCampaign();
            Drive(tower);

            const SaveNew written = g->CreatSaveDate();
            const FieldTexts runBefore = FieldsAsJson(*g);
            const std::vector<Card> deckBefore = g->AllDeck;
            std::vector<std::vector<Card>> basesBefore;
            for (const BMapC::CityDate& city : g->CityDates) {
                basesBefore.push_back(city.AmyBase);
            }
            g->BeSaveGame();
            const std::optional<std::string> bytes = SavedBytes(tower);
            ASSERT_TRUE(bytes.has_value());

            Boot(SceneNames::Start);
            ASSERT_TRUE(hx::Files::writeSync(SaveFile(tower), *bytes));
            SaveNew read;
            ASSERT_TRUE(Globle::ReadSaveFile(tower, read));
            g->BeLoadGame(read);

            ExpectRunBack(written, runBefore, tower);
            ASSERT_EQ(g->CityDates.size(), basesBefore.size());
            ExpectDecksBack(deckBefore, g->AllDeck, *g->CardDateBase);
            for (std::size_t i = 0; i < basesBefore.size(); ++i) {
                ExpectDecksBack(basesBefore[i], g->CityDates[i].AmyBase, *g->CardDateBase);
            }
            // A loaded run saved again builds the same record field by field, and the same file.
            const FieldTexts again = FieldsAsJson(g->CreatSaveDate());
            const FieldTexts first = FieldsAsJson(written);
            ASSERT_EQ(again.size(), first.size());
            for (std::size_t i = 0; i < first.size(); ++i) {
                EXPECT_EQ(again[i], first[i]) << "save field " << first[i].first << " changed by a load";
            }
            g->BeSaveGame();
            EXPECT_EQ(SavedBytes(tower), bytes) << "save -> load -> save gave a different file";
            if (HasFailure()) {
                return; // one seed's report is enough to find the field
            }
        }
    }

    // Every save field, through the Globle fields it lands in, against the run before the save.
    void ExpectRunBack(const SaveNew& written, const FieldTexts& runBefore, bool tower) {
        const auto before = ByName(runBefore);
        const auto after = ByName(FieldsAsJson(*g));
        for (const auto& [saveField, text] : FieldsAsJson(written)) {
            for (const std::string& runField : RunFields(saveField, tower)) {
                auto was = before.find(runField);
                auto now = after.find(runField);
                ASSERT_TRUE(was != before.end() && now != after.end())
                    << "save field " << saveField << " has no run field " << runField;
                EXPECT_EQ(now->second, was->second)
                    << "run field " << runField << " (save field " << saveField << ") not restored";
            }
        }
    }
};

TEST_F(SaveSoakRun, CampaignRunsComeBackWhole) {
    Soak(false);
}

TEST_F(SaveSoakRun, TowerRunsComeBackWhole) {
    Soak(true);
}

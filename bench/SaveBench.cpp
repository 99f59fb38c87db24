// The run save is written after every map move and read when a run resumes; the profile is read, changed
// and rewritten whole at the end of a move. Budgets: 5 ms each, for a full campaign run and for a profile
// holding the 300-log maximum. The disk write itself is queued (hx::Files), so what is timed is the work
// the frame does: mapping, serialising and handing the bytes over, or reading and rebuilding.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/platform/RecordJson.h"
#include "engine/platform/Settings.h"
#include "game/data/CardMapping.h"
#include "game/data/CityMapping.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/data/LoadChecks.h"
#include "game/data/SaveNew.h"
#include "game/data/SaveTexts.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Country = TableEnums::CountryType;

void useScratchDataFolder() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexmarch-savebench-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        return std::string(made ? made : "/tmp");
    }();
    hx::Paths::overrideForTests(dir, "");
}

const CardDateBase& cardTable() {
    static const CardDateBase table = [] {
        CardDateBase t;
        for (int n = 0; n <= 350; ++n) {
            CardDateBase::Card card;
            card.Number = n;
            card.Name = "卡牌" + std::to_string(n);
            card.SkillName = "技能" + std::to_string(n);
            card.SkillBefore = "对敌方造成-g-1.5-点伤害，并获得-m-2-点护盾";
            card.Tu = AssetRef{"AB/cardtu.tu", "Card" + std::to_string(n)};
            card.effect = AssetRef{"AB/eff01.wenjian", "Eff" + std::to_string(n % 40)};
            card.Health = 20 + n % 30;
            card.NowHealth = card.Health;
            card.Attack = 3 + n % 9;
            card.Magic = n % 7;
            card.Rare = n % 4;
            card.countryType = static_cast<Country>(n % 12);
            card.nationType = static_cast<TableEnums::NationType>(n % 16);
            t.CardDate.push_back(card);
        }
        return t;
    }();
    return table;
}

CardDateBase::Card deckCard(int number, int copy) {
    CardDateBase::Card card = cardTable().CardDate[static_cast<std::size_t>(number)];
    card.OnlyNumber = copy;
    card.Level = copy % 4;
    card.NowHealth = card.Health - copy % 5;
    card.Fix = copy % 6 == 0 ? 180 : 0;
    return card;
}

// A campaign late in its last act: a full map, every city with its army base and markets, a big deck.
// The sizes are the benchmark's arguments: cells, cities, deck cards.
struct LiveRun {
    std::vector<CardDateBase::Card> deck;
    std::vector<CityDate> cities;
    SaveNew rest; // everything that is copied as it is
};

LiveRun fullRun(int cells, int cityCount, int cards) {
    LiveRun run;
    for (int copy = 1; copy <= cards; ++copy) {
        run.deck.push_back(deckCard(copy * 13 % 350 + 1, copy));
    }
    for (int c = 0; c < cityCount; ++c) {
        CityDate city;
        city.CityNumber = c == 0 ? -1 : c * 10;
        city.GridNumber = c * 10;
        city.Name = "城市" + std::to_string(c);
        city.OverCountryType = static_cast<Country>(c % 12);
        city.TrueCountryType = city.OverCountryType;
        city.GridBuildType = GridDateBase::GridBuildType::City;
        city.functions = {0, 1, 1, 1, 1, 1, 0, 0, 0, 0};
        city.AmyBaseNumber = 4;
        for (int slot = 0; slot < 4; ++slot) {
            city.AmyBase.push_back(slot < 2 ? deckCard(c * 7 % 350 + 1, 500 + c * 4 + slot)
                                            : cardTable().CardDate[0]);
        }
        city.MarketItems = {{12, 300}, {33, 420}, {41, 1250}, {0, 0}, {7, 80}, {9, 95}};
        city.MarketAmy = {23, 45, 57, 0, 88, 91};
        city.HealthTrain = {3, 5};
        city.SheildTrain = {1, 2};
        city.AttackTrain = {2, 2};
        city.MagicTrain = {0, 4};
        city.MassageNumber = {4, 17};
        run.cities.push_back(city);
    }
    SaveNew& s = run.rest;
    for (int cell = 0; cell < cells; ++cell) {
        GridDateBase::Grid grid;
        grid.GridNumber = cell;
        grid.GridType = static_cast<GridDateBase::GridType>(cell % 10);
        grid.EventNumber = cell % 30;
        grid.HaveBeenTo = cell % 3 == 0;
        grid.countryType = static_cast<Country>(cell % 12);
        s.MapGrids.push_back(grid);
    }
    for (int i = 0; i < 12; ++i) {
        s.states.push_back({i + 1, i, true, {i, i * 2}});
        s.CountryDic.insert_or_assign(static_cast<Country>(i), i % 9 + 1);
    }
    for (int i = 0; i < 150; ++i) {
        s.EventLog.push_back({3, i % 12 + 1, i % 30 + 1, i % 40, 2, 5});
        s.UsedEvents.push_back(i);
        s.MovedGridNumber.push_back(i * 3);
    }
    s.NowHero.HeroJob = "圣骑士";
    s.NowHero.Passives = {1, 2, 3, 4, 5};
    s.PackItems = std::vector<int>(18, 33);
    s.Dates = {"ActII", "Country-GaoTa-QiQiu"};
    return run;
}

SaveNew makeSave(const LiveRun& run) {
    SaveNew save = run.rest;
    save.CityDates.reserve(run.cities.size());
    for (const CityDate& city : run.cities) {
        save.CityDates.push_back(CityMapping::toSave(city));
    }
    save.DeckForSave.reserve(run.deck.size());
    for (const CardDateBase::Card& card : run.deck) {
        save.DeckForSave.push_back(CardMapping::reduce(card));
    }
    return save;
}

void BM_CampaignSave(benchmark::State& state) {
    useScratchDataFolder();
    const LiveRun run = fullRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                static_cast<int>(state.range(2)));
    const std::string path = hx::Paths::dataPath(SaveNew::CampaignFile);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string json = hx::toJson(makeSave(run));
        bytes = json.size();
        hx::Files::write(path, std::move(json));
        state.PauseTiming();
        hx::Files::flush(); // the worker's disk time is not the frame's
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// The full campaign of the budget (a 207-cell map, 30 cities, 40 cards), then a heavier one for headroom.
BENCHMARK(BM_CampaignSave)->Args({207, 30, 40})->Args({480, 45, 80})->Unit(benchmark::kMillisecond);

void BM_CampaignLoad(benchmark::State& state) {
    useScratchDataFolder();
    const std::string path = hx::Paths::dataPath(SaveNew::CampaignFile);
    hx::Files::writeSync(
        path, hx::toJson(makeSave(fullRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                          static_cast<int>(state.range(2))))));
    const CardDateBase& table = cardTable();
    for (auto _ : state) {
        std::optional<std::string> json = hx::Files::read(path);
        std::optional<SaveNew> save = hx::parseRecord<SaveNew>(*json);
        std::vector<CardDateBase::Card> deck;
        deck.reserve(save->DeckForSave.size());
        for (const Globle::CardForSaveNew& card : save->DeckForSave) {
            deck.push_back(CardMapping::rebuild(card, &table));
        }
        std::vector<CityDate> cities;
        cities.reserve(save->CityDates.size());
        for (const CityDateForSaveNew& city : save->CityDates) {
            cities.push_back(CityMapping::fromSave(city, &table));
        }
        SaveTexts::SaveRecords records = SaveTexts::readSaveDates(save->Dates);
        benchmark::DoNotOptimize(records);
        benchmark::DoNotOptimize(deck.data());
        benchmark::DoNotOptimize(cities.data());
    }
}
BENCHMARK(BM_CampaignLoad)->Args({207, 30, 40})->Args({480, 45, 80})->Unit(benchmark::kMillisecond);

FileDateNew fullProfile() {
    FileDateNew p;
    p.FileName = "冒险者小明";
    p.FileNumber = 1;
    for (int i = 1; i <= 350; ++i) {
        p.UnBlockCards.push_back(i);
        if (i % 2 == 0) {
            p.GetCards.push_back(i);
        }
    }
    for (int i = 0; i < FileDateNew::MaxLogs; ++i) {
        FileLogNew log;
        log.NowTime = {2025, i % 12 + 1, i % 28 + 1, i % 24, i % 60};
        log.AllTime = {40 + i % 80, i % 60};
        log.AllFightTimes = 20 + i % 30;
        log.Succee = i % 3 == 0;
        log.NowHero.HeroJob = "大法师";
        log.NowHero.LastJob = " 学徒 法师";
        log.NowHero.Passives = {1, 2, 3};
        log.EquipItems = {12, 0, 33, 0, 41, 201, 0, 0, 205};
        for (int copy = 1; copy <= 40; ++copy) {
            log.DeckForSave.push_back({copy * 13 % 350, copy % 4, copy, 40, 40, 6, 2, 3, copy % 4, 0, {}});
        }
        for (int e = 0; e < 40; ++e) {
            log.EventLog.push_back({e / 12 + 1, e % 12 + 1, e % 30 + 1, e % 35 - 4, 3});
        }
        p.fileLogs.push_back(std::move(log));
    }
    p.Dates = {SaveTexts::maxRankRecord(4, 6), SaveTexts::shopOptionRecord({}), SaveTexts::jobLockRecord({}),
               SaveTexts::shopPointRecord(1200), "SkillCount-33"};
    return p;
}

void BM_ProfileReadChangeRewrite(benchmark::State& state) {
    useScratchDataFolder();
    const std::string path = hx::Paths::dataPath(FileDateNew::path(1));
    hx::Files::writeSync(path, hx::toJson(fullProfile()));
    int points = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> json = hx::Files::read(path);
        std::optional<FileDateNew> profile = hx::parseRecord<FileDateNew>(*json);
        profile->TipsList.push_back(++points);
        SaveTexts::replaceRecords(profile->Dates, SaveTexts::PataShopPoint, SaveTexts::ProfileSeparator,
                                  SaveTexts::shopPointRecord(points));
        std::string out = hx::toJson(*profile);
        bytes = out.size();
        hx::Files::write(path, std::move(out));
        state.PauseTiming();
        hx::Files::flush();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProfileReadChangeRewrite)->Unit(benchmark::kMillisecond);

// The load of a chosen slot's profile as the game does it (once per slot change): read, keys audited,
// ranges checked against the card, item and hero tables. Compared with the plain parse inside
// BM_ProfileReadChangeRewrite, this is the cost of the load checks.
void BM_ProfileLoadChecked(benchmark::State& state) {
    useScratchDataFolder();
    const std::string path = hx::Paths::dataPath(FileDateNew::path(1));
    hx::Files::writeSync(path, hx::toJson(fullProfile()));
    const CardDateBase& cards = cardTable();
    const LoadChecks::Tables tables{&cards, nullptr, nullptr};
    for (auto _ : state) {
        FileDateNew profile;
        if (hx::loadRecordFile(path, profile, LoadChecks::fileOptions()) != hx::LoadStatus::Ok) {
            state.SkipWithError("the profile did not load");
            break;
        }
        benchmark::DoNotOptimize(LoadChecks::checkProfile(profile, 1, tables));
        benchmark::DoNotOptimize(profile.fileLogs.data());
    }
}
BENCHMARK(BM_ProfileLoadChecked)->Unit(benchmark::kMillisecond);

// What the game does at the end of a move, through the game-state object: the profile is held in
// memory (read once per slot change), so a rewrite is the change, the serialiser over the cached record
// (its run logs serialised once, when they change) and the queued write. Budget 5 ms.
void BM_GlobleProfileRewrite(benchmark::State& state) {
    useScratchDataFolder();
    hx::Engine engine(std::make_unique<hx::HeadlessBackend>());
    hx::Files::writeSync(hx::Paths::dataPath(FileDateNew::path(1)), hx::toJson(fullProfile()));
    hx::Settings::setInt("FileNumber", 1);
    Globle* g = hx::Entity::create("Globle")->addComponent<Globle>();
    g->RefreshFile();
    int job = 1000;
    for (auto _ : state) {
        g->AddAllJobDate(++job); // a new entry: one rewrite of the whole profile
        state.PauseTiming();
        hx::Files::flush();
        state.ResumeTiming();
    }
    state.counters["logs"] = static_cast<double>(g->NowProfile() ? g->NowProfile()->fileLogs.size() : 0);
}
BENCHMARK(BM_GlobleProfileRewrite)->Unit(benchmark::kMillisecond);

} // namespace

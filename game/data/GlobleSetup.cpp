// Globle: setting up a new campaign, tower run or tutorial run, and the job change.

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/hero/HeroC.h"
#include "game/map/BMapC.h"

using Country = ::CardDateBase::CountryType;

namespace {

// Carries one country row from the two lookups below to the run setups, which copy it into
// EnemyCountry and CountryDic. The enemy is kept apart from the others because it gets its own
// value there: 1 in a campaign, 0 in a tower run. The home country is in neither part.
struct Relations {
    Country enemy = Country::Empty;
    std::vector<std::pair<Country, int>> others;
};

// Neighbours and enemy of a campaign by home country; LongYa's row comes from one draw of 0..3.
bool CampaignRelations(Country home, Relations& out) {
    switch (home) {
    case Country::GaoTa:
        out = {Country::QiQiu, {{Country::MuYuan, 4}, {Country::LongYa, 5}, {Country::ShengJiao, 5}}};
        return true;
    case Country::MuYuan:
        out = {Country::ShengJiao, {{Country::GaoTa, 4}, {Country::QiQiu, 4}, {Country::LongYa, 4}}};
        return true;
    case Country::QiQiu:
        out = {Country::GaoTa, {{Country::MuYuan, 4}, {Country::LongYa, 5}, {Country::ShengJiao, 5}}};
        return true;
    case Country::ShengJiao:
        out = {Country::MuYuan, {{Country::GaoTa, 5}, {Country::QiQiu, 5}, {Country::LongYa, 5}}};
        return true;
    case Country::LongYa:
        // LongYa has no fixed enemy: each draw makes a different country the enemy and gives the
        // other three 4, 5 or 6. A draw of 3 lands in the default branch, so out is filled on
        // every draw.
        switch (hx::Random::range(0, 4)) {
        case 0:
            out = {Country::QiQiu, {{Country::GaoTa, 6}, {Country::MuYuan, 4}, {Country::ShengJiao, 5}}};
            break;
        case 1:
            out = {Country::ShengJiao, {{Country::QiQiu, 5}, {Country::GaoTa, 5}, {Country::MuYuan, 5}}};
            break;
        case 2:
            out = {Country::GaoTa, {{Country::QiQiu, 6}, {Country::MuYuan, 4}, {Country::ShengJiao, 5}}};
            break;
        default:
            out = {Country::MuYuan, {{Country::QiQiu, 5}, {Country::GaoTa, 5}, {Country::ShengJiao, 6}}};
            break;
        }
        return true;
    default:
        // A country without a row leaves out as it was passed in, so the callers read it only
        // after a true result.
        return false;
    }
}

// The tower's countries: all relations start at 0.
bool TowerRelations(Country home, Relations& out) {
    switch (home) {
    case Country::GaoTa:
        out = {Country::QiQiu, {{Country::MuYuan, 0}, {Country::LongYa, 0}, {Country::ShengJiao, 0}}};
        return true;
    case Country::MuYuan:
        out = {Country::ShengJiao, {{Country::GaoTa, 0}, {Country::QiQiu, 0}, {Country::LongYa, 0}}};
        return true;
    case Country::QiQiu:
        out = {Country::GaoTa, {{Country::MuYuan, 0}, {Country::LongYa, 0}, {Country::ShengJiao, 0}}};
        return true;
    case Country::ShengJiao:
        out = {Country::MuYuan, {{Country::GaoTa, 0}, {Country::QiQiu, 0}, {Country::LongYa, 0}}};
        return true;
    // LongYa's enemy is fixed here, so a tower setup makes no random draw for its relations.
    case Country::LongYa:
        out = {Country::QiQiu, {{Country::GaoTa, 0}, {Country::MuYuan, 0}, {Country::ShengJiao, 0}}};
        return true;
    default:
        return false;
    }
}

} // namespace

// Sets the hero through ChangeJob but only returns the card numbers, since the setups empty
// AllDeck after this call and then pass each number to GetCard. A repeated number asks for the
// card again. Any other job type leaves the hero alone and returns an empty list.
std::vector<int> Globle::SetStartJob(heroDateBase::JobType jobType) {
    std::vector<int> cards;
    if (jobType == heroDateBase::JobType::fighter) {
        ChangeJob(1);
        cards = {334, 334, 335, 335};
    } else if (jobType == heroDateBase::JobType::Wizard) {
        ChangeJob(22);
        cards = {336, 336, 335, 335};
    }
    return cards;
}

// Has to follow the setup's assignment of Money, because the shown value is copied from it. It
// also empties states, so a state added earlier in the same setup is lost.
void Globle::ResetRunLists() {
    // The top bar's roll starts from the new run's own money and food, not from the last run's.
    TempMoney = Money;
    TempFood = Food;
    ArtifactItem.clear();
    states.clear();
    MapGrids.clear();
    CityDates.clear();
    NowGridNumber = 0;
    IsSea = false;
    GaiTeCountry = 0;
    UsedEvents.clear();
    MovedGridNumber.clear();
    TempFightTimes = 0;
    MinionState = {};
    HeroState = {};
    // Equipment is refilled with nine zeros instead of being cleared, so the list has nine entries
    // whatever the last run left in it.
    EquipItems.assign(9, 0);
    PackItems.clear();
    ScrollNumber.clear();
}

void Globle::InsGlobleDate(heroDateBase::JobType jobType, Country countryType, int difficulty) {
    IsFirstStart = true;
    // This comes before the clock, fight count, event log, money and deck are overwritten, so
    // SaveLog still runs with the values held until now.
    if (hx::Files::exists(hx::Paths::dataPath("ZheShiCunDang.cundang"))) {
        SaveLog(2, true);
    }
    NowDifficulty = difficulty;
    NowTime = GetNowTime();
    AllFightTimes = 0;
    EventLog.clear();
    if (difficulty <= 0) {
        Money = 2000;
        Food = 100;
    } else {
        Money = 1500;
        Food = 80;
    }
    const std::vector<int> startCards = SetStartJob(jobType);
    NowHero.CountryType = countryType;

    CountryDic.clear();
    Relations rel;
    if (CampaignRelations(countryType, rel)) {
        EnemyCountry = rel.enemy;
        for (const auto& [country, value] : rel.others) {
            CountryDic.insert_or_assign(country, value);
        }
    }
    // The enemy goes in last, below the 4 to 6 of the others. For a home of GaoTa the result is
    // MuYuan 4, LongYa 5, ShengJiao 5 and QiQiu 1, with no entry for GaoTa itself.
    CountryDic.insert_or_assign(EnemyCountry, 1);

    AllDeck.clear();
    for (int card : startCards) {
        GetCard(card);
    }

    ActNumber = 1;
    // One draw is kept and compared three times, which cuts its range into equal quarters; a new
    // draw at each test would skew the chances. A value of 0.6 fails the first two tests and gives
    // map 6, and exactly 0.25 gives map 4.
    const float v = hx::Random::value();
    MapNumber = v < 0.25f ? 2 : v < 0.5f ? 4 : v < 0.75f ? 6 : 8;

    EnemyNumbersList.clear();
    NowField = GridDateBase::GridType::Sea;
    Year = 1;
    Mouth = 1;
    Day = 1;
    ResetRunLists();

    // Only the run's clock goes back to zero. The slot's clock, FileAllTime, keeps its seconds,
    // because it counts across runs.
    AllTime = {0, 0};
    BeginTiming = true;
    RestartTiming();
}

void Globle::InsPataDate(heroDateBase::JobType jobType, Country countryType) {
    PataCountDate = {};
    IsFirstStart = true;
    NowTime = GetNowTime();
    AllFightTimes = 0;
    EventLog.clear();
    switch (PataShopOption[1]) {
    case 1:
        Money = 1300;
        break;
    case 2:
        Money = 1500;
        break;
    case 3:
        Money = 1700;
        break;
    default:
        // Options of 4 and above share the top amount, while 0 and negative values fall to the
        // base of 1000.
        Money = PataShopOption[1] >= 4 ? 2000 : 1000;
        break;
    }
    // A tower run has no difficulty of its own: without this it played at the last campaign's.
    NowDifficulty = 0;

    const std::vector<int> startCards = SetStartJob(jobType);
    NowHero.CountryType = countryType;
    CountryDic.clear();
    Relations rel;
    if (TowerRelations(countryType, rel)) {
        EnemyCountry = rel.enemy;
        for (const auto& [country, value] : rel.others) {
            CountryDic.insert_or_assign(country, value);
        }
    }
    // The campaign table has no GaiTe entry, so the tower adds it here for every home country.
    CountryDic.insert_or_assign(Country::GaiTe, 0);
    CountryDic.insert_or_assign(EnemyCountry, 0);
    AllDeck.clear();
    for (int card : startCards) {
        GetCard(card);
    }

    // Act 0 marks a tower run: BeSaveGame picks the tower file by it, while the campaign and the
    // tutorial start at act 1 and go to the campaign file.
    ActNumber = 0;
    EnemyNumbersList.clear();
    NowField = GridDateBase::GridType::Sea;
    Day = 0;
    Year = 1;
    Mouth = 10;
    ResetRunLists();

    AllTime = {0, 0};
    BeginTiming = true;
    RestartTiming();
}

void Globle::InsTeachDate() {
    IsFirstStart = true;
    NowDifficulty = 0;
    NowTime = GetNowTime();
    AllFightTimes = 0;
    EventLog.clear();
    Money = 2500;
    Food = 100;

    // ChangeJob is called directly, not through SetStartJob, because the tutorial brings its own
    // cards. The relations are fixed too and differ from the campaign row: QiQiu's enemy is MuYuan
    // here, and the home country has an entry of its own.
    ChangeJob(1);
    NowHero.CountryType = Country::QiQiu;
    EnemyCountry = Country::MuYuan;
    CountryDic.clear();
    CountryDic.insert_or_assign(Country::GaoTa, 5);
    CountryDic.insert_or_assign(Country::QiQiu, 5);
    CountryDic.insert_or_assign(Country::LongYa, 5);
    CountryDic.insert_or_assign(Country::MuYuan, 1);

    AllDeck.clear();
    for (int card : {16, 280, 18, 289, 291, 196}) {
        GetCard(card);
    }
    // The tutorial's last card carries the passive of card 180 to show fusion.
    if (AllDeck.size() > 4) {
        ::CardDateBase::Card fused = AllDeck[4];
        // The card was copied out first because erase destroys the element at that place. If
        // GetCard appended the six cards in order, index 4 is card 291, and the deck ends up as
        // 16, 280, 18, 289, 196, 291.
        AllDeck.erase(AllDeck.begin() + 4);
        fused.Fix = 180;
        AllDeck.push_back(fused);
    } else {
        hx::Log::error("Globle::InsTeachDate: the tutorial deck is short (%zu cards)", AllDeck.size());
    }

    ActNumber = 1;
    EnemyNumbersList.clear();
    NowField = GridDateBase::GridType::Sea;
    Year = 1;
    Mouth = 1;
    Day = 1;
    ResetRunLists();
    BeginTiming = true;
}

// Serves both a starting job and a later advance, told apart by the row's IsFirst. A number
// without a row is logged by HeroRow and leaves the hero unchanged.
void Globle::ChangeJob(int JobNumber) {
    const heroDateBase::Hero* found = HeroRow(JobNumber);
    if (!found) {
        return;
    }
    const heroDateBase::Hero row = *found;
    if (row.IsFirst) {
        NowHero.HealthPlus = 0;
        NowHero.AttackPlus = 0;
        NowHero.MagicPlus = 0;
        NowHero.DamageHealth = 0;
        NowHero.DamageAttack = 0;
        NowHero.DamageMagic = 0;
        NowHero.Actives = {0, 0, 0, 0};
        NowHero.Passives.clear();
        NowHero.LastJob = "";
    } else {
        // Must run before HeroJob is overwritten below. The history grows by a space and the old
        // name each time: from an empty LastJob, leaving A and then B gives " A B".
        NowHero.LastJob = NowHero.LastJob + " " + NowHero.HeroJob;
    }
    NowHero.Shield = 0;
    NowHero.JobNumber = JobNumber;
    NowHero.HeroJob = row.HeroJob;
    NowHero.JobTalk = row.JobTalk;
    NowHero.JobType = row.JobType;
    NowHero.Level = row.Level;
    // The maxima are replaced by the new row's, not added to. On an advance the Plus and Damage
    // fields keep their values beside them.
    NowHero.MaXHealth = row.Health;
    NowHero.MaXAttack = row.Attack;
    NowHero.MaXMagic = row.Magic;
    NowHero.IsIns = row.IsFirst;
    if (row.ActiveSkillNumber != 0) {
        // Only the first matching slot changes. With a ReplaceSkillNumber of 0 the skill takes the
        // first slot holding 0, and without the break it would fill all such slots. If no slot
        // matches, the skill is not added.
        for (int& active : NowHero.Actives) {
            if (active == row.ReplaceSkillNumber) {
                active = row.ActiveSkillNumber;
                break;
            }
        }
    }
    // Passives pile up over advances, since only a starting job clears the list, and repeats are
    // not filtered out.
    for (int passive : row.PassiveSkillNumber) {
        NowHero.Passives.push_back(passive);
    }
    // The map is refreshed only after NowHero is complete, so what it redraws can use the new
    // job's values.
    if (ActiveScene() == SceneNames::BigMap) {
        if (BMapC* map = BMapC::Ins()) {
            if (map->HeroC) {
                map->HeroC->HeroRefresh();
            }
            if (!row.IsFirst) {
                map->CityDateRefresh();
            }
        }
    }
    if (JobNumber == 39) {
        AddStates(11, 15, true, {});
    }
    AddAllJobDate(JobNumber);
}

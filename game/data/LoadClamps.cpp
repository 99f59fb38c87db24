// LoadChecks: the range checks of a loaded run save, profile and slot index. Each rule below is a range
// the game's rules keep a field in while it plays; a loaded value outside it is put back and logged.

#include "engine/platform/Log.h"
#include "game/data/CardDateBase.h"
#include "game/data/FileDateNew.h"
#include "game/data/FileSave.h"
#include "game/data/ItemDateBase.h"
#include "game/data/LoadChecks.h"
#include "game/data/SaveNew.h"
#include "game/data/heroDateBase.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

using Card = Globle::CardForSaveNew;

constexpr int kMoneyTop = 99999;
constexpr int kFoodTop = 999;
constexpr int kHighestDifficulty = 5; // entries 0..5 of the new-game choice
constexpr int kHighestUnlock = 6;     // UnBlockDifficulty counts the entries offered
constexpr int kHighestRare = 3;
constexpr int kCountries = 11; // CountryType 1..11; 0 is none
constexpr int kStepsPerRank = 10;
constexpr std::size_t kBag = 18;
constexpr std::size_t kEquipSlots = 9;
constexpr std::size_t kSlots = 3;

// Puts values back into their ranges, logging the first few changes of one file.
class Mender {
public:
    explicit Mender(std::string file) : file_(std::move(file)) {}
    ~Mender() {
        if (changes_ > kShown) {
            hx::Log::warning("%s: %d more values put back into range", file_.c_str(), changes_ - kShown);
        }
    }

    void clamp(int& v, int lo, int hi, const std::string& what) {
        if (v >= lo && v <= hi) {
            return;
        }
        const int before = v;
        v = std::clamp(v, lo, hi);
        const std::string range = hi == INT_MAX ? "below " + std::to_string(lo)
                                                : "outside " + std::to_string(lo) + ".." + std::to_string(hi);
        report(what + " " + std::to_string(before) + " " + range + ", now " + std::to_string(v));
    }
    void atLeast(int& v, int lo, const std::string& what) { clamp(v, lo, INT_MAX, what); }

    // A number the rules treat as absent when it is not a known one: set to `none`.
    void noneUnless(int& v, bool known, int none, const std::string& what) {
        if (known || v == none) {
            return;
        }
        report(what + " " + std::to_string(v) + " is not known, taken as " + std::to_string(none));
        v = none;
    }

    // Entries that are not known are taken out of the list.
    template <class T, class Known>
    void keepKnown(std::vector<T>& list, Known known, const std::string& what) {
        const std::size_t before = list.size();
        list.erase(std::remove_if(list.begin(), list.end(), [&](const T& v) { return !known(v); }),
                   list.end());
        if (list.size() != before) {
            report(what + ": " + std::to_string(before - list.size()) + " unknown entries left out");
        }
    }

    template <class T> void atMost(std::vector<T>& list, std::size_t most, const std::string& what) {
        if (list.size() > most) {
            report(what + ": " + std::to_string(list.size()) + " entries, only the first " +
                   std::to_string(most) + " kept");
            list.resize(most);
        }
    }
    template <class T>
    void exactly(std::vector<T>& list, std::size_t n, const T& filler, const std::string& what) {
        if (list.size() != n) {
            report(what + ": " + std::to_string(list.size()) + " entries, made " + std::to_string(n));
            list.resize(n, filler);
        }
    }

    int changes() const { return changes_; }

private:
    static constexpr int kShown = 12;

    void report(const std::string& text) {
        if (++changes_ <= kShown) {
            hx::Log::warning("%s: %s", file_.c_str(), text.c_str());
        }
    }

    std::string file_;
    int changes_ = 0;
};

template <class Row> bool knownRow(const std::vector<Row>* table, int number) {
    // Row 0 is the empty card, item or hero: not a real one.
    return !table || (number >= 1 && static_cast<std::size_t>(number) < table->size());
}

struct Known {
    const LoadChecks::Tables& t;
    bool card(int n) const { return knownRow(t.cards ? &t.cards->CardDate : nullptr, n); }
    bool item(int n) const { return knownRow(t.items ? &t.items->ItemDate : nullptr, n); }
    bool hero(int n) const { return knownRow(t.heroes ? &t.heroes->HeroDate : nullptr, n); }
};

// [minutes or hours, then 0..59].
void clockPair(Mender& m, std::array<int, 2>& t, const std::string& what) {
    m.atLeast(t[0], 0, what + "[0]");
    m.clamp(t[1], 0, 59, what + "[1]");
}

// Year, month, day, hour, minute of the local clock.
void startStamp(Mender& m, std::array<int, 5>& t, const std::string& what) {
    m.clamp(t[1], 1, 12, what + " month");
    m.clamp(t[2], 1, 31, what + " day");
    m.clamp(t[3], 0, 23, what + " hour");
    m.clamp(t[4], 0, 59, what + " minute");
}

// The fields of a copy the rules keep in range; its Number is the caller's.
void cardValues(Mender& m, const Known& known, Card& card, const std::string& what) {
    m.noneUnless(card.Fix, known.card(card.Fix), 0, what + " Fix");
    m.clamp(card.Rare, 0, kHighestRare, what + " Rare");
    m.atLeast(card.Level, 0, what + " Level");
}

// Deck cards of an unknown kind are not there; the rest are put in range.
void deck(Mender& m, const Known& known, std::vector<Card>& cards, const std::string& what) {
    m.keepKnown(
        cards, [&](const Card& c) { return known.card(c.Number); }, what + " cards");
    for (Card& card : cards) {
        cardValues(m, known, card, what + " card " + std::to_string(card.Number));
    }
}

void calendar(Mender& m, SaveNew& s, bool tower) {
    m.atLeast(s.Year, 1, "Year");
    if (tower) {
        // Year is the rank, Mouth the steps of a rank, Day the step (0 at the rank's city, -1 between
        // the boss and the next rank).
        m.clamp(s.Mouth, kStepsPerRank, kStepsPerRank, "Mouth");
        m.clamp(s.Day, -1, s.Mouth, "Day");
    } else {
        m.clamp(s.Mouth, 1, 12, "Mouth");
        m.clamp(s.Day, 1, 30, "Day");
    }
}

void act(Mender& m, SaveNew& s, bool tower) {
    if (tower) {
        m.noneUnless(s.ActNumber, s.ActNumber == 0, 0, "ActNumber");
        return;
    }
    // A campaign save whose act is not 1..3 resumes at the first act: 0 would make it a tower run and
    // send its next save to the tower's file.
    m.noneUnless(s.ActNumber, s.ActNumber >= 1 && s.ActNumber <= 3, 1, "ActNumber");
}

void relations(Mender& m, SaveNew& s, bool tower) {
    // A campaign keeps relations between 1 (the enemy) and 9; a tower run starts them at 0 and its
    // events keep them within 0..5.
    const int lo = tower ? 0 : 1;
    const int hi = tower ? 5 : 9;
    for (auto& [country, relation] : s.CountryDic) {
        m.clamp(relation, lo, hi, "CountryDic " + std::to_string(static_cast<int>(country)));
    }
    m.clamp(s.GaiTeCountry, 0, 3, "GaiTeCountry");
}

void items(Mender& m, const Known& known, SaveNew& s) {
    m.exactly(s.EquipItems, kEquipSlots, 0, "EquipItems");
    for (std::size_t i = 0; i < s.EquipItems.size(); ++i) {
        m.noneUnless(s.EquipItems[i], known.item(s.EquipItems[i]), 0,
                     "EquipItems[" + std::to_string(i) + "]");
    }
    m.keepKnown(
        s.PackItems, [&](int n) { return known.item(n); }, "PackItems");
    m.atMost(s.PackItems, kBag, "PackItems");
    m.keepKnown(
        s.ArtifactItem, [&](int n) { return known.item(n); }, "ArtifactItem");
    for (std::array<int, 4>& scroll : s.ScrollNumber) {
        const std::string what = "ScrollNumber of job " + std::to_string(scroll[1]);
        m.atLeast(scroll[2], 0, what + " need");
        m.clamp(scroll[3], 0, scroll[2], what + " progress");
    }
}

void cities(Mender& m, const Known& known, SaveNew& s) {
    for (CityDateForSaveNew& city : s.CityDates) {
        const std::string what = "city " + std::to_string(city.CityNumber) + " army base";
        for (Card& card : city.AmyBase) {
            // An empty place is the empty card; an unknown kind counts as one.
            if (card.Number != 0 && !known.card(card.Number)) {
                m.noneUnless(card.Number, false, 0, what + " card");
                card = Card{};
            } else if (card.Number != 0) {
                cardValues(m, known, card, what + " card " + std::to_string(card.Number));
            }
        }
    }
}

void copyNumbers(Mender& m, SaveNew& s) {
    // New copies get LastOnlyNumber + 1: below a number in use they would share it.
    int highest = 0;
    for (const Card& card : s.DeckForSave) {
        highest = std::max(highest, card.OnlyNumber);
    }
    for (const CityDateForSaveNew& city : s.CityDates) {
        for (const Card& card : city.AmyBase) {
            highest = std::max(highest, card.OnlyNumber);
        }
    }
    m.atLeast(s.LastOnlyNumber, highest, "LastOnlyNumber");
}

} // namespace

int LoadChecks::checkSave(SaveNew& s, bool tower, const Tables& tables) {
    Mender m(tower ? "tower save" : "campaign save");
    const Known known{tables};
    m.clamp(s.Difficulty, 0, kHighestDifficulty, "Difficulty");
    m.clamp(s.Money, 0, kMoneyTop, "Money");
    m.clamp(s.Food, 0, kFoodTop, "Food");
    act(m, s, tower);
    calendar(m, s, tower);
    if (!tower) {
        m.clamp(s.MapNumber, 1, 9, "MapNumber");
    }
    if (!s.MapGrids.empty()) {
        m.clamp(s.NowGridNumber, 0, static_cast<int>(s.MapGrids.size()) - 1, "NowGridNumber");
    }
    relations(m, s, tower);
    for (StatesDate::State& state : s.states) {
        m.atLeast(state.Rank, 0, "status " + std::to_string(state.type) + " Rank");
    }
    m.atLeast(s.FightTimes, 0, "FightTimes");
    m.atLeast(s.AllFightTimes, 0, "AllFightTimes");
    deck(m, known, s.DeckForSave, "DeckForSave");
    cities(m, known, s);
    copyNumbers(m, s);
    items(m, known, s);
    m.noneUnless(s.FileNumber, s.FileNumber >= 0 && s.FileNumber <= static_cast<int>(kSlots), 0,
                 "FileNumber");
    startStamp(m, s.NowTime, "NowTime");
    clockPair(m, s.AllTime, "AllTime");
    return m.changes();
}

int LoadChecks::checkProfile(FileDateNew& p, int slot, const Tables& tables) {
    Mender m("profile " + std::to_string(slot));
    const Known known{tables};
    // The profile's own slot is the one it was read from.
    m.noneUnless(p.FileNumber, p.FileNumber == slot, slot, "FileNumber");
    m.clamp(p.TeachList[0], 0, 1, "TeachList[0]");
    m.clamp(p.TeachList[1], 0, 1, "TeachList[1]");
    auto country = [](int c) { return c >= 1 && c <= kCountries; };
    m.keepKnown(p.UnBlockFightCountryChoice, country, "UnBlockFightCountryChoice");
    m.keepKnown(p.UnBlockWizardCountryChoice, country, "UnBlockWizardCountryChoice");
    m.keepKnown(p.UnBlockPastorCountryChoice, country, "UnBlockPastorCountryChoice");
    m.keepKnown(p.UnBlockArchersCountryChoice, country, "UnBlockArchersCountryChoice");
    m.keepKnown(p.UnBlockThiefCountryChoice, country, "UnBlockThiefCountryChoice");
    m.keepKnown(
        p.GetCards, [&](int n) { return known.card(n); }, "GetCards");
    m.keepKnown(
        p.UnBlockCards, [&](int n) { return known.card(n); }, "UnBlockCards");
    m.keepKnown(
        p.UnBlockItem, [&](int n) { return known.item(n); }, "UnBlockItem");
    m.keepKnown(
        p.UnBlockJob, [&](int n) { return known.hero(n); }, "UnBlockJob");
    m.clamp(p.UnBlockDifficulty, 0, kHighestUnlock, "UnBlockDifficulty");
    m.atLeast(p.AllTime[0], 0, "AllTime[0]");
    m.atLeast(p.AllTime[1], 0, "AllTime[1]");
    m.atMost(p.fileLogs, static_cast<std::size_t>(FileDateNew::MaxLogs), "fileLogs");
    for (std::size_t i = 0; i < p.fileLogs.size(); ++i) {
        FileLogNew& log = p.fileLogs[i];
        const std::string what = "run log " + std::to_string(i + 1);
        startStamp(m, log.NowTime, what + " NowTime");
        clockPair(m, log.AllTime, what + " AllTime");
        m.atLeast(log.AllFightTimes, 0, what + " AllFightTimes");
        for (int& item : log.EquipItems) {
            m.noneUnless(item, known.item(item), 0, what + " EquipItems");
        }
        deck(m, known, log.DeckForSave, what + " DeckForSave");
    }
    for (std::array<int, 6>* counts : {&p.AllClearCount, &p.MostClearCount}) {
        for (int& v : *counts) {
            m.atLeast(v, 0, counts == &p.AllClearCount ? "AllClearCount" : "MostClearCount");
        }
    }
    clockPair(m, p.ShortAllTime, "ShortAllTime");
    m.atLeast(p.ShortFightRound, 0, "ShortFightRound");
    for (int& v : p.MostCountryEnemy) {
        m.atLeast(v, 0, "MostCountryEnemy");
    }
    for (int& v : p.MostNationEnemy) {
        m.atLeast(v, 0, "MostNationEnemy");
    }
    m.atLeast(p.MostHeroDamage, 0, "MostHeroDamage");
    m.atLeast(p.MostHeroAttack, 0, "MostHeroAttack");
    return m.changes();
}

int LoadChecks::checkIndex(FileSave& index) {
    Mender m("slot index");
    m.exactly(index.FileName, kSlots, std::string(), "FileName");
    m.exactly(index.FileNumber, kSlots, 0, "FileNumber");
    m.exactly(index.AllTime, kSlots, std::array<int, 2>{0, 0}, "AllTime");
    for (std::size_t i = 0; i < kSlots; ++i) {
        const std::string slot = "[" + std::to_string(i) + "]";
        int& number = index.FileNumber[i];
        m.noneUnless(number, number >= 0 && number <= static_cast<int>(kSlots), 0, "FileNumber" + slot);
        clockPair(m, index.AllTime[i], "AllTime" + slot);
    }
    return m.changes();
}

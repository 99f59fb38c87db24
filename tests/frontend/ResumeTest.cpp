// A campaign quit from the map and continued from the start menu comes back as it was saved: the same map
// cell for cell, the hero on his cell, money, food, the date, the deck and the act, in the top bar too, and
// the window that was open at the quit closed. Quit both ways a player can: the settings' "back to the
// menu" (the game state of the quit run stays in memory) and closing the game (a fresh start).

#include "Disk.h"
#include "StartMenuFixture.h"
#include "engine/platform/RecordFile.h"
#include "game/map/BMEventC.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridC.h"
#include "game/map/TopC.h"
#include "tests/support/CaseName.h"

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace frontendtest {
namespace {

// What the player sees of the run on the map, apart from the map itself.
struct Seen {
    int cell = -1;
    int money = 0, food = 0, year = 0, month = 0, day = 0, act = 0;
    std::vector<int> deck; // card numbers in deck order
    std::string moneyText, foodText, dayText, deckText;
    friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "cell " << s.cell << ", money " << s.money << " (" << s.moneyText << "), food " << s.food << " ("
        << s.foodText << "), date " << s.year << "-" << s.month << "-" << s.day << " (" << s.dayText
        << "), act " << s.act << ", " << s.deck.size() << " cards (" << s.deckText << ")";
}

class Campaign : public StartMenuFixture {
protected:
    BMapC& Map() { return *BMapC::Ins(); }

    Seen SeenNow() {
        Seen s;
        const Globle& g = G();
        s.cell = Map().NowGrid->Number;
        s.money = g.Money;
        s.food = g.Food;
        s.year = g.Year;
        s.month = g.Mouth;
        s.day = g.Day;
        s.act = g.ActNumber;
        for (const auto& card : g.AllDeck) {
            s.deck.push_back(card.Number);
        }
        if (TopC* top = t.findComponent<TopC>()) {
            s.moneyText = top->Money->text;
            s.foodText = top->Food->text;
            s.dayText = top->Day->text;
            s.deckText = top->Amy->text;
        }
        return s;
    }

    // The run as the map would save it now, without the play time (it runs on).
    SaveNew RunNow() {
        SaveNew s = G().CreatSaveDate();
        s.NowTime = {};
        s.AllTime = {};
        return s;
    }
};

class Resume : public Campaign, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(Resume, TheContinuedCampaignIsTheQuitOneAsSaved) {
    t.backend().setDrawing(false);
    NewCampaignOnTheMap("归来");
    ASSERT_FALSE(HasFatalFailure());

    // A run under way: days gone, money and food spent, the deck's last card lost, then a save point.
    Globle& g = G();
    g.DayOver(9);
    g.ChangeMoney(-7, false);
    g.ChangeFood(-4, false);
    ASSERT_GT(g.AllDeck.size(), 1u);
    g.AllDeck.pop_back();
    g.BeSaveGame();
    t.step(30); // the top bar rolls its numbers to the run's
    const Seen saved = SeenNow();
    const SaveNew savedRun = RunNow();
    const std::vector<GridDateBase::Grid> cells = Map().MapGrids;

    // After the save the player opens the deck view over the map, and something unsaved changes.
    Map().Events()->ToSmall();
    Map().Events()->DeckShow();
    t.step();
    ASSERT_TRUE(Map().Events()->AnyWindowShown());
    g.Money += 50;

    QuitToTheMenu(GetParam().quit);
    ASSERT_FALSE(HasFatalFailure());
    ContinueTheRun();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(SeenNow(), saved);
    EXPECT_EQ(Map().MapGrids, cells);
    EXPECT_TRUE(RunNow() == savedRun) << "the continued run differs from the saved one";
    EXPECT_FALSE(Shown(Map().Events()->UiWindows[BMEventC::kDeckShow].get()))
        << "the deck view is still open";
    EXPECT_FALSE(Shown(SettingC::InScene()->entity()));
}

INSTANTIATE_TEST_SUITE_P(Quit, Resume, ::testing::ValuesIn(kQuits), hxtest::CaseName{});

// A kill can come at any moment after a save point, before or while the save is written behind the frame:
// what a program reading the disk sees at any moment is what the next start would find. While the map
// saves the run again and again, another thread reads the file from the disk as fast as it can: every
// read is a whole save, one of those made, never a mix or a cut one.
TEST_F(Campaign, WhileTheMapSavesTheFileOnDiskIsAlwaysOneWholeSave) {
    t.backend().setDrawing(false);
    NewCampaignOnTheMap("归来");
    ASSERT_FALSE(HasFatalFailure());
    hx::Files::flush();
    const std::string path = Data(SaveNew::CampaignFile);

    std::atomic<bool> stop{false};
    std::vector<std::string> seen; // the distinct contents read, in order
    std::thread watcher([&] {
        while (!stop.load()) {
            std::string bytes = hxtest::diskContent(path);
            if (!bytes.empty() && (seen.empty() || seen.back() != bytes)) {
                seen.push_back(std::move(bytes));
            }
        }
    });
    std::map<int, SaveNew> made; // by its money, one amount per save point
    const SaveNew first = RunNow();
    made[first.Money] = first;
    for (int i = 1; i <= 40; ++i) {
        G().Money = first.Money + i;
        G().Food = 50 + i % 7;
        G().DayOver(1);
        G().BeSaveGame();
        made[G().Money] = RunNow();
        t.step();
    }
    hx::Files::flush();
    stop = true;
    watcher.join();

    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        std::optional<SaveNew> read = hx::parseRecord<SaveNew>(seen[i]);
        ASSERT_TRUE(read) << "read " << i << " is not a whole save (" << seen[i].size() << " bytes)";
        read->NowTime = {};
        read->AllTime = {};
        const auto it = made.find(read->Money);
        ASSERT_NE(it, made.end()) << "read " << i << " holds money " << read->Money << ", of no save made";
        EXPECT_TRUE(*read == it->second) << "read " << i << " mixes saves";
    }
    std::optional<SaveNew> last = hx::parseRecord<SaveNew>(hxtest::diskContent(path));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Money, first.Money + 40) << "the last save is on the disk once written";
}

} // namespace
} // namespace frontendtest

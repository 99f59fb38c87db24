// Deck cards to their saved form and back, against the card table of the real content pack.

#include "TestEngine.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordJson.h"
#include "game/data/CardMapping.h"
#include "game/data/CityMapping.h"
#include "game/data/SaveNew.h"
#include "game/data/TableLoader.h"

#include <gtest/gtest.h>

namespace {

class SaveCardMapping : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Entity* globle = hx::Entity::create("Globle");
        loaded_ = TableLoader::load(*globle);
        ASSERT_TRUE(loaded_.cards) << "the packed card table did not load";
        // The tests index rows 17 and 190 directly, so the size is checked here first; a failed
        // assertion in SetUp keeps the test body from running.
        ASSERT_GT(table().CardDate.size(), 200u);
    }
    const CardDateBase& table() const { return *loaded_.cards; }

    // A deck copy of table card `number` as a run changes it: levelled, hurt, buffed, carrying a passive.
    CardDateBase::Card runCopy(int number, int copy) const {
        // Works on a copy, so the table row stays as loaded and rebuild() can be judged against
        // it.
        CardDateBase::Card card = table().CardDate[static_cast<std::size_t>(number)];
        card.Level = 2;
        card.OnlyNumber = copy;
        card.Health += 15;
        card.NowHealth = 3;
        card.Attack += 4;
        card.Shield = -1;
        card.Magic += 2;
        card.Rare = 3;
        card.Fix = 180;
        // The empty second string must survive as an entry of its own and not be dropped.
        card.Dates = {"祝福-2", ""};
        return card;
    }

    // Declared ahead of loaded_, so it is built first and destroyed after it.
    hxtest::TestEngine engine_;
    LoadedTables loaded_;
};

TEST_F(SaveCardMapping, EveryTableCardSurvivesReduceAndRebuild) {
    for (std::size_t n = 1; n < table().CardDate.size(); ++n) {
        // The offset of 1000 keeps OnlyNumber apart from the table number, so swapped fields would
        // show: card 5 carries 1005. Row 0 is not covered by this loop; the army base in the last
        // test carries it.
        const CardDateBase::Card card = runCopy(static_cast<int>(n), static_cast<int>(n) + 1000);
        const Globle::CardForSaveNew saved = CardMapping::reduce(card);
        EXPECT_EQ(saved.Fix, 180);
        EXPECT_EQ(saved.Dates, card.Dates);
        EXPECT_EQ(CardMapping::rebuild(saved, &table()), card) << "card " << n;
    }
}

TEST_F(SaveCardMapping, RebuildTakesWhatTheSaveDoesNotHoldFromTheTable) {
    // The table changed since the save was written (a content update): the name, pictures, skill and
    // colours follow the table, the run's own numbers follow the save.
    CardDateBase& cards = *loaded_.cards;
    // A reference, so the edits reach the table that rebuild() reads; with a copy the checks below
    // would fail.
    CardDateBase::Card& row = cards.CardDate[17];
    row.Name = "霜狼骑手";
    row.SkillName = "冰霜冲锋";
    row.IsPassive = true;
    row.colour01 = TableEnums::ColourType::Water;
    row.countryType = TableEnums::CountryType::YiNa;
    row.Tu = AssetRef{"AB/cardtu.tu", "Card017"};
    Globle::CardForSaveNew saved{17, 1, 9, 60, 22, 11, 4, 5, 2, 33, {"a"}};

    CardDateBase::Card card = CardMapping::rebuild(saved, &cards);
    EXPECT_EQ(card.Name, "霜狼骑手");
    EXPECT_EQ(card.SkillName, "冰霜冲锋");
    EXPECT_TRUE(card.IsPassive);
    EXPECT_EQ(card.colour01, TableEnums::ColourType::Water);
    EXPECT_EQ(card.countryType, TableEnums::CountryType::YiNa);
    EXPECT_EQ(card.Tu, row.Tu);
    // Reducing again must give the saved numbers back, which shows that the row's own values did
    // not overwrite them.
    EXPECT_EQ(CardMapping::reduce(card), saved);
}

TEST_F(SaveCardMapping, CardOutsideTheTableKeepsItsSavedFields) {
    struct Case {
        int number;
    };
    // Just below the first row, one past the last and far beyond it, in a table whose valid
    // numbers run from 0 to size - 1.
    const Case cases[] = {{-1}, {static_cast<int>(table().CardDate.size())}, {1 << 30}};
    for (const Case& c : cases) {
        // Cleared for each case, otherwise a warning from the previous number would satisfy the
        // check.
        hx::Log::resetCounts();
        Globle::CardForSaveNew saved{c.number, 1, 4, 10, 9, 3, 0, 1, 1, 0, {}};
        CardDateBase::Card card = CardMapping::rebuild(saved, &table());
        EXPECT_EQ(CardMapping::reduce(card), saved) << c.number;
        EXPECT_TRUE(card.Name.empty());
        EXPECT_GT(hx::Log::count(hx::LogLevel::Warning), 0) << c.number;
    }
    // Number 5 lies inside the table, yet no table is passed: the saved fields have to survive
    // that as well.
    Globle::CardForSaveNew saved{5, 0, 1, 1, 1, 1, 1, 1, 0, 0, {}};
    EXPECT_EQ(CardMapping::reduce(CardMapping::rebuild(saved, nullptr)), saved);
}

TEST_F(SaveCardMapping, DeckAndArmyBaseComeBackFromAWrittenSave) {
    std::vector<CardDateBase::Card> deck;
    for (int copy = 1; copy <= 30; ++copy) {
        // Gives 30 different rows, from 12 for copy 1 to 331 for copy 30, so the comparison at the
        // end also notices a changed order.
        deck.push_back(runCopy(copy * 11 % 340 + 1, copy));
    }
    CityDate city;
    city.Name = "齐丘城";
    city.AmyBase = {table().CardDate[0], runCopy(190, 31)};
    city.MarketItemCost = {{5, 6}};

    SaveNew save;
    for (const CardDateBase::Card& card : deck) {
        save.DeckForSave.push_back(CardMapping::reduce(card));
    }
    save.CityDates.push_back(CityMapping::toSave(city));
    std::optional<SaveNew> read = hx::parseRecord<SaveNew>(hx::toJson(save));
    ASSERT_TRUE(read);

    std::vector<CardDateBase::Card> rebuilt;
    for (const Globle::CardForSaveNew& saved : read->DeckForSave) {
        rebuilt.push_back(CardMapping::rebuild(saved, &table()));
    }
    EXPECT_EQ(rebuilt, deck);
    EXPECT_EQ(CityMapping::fromSave(read->CityDates[0], &table()), city);
}

} // namespace

// The content rules: each bad fixture must give its own message with file, row and field, and the
// repository's content must pass them all.

#include "game/data/TableChecks.h"

#include "TableTestSupport.h"
#include "game/data/TableJsonReader.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads the JSON into a fresh holder under that holder's own file name and runs the Pack checks
// only if the reader returns true. Issues from both steps land in one list, so a fixture can aim
// at either step. NotAnObject, for instance, is about the shape of the text, while DanglingAsset
// needs a well-formed table first.
template <class Holder> std::vector<TableIssue> packIssues(const std::string& json) {
    Holder holder;
    std::vector<TableIssue> issues;
    const std::string file(TableSourceOf<Holder>::value.file);
    if (TableJsonReader::read(json, holder, file, issues)) {
        // One picture is known to exist, everything else dangles.
        TableChecks::check(
            holder, TableChecks::Mode::Pack,
            [](const AssetRef& ref) { return ref.text() == "AB/cardtu.tu:Card001"; }, issues);
    }
    // On a failed read the list holds just what the reader reported.
    return issues;
}

// One bad fixture and the message it must cause. The name ends up in the test name, so it has to
// be unique and made of letters and digits.
struct BadRow {
    const char* name;
    // Each row needs packIssues for a different holder type. Wrapping the call in a function hides
    // that type, so one array can hold all the rows, and the fixture is parsed when the test runs,
    // not when the array is built.
    std::function<std::vector<TableIssue>()> run;
    const char* expected; // one issue's whole text must contain this
};

// Row numbers in the messages count from 0, so the second object of a list is row 1. These tables
// are tiny and may break size rules as well, which is why an entry claims one message among
// possibly several. Messages about a whole table or a field outside the rows have no row part.
const BadRow kBadRows[] = {
    {"NumberDiffersFromIndex",
     [] { return packIssues<CardDateBase>(R"({"CardDate":[{"Number":0},{"Number":2}]})"); },
     "CardDate.json: row 1: field CardDate.Number: number 2 differs from its index 1"},
    {"RowZeroNotEmpty", [] { return packIssues<CardDateBase>(R"({"CardDate":[{"Number":0,"Name":"x"}]})"); },
     "CardDate.json: row 0: field CardDate: row 0 must be the empty entry"},
    {"TooFewCards", [] { return packIssues<CardDateBase>(R"({"CardDate":[{"Number":0}]})"); },
     "CardDate.json: field CardDate: needs rows 0..350, has 1 rows"},
    {"UnknownKeyInRow", [] { return packIssues<CardDateBase>(R"({"CardDate":[{"Number":0,"Colour":1}]})"); },
     "CardDate.json: row 0: field CardDate: unknown field \"Colour\""},
    {"UnknownTopLevelKey", [] { return packIssues<ItemDateBase>(R"({"Items":[]})"); },
     "ItemDate.json: field Items: unknown field"},
    {"EnumNameUnknown",
     [] {
         // An enumeration can be written as a name or as a number. This entry covers an unknown
         // name, the next one a number past the end, and each has its own wording.
         return packIssues<CardDateBase>(
             R"({"CardDate":[{"Number":0},{"Number":1,"countryType":"Atlantis"}]})");
     },
     "CardDate.json: row 1: field CardDate.countryType: unknown value name \"Atlantis\""},
    {"EnumNumberOutOfRange",
     [] { return packIssues<CardDateBase>(R"({"CardDate":[{"Number":0},{"Number":1,"nationType":16}]})"); },
     "CardDate.json: row 1: field CardDate.nationType: 16 is not a value of this enumeration"},
    {"EnumOutOfRangeInList",
     [] { return packIssues<EnemyDateBase>(R"({"EnemyDate":[{},{"LoopAtion":["Attack","Dance"]}]})"); },
     "EnemyDate.json: row 1: field EnemyDate.LoopAtion[1]: unknown value name \"Dance\""},
    {"DanglingAsset",
     [] {
         // The reference has a valid archive:object form, so it parses. It fails later, when
         // packIssues' asset check accepts only Card001.
         return packIssues<CardDateBase>(
             R"({"CardDate":[{"Number":0},{"Number":1,"Tu":"AB/cardtu.tu:Card404"}]})");
     },
     "CardDate.json: row 1: field CardDate.Tu: dangling asset reference \"AB/cardtu.tu:Card404\""},
    {"DanglingAssetOutsideRows",
     [] { return packIssues<CardDateBase>(R"({"RareS":["AB/cardtu.tu:Card001","AB/x.tu:y"]})"); },
     "CardDate.json: field RareS[1]: dangling asset reference \"AB/x.tu:y\""},
    {"MalformedAsset",
     [] { return packIssues<CardDateBase>(R"({"CardDate":[{"Number":0},{"Number":1,"Tus":"Card001"}]})"); },
     "CardDate.json: row 1: field CardDate.Tus: not an asset reference"},
    {"OrderNamesPlaceholder",
     [] {
         // Two numbers are at play: row 0 is the position inside CardOrder, while number 1 is the
         // card that position names, whose Name is the placeholder text.
         return packIssues<CardDateBase>(
             R"({"CardDate":[{"Number":0},{"Number":1,"Name":"未定"}],"CardOrder":[1]})");
     },
     "CardDate.json: row 0: field CardOrder: number 1 is a placeholder row"},
    {"OrderNamesMissingRow",
     [] { return packIssues<ItemDateBase>(R"({"ItemDate":[{"Number":0}],"ItemOrderRing":[0,7]})"); },
     "ItemDate.json: row 1: field ItemOrderRing: number 7 has no row"},
    {"DuplicateCountryName",
     [] {
         // The first entry counts as the holder of the key, so the issue points at the second one,
         // row 1.
         return packIssues<CardDateBase>(
             R"({"CountryNameDicList":[{"countryType":"GaoTa","name":"a"},{"countryType":"GaoTa","name":"b"}]})");
     },
     "CardDate.json: row 1: field CountryNameDicList: duplicate key"},
    {"MissingNationName", [] { return packIssues<CardDateBase>(R"({"NationNameDicList":[]})"); },
     "CardDate.json: field NationNameDicList: no name for Monster"},
    {"RarityOutOfRange",
     [] { return packIssues<CardDateBase>(R"({"CardRareDicList":[{"CardRare":4,"name":"x"}]})"); },
     "CardDate.json: row 0: field CardRareDicList.CardRare: rarity 4 outside 0..3"},
    {"DerivedDictionaryAuthored",
     [] { return packIssues<ItemDateBase>(R"({"ItemTypeDic":{"Weapon":"x"}})"); },
     "ItemDate.json: field ItemTypeDic: built at start-up"},
    {"UpgradeRowMissingForJob",
     [] { return packIssues<CardDateBase>(R"({"Updates":[{"JobType":"fighter","update":[{},{},{}]}]})"); },
     "CardDate.json: field Updates: no row for job Wizard"},
    {"UpgradeRowTooShort",
     [] {
         // The count in the message is that of the update list, which has one entry here, not that
         // of the two numbers inside its Array.
         return packIssues<CardDateBase>(R"({"Updates":[{"JobType":"fighter","update":[{"Array":[1,2]}]}]})");
     },
     "CardDate.json: row 0: field Updates.update: needs 3 levels, has 1"},
    {"DuplicateEventNumber",
     [] { return packIssues<EventsDateBase>(R"({"EventsDates":[{"EventNumber":3},{"EventNumber":3}]})"); },
     "EventDateBase.json: row 1: field EventsDates.EventNumber: duplicate number 3 (first at row 0)"},
    {"MissingTowerEvents",
     [] { return packIssues<EventsDateBase>(R"({"PataDates":[{"Number":1},{"Number":3}]})"); },
     "EventDateBase.json: field PataDates: missing numbers 2, 4,"},
    {"ShortDifficultyList", [] { return packIssues<CardDateBase>(R"({"DifficultyName":["a","b"]})"); },
     "CardDate.json: field DifficultyName: needs at least 7 entries, has 2"},
    {"TooFewStates", [] { return packIssues<StatesDate>(R"({"Statetalks":[{}]})"); },
     "StateDateBase.json: field Statetalks: needs at least 93 entries, has 1"},
    {"WrongShape", [] { return packIssues<SkillDateBase>(R"({"ActiveSkillDate":{"Number":0}})"); },
     "SkillDate.json: field ActiveSkillDate: expected a list of rows"},
    {"NotAnObject", [] { return packIssues<GridDateBase>(R"([1,2])"); },
     "GridDateBase.json: not a JSON object"},
    {"BoardOfWrongSize", [] { return packIssues<EnvDateBase>(R"({"TeachFightChess":[[]]})"); },
     "EnvDateBase.json: field TeachFightChess"},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BadRow. Without
// it a failing parameter would be printed as raw bytes.
void PrintTo(const BadRow& row, std::ostream* out) {
    *out << row.name;
}

class BadRowTest : public ::testing::TestWithParam<BadRow> {};

// Passes when at least one issue contains the expected text; further issues do not matter.
TEST_P(BadRowTest, GivesItsMessage) {
    const std::vector<TableIssue> issues = GetParam().run();
    std::string all;
    bool found = false;
    // The loop does not stop at the first match, because the joined text is what a failure prints
    // to show which messages came instead.
    for (const TableIssue& issue : issues) {
        all += issue.text() + "\n";
        found = found || issue.text().find(GetParam().expected) != std::string::npos;
    }
    EXPECT_TRUE(found) << "expected: " << GetParam().expected << "\ngot:\n" << all;
}

// The generator replaces the default numeric suffix, giving test names such as
// Content/BadRowTest.GivesItsMessage/TooFewCards.
INSTANTIATE_TEST_SUITE_P(Content, BadRowTest, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Any issue at all fails this test, whether from reading, from the Pack checks or from the enemy
// group check, since readContent puts them into the same list.
TEST(TableContent, RepositoryTablesPassEveryCheck) {
    TableSet tables;
    std::vector<TableIssue> issues;
    tabletest::readContent(tables, issues);
    std::string all;
    for (const TableIssue& issue : issues) {
        all += issue.text() + "\n";
    }
    EXPECT_TRUE(issues.empty()) << all;
    // Rows 0..350 make 351 entries, the size that the TooFewCards message asks for.
    EXPECT_EQ(tables.cards.CardDate.size(), 351u);
    EXPECT_EQ(tables.cards.DifficultyName.size(), 7u);
    EXPECT_EQ(tables.cards.DifficultyTalk.size(), 7u);
    EXPECT_FALSE(tables.cards.LoadTalks.empty());
}

// Looks at the tables directly instead of relying on the checker's own placeholder rule. Issues
// from reading are not asserted here; the test above does that.
TEST(TableContent, PlaceholdersAreNeverInTheOfferLists) {
    TableSet tables;
    std::vector<TableIssue> issues;
    tabletest::readContent(tables, issues);
    for (int number : tables.cards.CardOrder) {
        // A number can serve as an index because a row's Number must equal its position.
        EXPECT_NE(tables.cards.CardDate[static_cast<std::size_t>(number)].Name, kPlaceholderName) << number;
    }
    // The list holds pointers, so the six order vectors are walked in place and not copied.
    for (const auto* order :
         {&tables.items.ItemOrderWeapen, &tables.items.ItemOrderOffHand, &tables.items.ItemOrderArmour,
          &tables.items.ItemOrderAmulet, &tables.items.ItemOrderRing, &tables.items.ItemOrderMarvel}) {
        for (int number : *order) {
            EXPECT_NE(tables.items.ItemDate[static_cast<std::size_t>(number)].Name, kPlaceholderName)
                << number;
        }
    }
}

TEST(TableContent, EmptyReferenceIsAllowedAndTextRoundTrips) {
    AssetRef ref;
    ASSERT_TRUE(AssetRef::parse("AB/cardtu.tu:Card016", ref));
    EXPECT_EQ(ref.archive, "AB/cardtu.tu");
    EXPECT_EQ(ref.object, "Card016");
    EXPECT_EQ(ref.text(), "AB/cardtu.tu:Card016");
    // The reference still holds Card016 from the lines above, so this also shows that parsing an
    // empty text clears both parts.
    ASSERT_TRUE(AssetRef::parse("", ref));
    EXPECT_TRUE(ref.empty());
    EXPECT_TRUE(ref.resolves());
    // In turn: no archive before the colon, no object after it, and no colon at all.
    for (const char* bad : {":x", "AB/a.tu:", "nocolon"}) {
        EXPECT_FALSE(AssetRef::parse(bad, ref)) << bad;
    }
}

// Fight groups against the card and enemy tables: cards 1 and 2 are written (2 without an enemy row),
// 3 is a placeholder.
struct GroupCase {
    const char* name;
    const char* groups;   // EventDateBase.json content
    const char* expected; // "" when the groups are sound
};
void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

// Fills the three tables that the group check compares. The reads use EXPECT because ASSERT
// returns without a value and cannot be used in a function that returns a list.
std::vector<TableIssue> groupIssues(const std::string& groupsJson) {
    CardDateBase cards;
    EnemyDateBase enemies;
    EventsDateBase groups;
    std::vector<TableIssue> issues;
    EXPECT_TRUE(TableJsonReader::read(
        R"({"CardDate":[{"Number":0},{"Number":1,"Name":"a"},{"Number":2,"Name":"b"},{"Number":3,"Name":"未定"}]})",
        cards, "CardDate.json", issues));
    // Row 1 has all three health values. Row 2 lacks LowHealth, and that alone makes it count as
    // having no enemy row.
    EXPECT_TRUE(TableJsonReader::read(
        R"({"EnemyDate":[{},{"Health":5,"MidHealth":4,"LowHealth":3},{"Health":5,"MidHealth":4},{}]})",
        enemies, "EnemyDate.json", issues));
    EXPECT_TRUE(TableJsonReader::read(groupsJson, groups, "EventDateBase.json", issues));
    // The general checks are not run, as tables this short would add issues of their own and upset
    // the exact count in the test below.
    TableChecks::checkEnemyGroups(groups, cards, enemies, issues);
    return issues;
}

// In PlaceholderCard, the second FightDate entry is row 1 and its second list is IronPlus[1],
// where card 3 is the placeholder. A 0 is an empty slot and passes, but a negative number is
// reported. KrakenEnemy is not inside a row, so its message has only the list index.
const GroupCase kGroupCases[] = {
    {"WrittenEnemiesAndEmptySlotsPass", R"({"FightDate":[{"Iron":[{"Array":[1,0,1]}]}]})", ""},
    {"PlaceholderCard", R"({"FightDate":[{},{"IronPlus":[{"Array":[1]},{"Array":[1,3]}]}]})",
     "EventDateBase.json: row 1: field FightDate.IronPlus[1]: enemy 3 has no card row"},
    {"NumberBeyondTheCardTable", R"({"CityEnemysDates":[{"ActII":[{"Array":[9]}]}]})",
     "EventDateBase.json: row 0: field CityEnemysDates.ActII[0]: enemy 9 has no card row"},
    {"NoHealthAtOneDifficulty", R"({"CityEnemysDates":[{"ActI":[{"Array":[1]},{"Array":[2]}]}]})",
     "EventDateBase.json: row 0: field CityEnemysDates.ActI[1]: enemy 2 has no enemy row"},
    {"NestGroup", R"({"ActIINestEnemy":[{"EnemyDate":[{"Array":[3]}]}]})",
     "field ActIINestEnemy.EnemyDate[0]: enemy 3 has no card row"},
    {"EventGroupList", R"({"KrakenEnemy":[{"Array":[1]},{"Array":[-4]}]})",
     "EventDateBase.json: field KrakenEnemy[1]: enemy -4 has no card row"},
};

class EnemyGroupTest : public ::testing::TestWithParam<GroupCase> {};

// Stricter than BadRowTest: a bad group must give exactly one issue. Enemy 3 has neither a written
// card nor health values, yet only the missing card may be reported.
TEST_P(EnemyGroupTest, NamesOnlyWrittenEnemies) {
    const std::vector<TableIssue> issues = groupIssues(GetParam().groups);
    std::string all;
    for (const TableIssue& issue : issues) {
        all += issue.text() + "\n";
    }
    if (std::string(GetParam().expected).empty()) {
        EXPECT_TRUE(issues.empty()) << all;
    } else {
        // ASSERT stops here on a wrong count, so the text comparison below is about a single
        // message.
        ASSERT_EQ(issues.size(), 1u) << all;
        EXPECT_NE(all.find(GetParam().expected), std::string::npos)
            << "expected: " << GetParam().expected << "\ngot:\n"
            << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, EnemyGroupTest, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The table loader in a real headless engine: archives written to a content folder of the test's own,
// then taken apart the way the game does at start-up.

#include "game/data/TableLoader.h"

#include "TableTestSupport.h"
#include "TestEngine.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordJson.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own engine and its own empty content folder, so archives from one test are
// not seen by the next.
class TableLoaderTest : public ::testing::Test {
protected:
    // Must run before TableLoader::load. It writes the archives first and then points the content
    // path at the folder, while the data folder stays the engine's.
    void useArchives(const tabletest::ArchiveFiles& archives) {
        tabletest::writeArchives(content_.path(), archives);
        hx::Paths::overrideForTests(engine_.dataDir(), content_.path().string());
    }
    // Returns the authored tables. The creation step has not run on them, so Health and Shield are
    // unscaled and can be packed as they are.
    static TableSet repositoryTables() {
        TableSet tables;
        std::vector<TableIssue> issues;
        tabletest::readContent(tables, issues);
        EXPECT_TRUE(issues.empty());
        return tables;
    }
    // Matches a part of the issue's text, so a test may leave out the archive prefix or the end of
    // a message.
    static bool anyIssue(const LoadedTables& loaded, const std::string& text) {
        for (const TableIssue& issue : loaded.issues) {
            if (issue.text().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static std::string allIssues(const LoadedTables& loaded) {
        std::string all;
        for (const TableIssue& issue : loaded.issues) {
            all += issue.text() + "\n";
        }
        return all;
    }

    // Members are destroyed in reverse order, so the folder is removed while the engine still
    // exists.
    hxtest::TestEngine engine_;
    tabletest::TempDir content_;
};

// Checks the arithmetic of the creation step on a table built in memory, with no archive or loader
// involved.
TEST(CardCreationStep, ScalesHealthAndShieldInSinglePrecision) {
    struct Case {
        int health, shield, health2, shield2;
    };
    // The expected values fit health times 1.5 and shield times 1.2, cut towards zero. Health 7
    // gives 10.5 and becomes 10, shield 3 gives 3.6 and becomes 3, and health -3 gives -4.5 and
    // becomes -4, where rounding down would give -5.
    const Case cases[] = {{7, 3, 10, 3}, {5, 5, 7, 6},     {1, 1, 1, 1},
                          {0, 0, 0, 0},  {10, 10, 15, 12}, {-3, -5, -4, -6}};
    CardDateBase table;
    for (const Case& c : cases) {
        CardDateBase::Card card;
        card.Number = static_cast<int>(table.CardDate.size());
        card.Health = c.health;
        // Starts at a value unrelated to Health, so the test can tell that NowHealth is set to the
        // new Health and not scaled from its own old value.
        card.NowHealth = 99;
        card.Shield = c.shield;
        card.Attack = 4;
        card.Magic = 2;
        table.CardDate.push_back(card);
    }
    ASSERT_TRUE(table.applyCreationStep());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CardDateBase::Card& card = table.CardDate[i];
        EXPECT_EQ(card.Health, cases[i].health2) << i;
        EXPECT_EQ(card.NowHealth, cases[i].health2) << i;
        EXPECT_EQ(card.Shield, cases[i].shield2) << i;
        // Attack and Magic must come through the step unchanged.
        EXPECT_EQ(card.Attack, 4);
        EXPECT_EQ(card.Magic, 2);
    }
}

// The step reports true when it did its work and false when the table already had it.
TEST(CardCreationStep, RunsOncePerTableAlsoAcrossCopies) {
    CardDateBase table;
    CardDateBase::Card card;
    card.Health = 7;
    card.Shield = 5;
    table.CardDate = {CardDateBase::Card{}, card};
    ASSERT_TRUE(table.applyCreationStep());
    EXPECT_FALSE(table.applyCreationStep());
    CardDateBase copy(table); // what cloning the table object does
    // The mark that the step has run must be copied with the table. Otherwise the copy would be
    // scaled again, taking Health from 10 to 15 and Shield from 6 to 7.
    EXPECT_FALSE(copy.applyCreationStep());
    EXPECT_EQ(copy.CardDate[1].Health, 10);
    EXPECT_EQ(copy.CardDate[1].Shield, 6);
}

// Packs changed tables, loads them through the engine, and compares each holder with an expected
// set built without any archive.
TEST_F(TableLoaderTest, EveryHolderRoundTripsThroughItsArchive) {
    TableSet tables = repositoryTables();
    // A written card and item with every kind of field, so the round trip has something to carry.
    CardDateBase::Card card;
    // Must equal the index used below, or the loader would treat the row as bad and empty it.
    card.Number = 5;
    card.Name = "试验骑士";
    card.JobType = TableEnums::JobType::Archers;
    card.Tu = AssetRef{"AB/cardtu.tu", "Card005"};
    card.Health = 7;
    card.NowHealth = 7;
    card.Shield = 5;
    card.Skilltarget = TableEnums::SkillTarget::MinionsNoMe;
    card.countryType = TableEnums::CountryType::HaiDao;
    card.nationType = TableEnums::NationType::Monster;
    card.Rare = 3;
    card.colour01 = TableEnums::ColourType::All;
    card.Combo02 = TableEnums::ColourType::Dark;
    card.Fix = 180;
    card.Dates = {"a-1", ""};
    tables.cards.CardDate[5] = card;
    // Card 5 has a real name by now, so the order list names no placeholder.
    tables.cards.CardOrder = {5};
    tables.items.ItemDate[3].Name = "铁剑";
    tables.items.ItemDate[3].EquipType = TableEnums::EquipType::Scroll;
    tables.items.ItemDate[3].HeroHealth = 22;
    tables.events.PataDates[4].GridType = TableEnums::GridType::Mountain;
    tables.env.TeachFightChess[8][8] = TableEnums::ChessColourType::Choose;

    // The tables are packed before any scaling, so the archive holds Health 7 and the loader has
    // to do the step itself.
    tabletest::ArchiveFiles archives = tabletest::pack(tables);
    // The hero figure is not one of the tables, so pack does not write it. Without this object the
    // loader would report a missing archive and the check for no issues would fail.
    archives["AB/bmhero.wenjian"]["Hero"] = R"({"name":"Hero"})";
    useArchives(archives);

    hx::Entity* globle = hx::Entity::create("Globle");
    LoadedTables loaded = TableLoader::load(*globle);
    EXPECT_TRUE(loaded.issues.empty()) << allIssues(loaded);

    // What the loader must have made of it: the creation step once, the dictionaries built.
    TableSet expected = repositoryTables();
    expected.cards.CardDate[5] = card;
    expected.cards.CardOrder = {5};
    expected.items.ItemDate[3] = tables.items.ItemDate[3];
    expected.events.PataDates[4].GridType = TableEnums::GridType::Mountain;
    expected.env.TeachFightChess[8][8] = TableEnums::ChessColourType::Choose;
    // Repeats on the expected set what the loader does to its own: scale once, then build the
    // dictionaries. Leaving out either call would make the comparison of cards fail.
    expected.cards.applyCreationStep();
    std::vector<TableIssue> ignored;
    TableLoader::buildNameDictionaries(expected.cards, expected.items, ignored);

    // Both sides go through the same writer, so a difference in a written field shows up in the
    // text, with enumerations readable by name.
    const hx::JsonOptions names{.enumsAsNames = true};
    EXPECT_EQ(hx::toJson(*loaded.cards, names), hx::toJson(expected.cards, names));
    EXPECT_EQ(hx::toJson(*loaded.enemies, names), hx::toJson(expected.enemies, names));
    EXPECT_EQ(hx::toJson(*loaded.heroes, names), hx::toJson(expected.heroes, names));
    EXPECT_EQ(hx::toJson(*loaded.skills, names), hx::toJson(expected.skills, names));
    EXPECT_EQ(hx::toJson(*loaded.items, names), hx::toJson(expected.items, names));
    EXPECT_EQ(hx::toJson(*loaded.grid, names), hx::toJson(expected.grid, names));
    EXPECT_EQ(hx::toJson(*loaded.events, names), hx::toJson(expected.events, names));
    EXPECT_EQ(hx::toJson(*loaded.states, names), hx::toJson(expected.states, names));
    EXPECT_EQ(hx::toJson(*loaded.env, names), hx::toJson(expected.env, names));
    EXPECT_EQ(loaded.cards->CardDate[5].Health, 10);
    EXPECT_EQ(loaded.cards->CardDate[5].Shield, 6);
    EXPECT_EQ(loaded.heroFigureJson, R"({"name":"Hero"})");

    // The table objects are children of the parent, named as in the archives.
    ASSERT_NE(globle->findChild("CardDate"), nullptr);
    // The same pointer on both sides shows that the loaded table is the component on the child
    // entity, not a copy of it.
    EXPECT_EQ(globle->findChild("CardDate")->getComponent<CardDateBase>(), loaded.cards.get());
    ASSERT_NE(globle->findChild("EnvDateBase"), nullptr);
    EXPECT_EQ(loaded.dictionaries.CountryNameDic.size(), 12u);
    // One name for each rarity from 0 to 3.
    EXPECT_EQ(loaded.dictionaries.CardRareDic.size(), 4u);
    EXPECT_EQ(*loaded.dictionaries.JobNameDic.find(TableEnums::JobType::Thief), "盗贼");
}

// Each load reads the archive again and starts from Health 7, so both give 10. A second scaling of
// the same values would give 15.
TEST_F(TableLoaderTest, LoadingTwiceScalesEachTableOnce) {
    TableSet tables = repositoryTables();
    tables.cards.CardDate[1].Health = 7;
    tables.cards.CardDate[1].Shield = 5;
    useArchives(tabletest::pack(tables));
    hx::Entity* globle = hx::Entity::create("Globle");
    LoadedTables first = TableLoader::load(*globle);
    LoadedTables second = TableLoader::load(*globle);
    EXPECT_EQ(first.cards->CardDate[1].Health, 10);
    EXPECT_EQ(second.cards->CardDate[1].Health, 10);
    EXPECT_EQ(second.cards->CardDate[1].NowHealth, 10);
    EXPECT_EQ(second.cards->CardDate[1].Shield, 6);
    // The second load makes a new table object even though the parent is the same.
    EXPECT_NE(first.cards.get(), second.cards.get());
}

// In a name list the first entry for a key wins. Later ones are skipped and reported, but loading
// goes on.
TEST_F(TableLoaderTest, DictionariesKeepTheFirstKeyAndSkipBadRarities) {
    TableSet tables = repositoryTables();
    // Inserted at index 1, ahead of the repository's own LongYa entry. That one is now the
    // duplicate, at row 8 in the message below, and the dictionary still has 12 keys.
    tables.cards.CountryNameDicList.insert(
        tables.cards.CountryNameDicList.begin() + 1,
        CardDateBase::CountryNameDicSt{TableEnums::CountryType::LongYa, "先到"});
    // Of the five entries only 2 and 0 survive: 4 and -1 are outside the range, and the second 2
    // is a repeat.
    tables.cards.CardRareDicList = {{2, "紫"}, {4, "越界"}, {0, "白"}, {2, "重复"}, {-1, "负"}};
    // Added at the end, so here the repository's own name for Normal comes first and is kept.
    tables.items.ItemRareDicList.push_back({TableEnums::RareType::Normal, "后到"});
    useArchives(tabletest::pack(tables));
    hx::Entity* globle = hx::Entity::create("Globle");
    LoadedTables loaded = TableLoader::load(*globle);

    EXPECT_EQ(*loaded.cards->CountryNameDic.find(TableEnums::CountryType::LongYa), "先到");
    EXPECT_EQ(loaded.cards->CountryNameDic.size(), 12u);
    // Insertion order is list order: Empty, then the early LongYa.
    EXPECT_EQ(loaded.cards->CountryNameDic.begin()[1].first, TableEnums::CountryType::LongYa);
    ASSERT_EQ(loaded.cards->CardRareDic.size(), 2u);
    EXPECT_EQ(*loaded.cards->CardRareDic.find(2), "紫");
    EXPECT_EQ(*loaded.cards->CardRareDic.find(0), "白");
    EXPECT_EQ(*loaded.items->ItemRareDic.find(TableEnums::RareType::Normal), "普通");
    // Issues from the loader begin with archive:object, where those from the content files begin
    // with a file name.
    EXPECT_TRUE(
        anyIssue(loaded, "AB/date.date:CardDate: row 8: field CountryNameDicList: duplicate key skipped"))
        << allIssues(loaded);
    EXPECT_TRUE(anyIssue(loaded, "row 1: field CardRareDicList.CardRare: rarity 4 outside 0..3 skipped"));
    EXPECT_TRUE(anyIssue(loaded, "row 3: field CardRareDicList.CardRare: duplicate rarity 2 skipped"));
    EXPECT_TRUE(anyIssue(loaded, "row 4: field CardRareDicList.CardRare: rarity -1 outside 0..3 skipped"));
    EXPECT_TRUE(
        anyIssue(loaded, "AB/date.date:ItemDate: row 3: field ItemRareDicList: duplicate key skipped"));
    EXPECT_EQ(loaded.dictionaries.CardRareDic.size(), 2u);
}

TEST_F(TableLoaderTest, BadRowsBecomeEmptyRowsAndAreLogged) {
    tabletest::ArchiveFiles archives = tabletest::pack(repositoryTables());
    // Row 2 carries the wrong number, row 3 an enum out of range, row 4 an unknown key.
    std::string cards =
        R"({"CardDate":[{"Number":0},{"Number":1,"Name":"甲","Health":4},{"Number":7,"Name":"乙"},)"
        R"({"Number":3,"Name":"丙","nationType":"Robot"},{"Number":4,"Name":"丁","Wings":2}],)"
        R"("CardOrder":[1,2,900]})";
    // Replaces this one object; the other tables stay as the repository has them.
    archives["AB/date.date"]["CardDate"] = cards;
    useArchives(archives);
    // The log counters are shared, so earlier warnings must be cleared before the comparison at
    // the end.
    hx::Log::resetCounts();
    hx::Entity* globle = hx::Entity::create("Globle");
    LoadedTables loaded = TableLoader::load(*globle);

    const auto& rows = loaded.cards->CardDate;
    ASSERT_EQ(rows.size(), 351u); // the rows the code indexes are there
    EXPECT_EQ(rows[1].Name, "甲");
    // The good row keeps its values and is scaled as usual, from 4 to 6.
    EXPECT_EQ(rows[1].Health, 6);
    // Rows 2 to 4 were rejected, while 200 and 350 were not in the JSON at all. Both kinds end up
    // as empty rows that still carry their index as Number.
    for (int n : {2, 3, 4, 200, 350}) {
        EXPECT_EQ(rows[static_cast<std::size_t>(n)].Number, n);
        EXPECT_EQ(rows[static_cast<std::size_t>(n)].Name, "") << n;
    }
    // Number 2 stays in the order because its row exists, though it was emptied. Only 900, which
    // has no row, is dropped.
    EXPECT_EQ(loaded.cards->CardOrder, std::vector<int>({1, 2}));
    EXPECT_TRUE(anyIssue(
        loaded, "AB/date.date:CardDate: row 2: field CardDate.Number: number 7 differs from its index 2"))
        << allIssues(loaded);
    EXPECT_TRUE(
        anyIssue(loaded, "AB/date.date:CardDate: row 3: field CardDate.nationType: unknown value name"));
    EXPECT_TRUE(anyIssue(loaded, "AB/date.date:CardDate: row 4: field CardDate: unknown field \"Wings\""));
    EXPECT_TRUE(anyIssue(loaded, "field CardOrder: number 900 has no row"));
    // At least one warning for each issue; other code may log warnings too, so the count is not
    // compared for equality.
    EXPECT_GE(hx::Log::count(hx::LogLevel::Warning), static_cast<int>(loaded.issues.size()));
}

// Covers two kinds of gap: a whole archive that is absent, and an archive that is there but lacks
// one object. The hero archive is absent too, since pack does not write it.
TEST_F(TableLoaderTest, MissingArchiveOrObjectGivesEmptyTablesWithTheIndexedRows) {
    tabletest::ArchiveFiles archives = tabletest::pack(repositoryTables());
    archives.erase("AB/datefight.date");
    archives["AB/date.date"].erase("EnemyDate");
    useArchives(archives);
    hx::Entity* globle = hx::Entity::create("Globle");
    LoadedTables loaded = TableLoader::load(*globle);

    EXPECT_TRUE(anyIssue(loaded, "AB/date.date:EnemyDate: object missing from the archive"))
        << allIssues(loaded);
    EXPECT_TRUE(anyIssue(loaded, "AB/datefight.date:StateDateBase: archive missing"));
    EXPECT_TRUE(anyIssue(loaded, "AB/datefight.date:EnvDateBase: archive missing"));
    EXPECT_TRUE(anyIssue(loaded, "AB/bmhero.wenjian:Hero: archive missing"));
    // A holder is created even when its source is missing. The ASSERT guards the dereferences that
    // follow.
    ASSERT_TRUE(loaded.enemies);
    EXPECT_EQ(loaded.enemies->EnemyDate.size(), 351u);
    EXPECT_EQ(loaded.states->Statetalks.size(), 93u);
    EXPECT_EQ(loaded.env->ChessTalk.size(), 10u);
    // With no data to read, the board falls back to the built-in one.
    EXPECT_EQ(loaded.env->TeachFightChess, EnvDateBase::teachBoard());
    EXPECT_EQ(loaded.cards->CardDate.size(), 351u); // the tables that were there still load
    EXPECT_TRUE(loaded.heroFigureJson.empty());
}

// With an empty map no archive is written, so each table has to come from defaults alone.
TEST_F(TableLoaderTest, NothingAtAllStillLoads) {
    useArchives({});
    hx::Entity* globle = hx::Entity::create("Globle");
    LoadedTables loaded = TableLoader::load(*globle);
    EXPECT_EQ(loaded.cards->CardDate.size(), 351u);
    EXPECT_EQ(loaded.cards->CardDate[0], CardDateBase::Card{});
    EXPECT_EQ(loaded.items->ItemDate.size(), 202u);
    EXPECT_EQ(loaded.skills->ActiveSkillDate.size(), 41u);
    EXPECT_EQ(loaded.cards->DifficultyName.size(), 7u);
    // Name lists get no default entries, so the dictionary built from them is empty.
    EXPECT_TRUE(loaded.cards->CountryNameDic.size() == 0);
}

// A reference is kept if its open archive has the object, cleared and reported if the open archive
// lacks it, and left alone if the archive is not open.
TEST_F(TableLoaderTest, AssetReferencesResolveAcrossOpenArchives) {
    TableSet tables = repositoryTables();
    tables.cards.CardDate[1].Tu = AssetRef{"AB/cardtu.tu", "Card001"};
    tables.cards.CardDate[1].Tus = AssetRef{"AB/herotu.tu", "Head001"};
    tables.cards.CardDate[1].effect = AssetRef{"AB/cardtu.tu", "Gone"};
    tables.cards.CardDate[2].effect = AssetRef{"AB/eff01.wenjian", "NotOpenYet"};
    tables.states.MarkGo = AssetRef{"AB/herotu.tu", "Card001"}; // right object, wrong archive
    tabletest::ArchiveFiles archives = tabletest::pack(tables);
    archives["AB/cardtu.tu"]["Card001"] = "png";
    archives["AB/herotu.tu"]["Head001"] = "png";
    // This archive exists on disk without the named object. The reference to it survives only
    // because nobody has opened the archive.
    archives["AB/eff01.wenjian"]["Other"] = "{}";
    useArchives(archives);
    // Must happen before the load, because references are judged against the archives open at that
    // time.
    ASSERT_NE(hx::Archives::open("AB/cardtu.tu"), nullptr);
    ASSERT_NE(hx::Archives::open("AB/herotu.tu"), nullptr);

    hx::Entity* globle = hx::Entity::create("Globle");
    LoadedTables loaded = TableLoader::load(*globle);
    EXPECT_EQ(loaded.cards->CardDate[1].Tu.text(), "AB/cardtu.tu:Card001");
    EXPECT_TRUE(loaded.cards->CardDate[1].Tu.resolves());
    EXPECT_EQ(loaded.cards->CardDate[1].Tus.text(), "AB/herotu.tu:Head001");
    EXPECT_TRUE(loaded.cards->CardDate[1].effect.empty());
    EXPECT_TRUE(loaded.states->MarkGo.empty());
    // An archive that is not open yet cannot be judged: the reference stays.
    EXPECT_EQ(loaded.cards->CardDate[2].effect.text(), "AB/eff01.wenjian:NotOpenYet");
    EXPECT_TRUE(anyIssue(loaded, "AB/date.date:CardDate: row 1: field CardDate.effect: dangling asset "
                                 "reference \"AB/cardtu.tu:Gone\""))
        << allIssues(loaded);
    // MarkGo is a single field and not part of a row, so the message names no row.
    EXPECT_TRUE(anyIssue(loaded, "AB/datefight.date:StateDateBase: field MarkGo: dangling asset reference"));
}

} // namespace

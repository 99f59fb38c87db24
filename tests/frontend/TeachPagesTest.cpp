// The tutorial's page table and the overlay's page rules: every page the game asks for is a row, the rows
// step on in the order a player meets them, reading and action pages, the built-in targets, and the end of
// the tutorial with its profile write.

#include "CaseName.h"
#include "TestEngine.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/Input.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RecordFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SceneNames.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/data/SaveNew.h"
#include "game/frontend/TeachC.h"
#include "game/frontend/TeachGoC.h"
#include "game/frontend/TeachRules.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using Row = heroDateBase::TeachDate;
using Page = std::array<int, 4>;

// Builds a row with only the fields the rules read. The default template is the plain text one, so
// a row is a cover only when a test asks for it; NeedSearch keeps its default.
Row MakeRow(int type, int number, const char* text = "", const char* tpl = "AB/teach.tu:TeachGoText.json") {
    Row r;
    r.TeachType = type;
    r.TeachNumber = number;
    r.Text = text;
    AssetRef::parse(tpl, r.TeachDiType);
    return r;
}

TEST(TeachRules, APageIsTheFirstRowWithBothNumbersElseRowZero) {
    // The order matters: (3, 1) stands at index 1 and again at 3, so finding 1 proves that the
    // first copy wins. (3, 0) stands behind a row of the same type, so a search by type alone
    // would stop at 1 instead of 2.
    const std::vector<Row> rows = {MakeRow(0, 0), MakeRow(3, 1), MakeRow(3, 0), MakeRow(3, 1, "later copy")};
    EXPECT_EQ(TeachRules::FindRow(rows, 3, 0), 2);
    EXPECT_EQ(TeachRules::FindRow(rows, 3, 1), 1);
    EXPECT_EQ(TeachRules::FindRow(rows, 9, 9), 0);
    // An empty table also answers 0, which is then no valid index. A caller has to know that the
    // table has rows before it uses the result.
    EXPECT_EQ(TeachRules::FindRow({}, 1, 1), 0);
}

struct StepCase {
    const char* name;
    int type;
    int number;
    bool steps;
};

class TeachStepRule : public ::testing::TestWithParam<StepCase> {};

// A page steps on by key when its number is not 0, or when its type is 0. So (8, 1) steps and (8,
// 0) waits for the player's action, while (0, 0) steps although its number is 0.
TEST_P(TeachStepRule, KeysStepOnFromReadingPagesAndTheFirstPage) {
    const StepCase& c = GetParam();
    EXPECT_EQ(TeachRules::StepsOnByKey(MakeRow(c.type, c.number)), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Pages, TeachStepRule,
                         ::testing::Values(StepCase{"FirstPage", 0, 0, true}, StepCase{"Reading", 8, 1, true},
                                           StepCase{"ReadingLater", 20, 2, true},
                                           StepCase{"MapAction", 8, 0, false},
                                           StepCase{"BoardAction", 14, 0, false}),
                         hxtest::CaseName{});

// The template's bare name decides. The second path differs in archive, folder and extension and
// still counts, while "TeachGoAllCoverSmall" fails because the whole name must match, not just its
// beginning.
TEST(TeachRules, OnlyTheCoverTemplateMakesACover) {
    EXPECT_TRUE(TeachRules::IsCover(MakeRow(6, 1, "", "AB/teach.tu:TeachGoAllCover.json")));
    EXPECT_TRUE(TeachRules::IsCover(MakeRow(6, 1, "", "AB/other.wenjian:pages/TeachGoAllCover")));
    EXPECT_FALSE(TeachRules::IsCover(MakeRow(6, 1, "", "AB/teach.tu:TeachGoText.json")));
    EXPECT_FALSE(TeachRules::IsCover(MakeRow(6, 1, "", "AB/teach.tu:TeachGoAllCoverSmall.json")));
    EXPECT_FALSE(TeachRules::IsCover(MakeRow(6, 1, "", "")));
}

// The shipped table, read as the game reads it.
class TeachTable : public ::testing::Test {
protected:
    hxtest::TestEngine t;
    Globle* g = nullptr;
    // Points into the table held by g->HeroDateBase, so it is good only as long as that object
    // lives.
    const std::vector<Row>* rows = nullptr;

    // A failed ASSERT here leaves only this function. A derived SetUp that goes on to use g or
    // rows has to ask HasFatalFailure first.
    void SetUp() override {
        g = Globle::createForScene();
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->HeroDateBase);
        rows = &g->HeroDateBase->TeachDates;
        ASSERT_FALSE(rows->empty());
        ASSERT_NE(hx::Archives::open("AB/teach.tu"), nullptr); // the pages' templates and pictures
        ASSERT_NE(hx::Archives::open("AB/ui.tu"), nullptr);
    }

    // The row that follows page (type, number).
    std::array<int, 2> After(int type, int number) const {
        // FindRow answers 0 for a page the table lacks, so After would then give the second row.
        // For the last row the EXPECT fails and the clamp returns that same row, which keeps the
        // read inside the vector.
        const std::size_t pos = static_cast<std::size_t>(TeachRules::FindRow(*rows, type, number));
        EXPECT_LT(pos + 1, rows->size());
        const Row& next = (*rows)[std::min(pos + 1, rows->size() - 1)];
        return {next.TeachType, next.TeachNumber};
    }
};

TEST_F(TeachTable, EveryPageTheGameAsksForIsARowWithTextAndItsTemplate) {
    const Row& first = rows->front();
    // The first row must be (0, 0), because FindRow falls back to index 0 for every page it does
    // not find.
    EXPECT_EQ(first.TeachType, 0);
    EXPECT_EQ(first.TeachNumber, 0);
    std::set<std::array<int, 2>> seen;
    for (const Row& r : *rows) {
        EXPECT_TRUE(seen.insert({r.TeachType, r.TeachNumber}).second)
            << "page (" << r.TeachType << ", " << r.TeachNumber
            << ") is listed twice: the second never shows";
        EXPECT_FALSE(r.Text.empty()) << "page (" << r.TeachType << ", " << r.TeachNumber << ")";
        // "未定" means "not yet decided": a row still carrying it has no final text.
        EXPECT_EQ(r.Text.find("未定"), std::string::npos);
        EXPECT_TRUE(r.TeachDiType.resolves()) << r.TeachDiType.text();
    }
    // The check goes through the set and not through FindRow, which would hide a missing page by
    // answering with row zero.
    for (const auto& [type, number] : TeachRules::PagesTheGameOpens()) {
        EXPECT_TRUE(seen.count({type, number}))
            << "the game opens page (" << type << ", " << number << ") but the table lacks it";
    }
}

TEST_F(TeachTable, ReadingPagesLeadToTheActionsAPlayerCanTake) {
    // Each reading page steps on to the next row: the chain from each page the game opens must reach the
    // action the player takes next. Markets and equipment are not in the map yet: the chain passes them.
    const struct {
        std::array<int, 2> from;
        std::array<int, 2> reaches;
    } chains[] = {{{0, 0}, {1, 0}},   {{1, 1}, {5, 0}},   {{6, 1}, {8, 0}},   {{8, 1}, {9, 0}},
                  {{9, 1}, {10, 0}},  {{10, 1}, {11, 0}}, {{11, 1}, {12, 0}}, {{14, 1}, {15, 0}},
                  {{16, 1}, {17, 0}}, {{20, 2}, {21, 0}}, {{22, 1}, {23, 0}}};
    for (const auto& c : chains) {
        std::array<int, 2> page = c.from;
        // Ten steps bound the walk, so a chain that circles or misses its goal ends in the
        // comparison below instead of running on. The goal is an action page and is not asked to
        // step, since the loop stops on reaching it.
        for (int i = 0; i < 10 && page != c.reaches; ++i) {
            const Row& row = (*rows)[static_cast<std::size_t>(TeachRules::FindRow(*rows, page[0], page[1]))];
            // An action page met too early ends the test, because a player pressing keys would be
            // stuck there. From (20, 2), for instance, each row before (21, 0) has to be a reading
            // page.
            ASSERT_TRUE(TeachRules::StepsOnByKey(row))
                << "from (" << c.from[0] << ", " << c.from[1] << ") the keys stop at action page (" << page[0]
                << ", " << page[1] << ")";
            page = After(page[0], page[1]);
        }
        EXPECT_EQ(page, c.reaches) << "from (" << c.from[0] << ", " << c.from[1] << ")";
    }
}

TEST_F(TeachTable, BuiltInPagesAreTheOnesWithFixedTargets) {
    for (const Row& r : *rows) {
        // A type counts as fixed when the rules name a map cell, board pieces or a skill slot for
        // it; type 19 is added by hand, as none of these three lookups is what marks it.
        const bool fixed = TeachRules::MapCellOf(r.TeachType) ||
                           !TeachRules::BoardPiecesOf(r.TeachType).empty() ||
                           TeachRules::SkillSlotOf(r.TeachType) || r.TeachType == 19;
        // NeedSearch must agree both ways: a fixed type without the flag fails, and so does a
        // flagged type without fixed targets. Reading pages and types below 8 are left out of the
        // comparison.
        if (r.TeachNumber == 0 && r.TeachType >= 8) {
            EXPECT_EQ(r.NeedSearch, fixed) << "page (" << r.TeachType << ", 0)";
        }
    }
}

// The overlay in a scene of its own: the real table, a canvas with the page area.
class TeachOverlay : public TeachTable {
protected:
    TeachC* pages = nullptr;

    void SetUp() override {
        TeachTable::SetUp();
        // The base's ASSERTs do not stop this function, so without the check the overlay would be
        // built on a table that may not be there.
        if (HasFatalFailure()) {
            return;
        }
        hx::Entity* overlay = hx::Entity::create("Teach");
        overlay->addComponent<hx::ui::RectTransform>();
        overlay->addComponent<hx::ui::Canvas>()->referenceResolution = {1920, 1080};
        pages = TeachC::Attach(*overlay);
        t.step();
    }

    // Reads the first child of TeachDi only. Lifted interface elements are moved into the same
    // container, so this gives the page's text only while the box comes first among the children.
    std::string Shown() const {
        if (!pages->TeachDi || pages->TeachDi->childCount() == 0) {
            return {};
        }
        hx::Entity* text = pages->TeachDi->child(0)->findChild("Text");
        return text ? text->getComponent<hx::ui::Text>()->text : std::string();
    }
    const Row& RowOf(int type, int number) const {
        return (*rows)[static_cast<std::size_t>(TeachRules::FindRow(*rows, type, number))];
    }
    void Key() {
        t.tapKey(hx::Key::Space);
        t.step();
    }
};

TEST_F(TeachOverlay, TheFirstPageShowsAndAKeyShowsTheRowAfterIt) {
    pages->InsTeachDate(0, 0);
    // The four numbers are: tutorial finished, guided page up, page type, page number.
    EXPECT_EQ(g->UnBlockTeach, (Page{0, 1, 0, 0}));
    EXPECT_EQ(Shown(), RowOf(0, 0).Text);
    EXPECT_EQ(pages->TeachDi->childCount(), 1u);
    Key();
    // The expected page is taken from the table by position, because a key moves to the next row
    // and not to the next number of the same type.
    const Row& second = (*rows)[1];
    EXPECT_EQ(g->UnBlockTeach, (Page{0, 1, second.TeachType, second.TeachNumber}));
    EXPECT_EQ(Shown(), second.Text);
    EXPECT_EQ(pages->TeachDi->childCount(), 1u) << "the first page's box is gone";
}

// A button whose click opens a page: it handles the press before the overlay's own check of that frame.
class OpensPageOnKey : public hx::Component {
    HX_COMPONENT(OpensPageOnKey)
public:
    hx::Handle<TeachC> pages;
    // Limits the component to one opening. Without it the second press in the test would open (1,
    // 1) again and the step to the next page could not be seen.
    bool used = false;
    HX_FIELDS(pages, used)
    void update() override {
        if (hx::Input::anyKeyDown() && pages && !used) {
            used = true;
            pages->InsTeachDate(1, 1);
        }
    }
};

TEST_F(TeachOverlay, ThePressThatOpensAPageDoesNotStepPastIt) {
    auto* button = hx::Entity::create("Button")->addComponent<OpensPageOnKey>();
    hx::Entity* overlay = hx::Entity::create("Teach2");
    overlay->addComponent<hx::ui::RectTransform>();
    overlay->addComponent<hx::ui::Canvas>();
    // The fixture's own overlay was made before the button and cannot serve here. This one is
    // attached afterwards, so in one frame the button opens the page first and the overlay then
    // sees the same press.
    TeachC* later = TeachC::Attach(*overlay); // updates after the button
    button->pages = later;
    // The start is an action page, which keys do not move, so any change after the first press
    // comes from the button. The page it opens is a reading page, and an overlay that took the
    // same press for its own would already be one row further.
    later->InsTeachDate(1, 0);
    t.step();
    Key();
    EXPECT_EQ(g->UnBlockTeach, (Page{0, 1, 1, 1})) << "the reading page the click opened shows";
    Key();
    EXPECT_NE(g->UnBlockTeach, (Page{0, 1, 1, 1})) << "the next press steps on";
}

TEST_F(TeachOverlay, AKeyOnAnActionPageChangesNothing) {
    pages->InsTeachDate(8, 0);
    t.step();
    Key();
    // A click is tried as well as a key, pressed in one frame and released in the next, since
    // either could be taken as the sign to go on.
    t.input().pressMouse(hx::MouseButton::Left);
    t.step();
    t.input().releaseMouse(hx::MouseButton::Left);
    t.step();
    EXPECT_EQ(g->UnBlockTeach, (Page{0, 1, 8, 0}));
    EXPECT_EQ(Shown(), RowOf(8, 0).Text);
}

TEST_F(TeachOverlay, AMissingPageShowsRowZeroAndRecordsIt) {
    pages->InsTeachDate(77, 3);
    // The page recorded is the one shown, (0, 0), and not the (77, 3) asked for, so the state and
    // the text on screen agree.
    EXPECT_EQ(g->UnBlockTeach, (Page{0, 1, 0, 0}));
    EXPECT_EQ(Shown(), RowOf(0, 0).Text);
}

// By its number (20, 1) is a reading page, yet a key closes the overlay here instead of showing
// the next row. The finished flag stays 0, because the tutorial has more pages after this one.
TEST_F(TeachOverlay, TheClosingBattlePageHidesTheOverlayAndKeepsTheTutorialGoing) {
    pages->InsTeachDate(20, 1);
    t.step();
    Key();
    EXPECT_FALSE(pages->entity()->activeSelf());
    EXPECT_FALSE(pages->TeachDi->activeSelf());
    EXPECT_EQ(g->UnBlockTeach[1], 0);
    EXPECT_EQ(g->UnBlockTeach[0], 0);
}

TEST_F(TeachOverlay, TaggedTargetsAreLiftedForTheirPageAndPutBackByTheNext) {
    hx::Entity* canvas = hx::Entity::create("Panel");
    canvas->addComponent<hx::ui::RectTransform>();
    canvas->addComponent<hx::ui::Canvas>()->referenceResolution = {1920, 1080};
    hx::Entity* button = canvas->createChild("Button");
    button->addComponent<hx::ui::RectTransform>()->sizeDelta = {200, 80};
    // This second child gives the index check below its meaning: a button put back at the end
    // would get index 1 instead of 0.
    canvas->createChild("After")->addComponent<hx::ui::RectTransform>();
    TeachGoC* marker = TeachGoC::Mark(*button, {{1, 0}});

    pages->InsTeachDate(1, 0);
    EXPECT_TRUE(marker->IsOnTeach);
    EXPECT_EQ(button->parent(), pages->TeachDi.get());
    ASSERT_EQ(pages->NowTeachGo.size(), 1u);

    // The marker lists only (1, 0), so opening (1, 1) has to put the button back and lift nothing
    // in its place.
    pages->InsTeachDate(1, 1);
    EXPECT_FALSE(marker->IsOnTeach);
    EXPECT_EQ(button->parent(), canvas);
    EXPECT_EQ(button->siblingIndex(), 0);
    EXPECT_TRUE(pages->NowTeachGo.empty());
}

TEST_F(TeachOverlay, ALiftedTargetDestroyedMeanwhileIsSkipped) {
    hx::Entity* button = hx::Entity::create("Button");
    button->addComponent<hx::ui::RectTransform>();
    TeachGoC::Mark(*button, {{1, 0}});
    pages->InsTeachDate(1, 0);
    ASSERT_EQ(pages->NowTeachGo.size(), 1u);
    // The button is destroyed at once, while NowTeachGo still has its entry. The next page must
    // notice that the target is gone before putting it back, and still clear the list and show
    // itself.
    hx::destroyImmediate(button);
    pages->InsTeachDate(1, 1);
    EXPECT_TRUE(pages->NowTeachGo.empty());
    EXPECT_EQ(g->UnBlockTeach, (Page{0, 1, 1, 1}));
}

TEST_F(TeachOverlay, TheEndMarksTheProfileDeletesTheTutorialSaveAndOpensTheMenu) {
    // An empty scene under the start menu's name is enough for the change of scene at the end.
    t.registerScene(SceneNames::Start, 0, [](hx::Scene&) {});
    // A chosen profile and a campaign save of the tutorial's run.
    FileDateNew profile;
    profile.FileName = "学徒";
    profile.FileNumber = 1;
    // The profile is written synchronously, so it is on disk before EndTeach needs it. Its number,
    // 1, has to match g->FileNumber, which says whose record is to be marked.
    ASSERT_TRUE(hx::Files::writeSync(hx::Paths::dataPath(FileDateNew::path(1)), hx::toJson(profile)));
    g->FileNumber = 1;
    const std::string save = hx::Paths::dataPath(std::string(SaveNew::CampaignFile));
    ASSERT_TRUE(hx::Files::writeSync(save, "{}"));
    hx::Entity* button = hx::Entity::create("Button");
    button->addComponent<hx::ui::RectTransform>();
    TeachGoC* marker = TeachGoC::Mark(*button, {{23, 0}});
    pages->InsTeachDate(23, 0);
    ASSERT_TRUE(marker->IsOnTeach);

    pages->EndTeach();
    EXPECT_FALSE(marker->IsOnTeach);
    EXPECT_EQ(pages->TeachDi->childCount(), 0u);
    // Finished is now 1 and the other three are cleared; the profile on disk must hold the same
    // four numbers.
    EXPECT_EQ(g->UnBlockTeach, (Page{1, 0, 0, 0}));
    EXPECT_FALSE(pages->entity()->activeSelf());
    // Pending file work has to be finished before the disk is looked at, or the checks below could
    // still see the old state.
    hx::Files::flush();
    EXPECT_FALSE(hx::Files::exists(save));
    FileDateNew written;
    ASSERT_EQ(hx::loadRecordFile(hx::Paths::dataPath(FileDateNew::path(1)), written), hx::LoadStatus::Ok);
    EXPECT_EQ(written.TeachList, (Page{1, 0, 0, 0}));
    // The name must survive, which shows that the existing record was updated and not replaced by
    // a blank one.
    EXPECT_EQ(written.FileName, "学徒");
    // The change of scene takes effect in the frames after EndTeach, so the active name is read
    // only after two of them.
    t.step(2);
    EXPECT_EQ(t.scenes().activeName(), SceneNames::Start);
}

} // namespace

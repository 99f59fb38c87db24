// The content packer, run as the build runs it: a small content folder in, zip archives out.

#include "engine/platform/Archive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// hexpack is built in the release tree, beside the packed content the tests are pointed at.
fs::path hexpackBinary() {
    // HEXPACK wins whenever it is set, and the path comes back unchecked; SetUp tests whether the
    // file exists.
    if (const char* explicitPath = std::getenv("HEXPACK")) {
        return explicitPath;
    }
    const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
    // An empty path stands for "nowhere to look" and makes SetUp skip the test.
    return content ? fs::path(content) / "tools" / "hexpack" : fs::path();
}

// Each test runs against its own scratch folder. SetUp writes the sources but no archives.json, so
// a test first writes a manifest, then calls pack(), then opens what landed under AB.
class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        binary_ = hexpackBinary();
        // The skip leaves SetUp before root_ is set and keeps the test body from running, but
        // TearDown still runs.
        if (binary_.empty() || !fs::exists(binary_)) {
            GTEST_SKIP() << "hexpack not built in this tree (" << binary_ << ")";
        }
        const char* data = std::getenv("HEXMARCH_DATA_DIR");
        // The test's name is part of the folder, as in "pack-OnlyPacksTheNamedArchive", so
        // different tests running in parallel processes do not share files.
        root_ = fs::path(data ? data : fs::temp_directory_path().string()) /
                ("pack-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown may have left archives behind, and these would upset the
        // tests that expect an archive to be absent.
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "art");
        // The recipe below refers to "red" by name, so the palette has to define it.
        write("art/palette.json", R"({"ink": "#101010", "red": "#ff0000"})");
        write("art/red.json", R"({"size": [16, 8], "background": "red"})");
        write("audio/beep.json", R"({"voices": [{"wave": "sine", "notes": "440/0.1"}]})");
        write("plain.bin", "raw bytes");
    }
    void TearDown() override {
        // root_ is still empty when SetUp skipped, and then there is nothing to delete.
        if (!root_.empty()) {
            fs::remove_all(root_);
        }
    }

    // Takes a path relative to the content folder and creates the folders on the way, which is how
    // "audio/beep.json" works although SetUp makes only art. An existing file is replaced, so
    // tests call this again to change a source. The temporary stream closes at the end of its
    // statement, so the text is on disk before hexpack starts.
    void write(const std::string& relative, const std::string& text) {
        fs::path path = root_ / "content" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Exit code of hexpack; its stderr lands in errors_.
    int pack(const std::string& extra = "") {
        // The log sits beside content, not in it, so it is never among the sources. The shell's
        // redirection truncates it, so errors_ holds the output of the latest run only.
        const fs::path log = root_ / "stderr.txt";
        // extra goes into the command line as raw text, so one string can carry several arguments:
        // "--only AB/snd.tu" arrives as two.
        std::string command = binary_.string() + " --content " + (root_ / "content").string() + " --out " +
                              (root_ / "AB").string() + " " + extra + " > /dev/null 2> " + log.string();
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        errors_ = text.str();
        // std::system returns a wait status, not an exit code; exit code 1 typically arrives as
        // 256. An abnormal end becomes -1, which cannot pass for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Takes the name without its "AB/" prefix, because --out already points at that folder: the
    // manifest's "AB/pics.tu" is archive("pics.tu") here.
    fs::path archive(const std::string& file) const { return root_ / "AB" / file; }

    fs::path binary_;
    fs::path root_;
    // Replaced by each pack() call. The assertions can stream it after pack() in one statement
    // because the message is built only once the comparison has failed.
    std::string errors_;
};

// The members cover the four kinds of source: recipe, file, inline text and audio. The two
// archives share no source, so a change to plain.bin concerns pics.tu alone.
const char* const kTwoArchives = R"({"archives": [
  {"name": "AB/pics.tu", "members": [
    {"name": "red.png", "recipe": "art/red.json"},
    {"name": "plain.bin", "file": "plain.bin"},
    {"name": "README.txt", "text": "hello"}]},
  {"name": "AB/snd.tu", "members": [{"name": "beep.wav", "audio": "audio/beep.json"}]}]})";

TEST_F(PackerTest, WritesEveryManifestMemberInOrder) {
    write("archives.json", kTwoArchives);
    ASSERT_EQ(pack(), 0) << errors_;
    auto pics = hx::Archive::openFile(archive("pics.tu").string());
    ASSERT_NE(pics, nullptr);
    EXPECT_EQ(pics->names(), (std::vector<std::string>{"red.png", "plain.bin", "README.txt"}));
    EXPECT_EQ(pics->read("plain.bin"), "raw bytes");
    EXPECT_EQ(pics->read("README.txt"), "hello");
    auto png = pics->read("red.png");
    ASSERT_TRUE(png.has_value());
    // A PNG signature starts with a non-text byte, so the letters are at offsets 1 to 3.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    auto snd = hx::Archive::openFile(archive("snd.tu").string());
    ASSERT_NE(snd, nullptr);
    // A missing member turns into an empty string and fails the comparison instead of throwing.
    EXPECT_EQ(snd->read("beep.wav").value_or("").substr(0, 4), "RIFF");
}

TEST_F(PackerTest, LeavesAnUnchangedArchiveAloneAndRewritesAChangedOne) {
    write("archives.json", kTwoArchives);
    ASSERT_EQ(pack(), 0) << errors_;
    // Backdate both so a rewrite is visible even within the file system's timestamp resolution.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(archive("pics.tu"), old);
    fs::last_write_time(archive("snd.tu"), old);

    ASSERT_EQ(pack(), 0) << errors_;
    // An equal time shows that the file was not written again; a rewrite would move it forward by
    // about an hour.
    EXPECT_EQ(fs::last_write_time(archive("pics.tu")), old);
    EXPECT_EQ(fs::last_write_time(archive("snd.tu")), old);

    write("plain.bin", "new bytes");
    ASSERT_EQ(pack(), 0) << errors_;
    EXPECT_NE(fs::last_write_time(archive("pics.tu")), old);
    EXPECT_EQ(fs::last_write_time(archive("snd.tu")), old);
    EXPECT_EQ(hx::Archive::openFile(archive("pics.tu").string())->read("plain.bin"), "new bytes");
}

TEST_F(PackerTest, RebuildsAnArchiveThatWasDeleted) {
    write("archives.json", kTwoArchives);
    ASSERT_EQ(pack(), 0) << errors_;
    // The sources stay as they were, so the missing output alone has to trigger the rebuild.
    fs::remove(archive("snd.tu"));
    ASSERT_EQ(pack(), 0) << errors_;
    EXPECT_TRUE(fs::exists(archive("snd.tu")));
}

TEST_F(PackerTest, MissingSourceFailsNamingTheManifestEntryAndWritesNothing) {
    // The first member resolves and the second does not, so the error must point at members[1],
    // counted from 0, and the good member must not leave a partial archive.
    write("archives.json", R"({"archives": [{"name": "AB/pics.tu", "members": [
        {"name": "red.png", "recipe": "art/red.json"},
        {"name": "gone.png", "recipe": "art/gone.json"}]}]})");
    EXPECT_NE(pack(), 0);
    EXPECT_NE(errors_.find("archives.json: row 0: field AB/pics.tu.members[1].recipe"), std::string::npos)
        << errors_;
    EXPECT_NE(errors_.find("gone.png"), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(archive("pics.tu")));
}

TEST_F(PackerTest, ManifestMistakesAreReported) {
    struct Case {
        const char* manifest;
        const char* expected;
    };
    // Each expected text is only a part of the message, so the wording around it may change. Rows
    // count from 0: the repeated "AB/a.tu" is reported at row 1.
    const Case cases[] = {
        {R"({"archives": [{"name": "pics.tu", "members": [{"name": "a", "text": "x"}]}]})",
         "must live under AB/"},
        {R"({"archives": [{"name": "AB/a.tu", "members": [{"name": "a", "text": "x"}]},
                          {"name": "AB/a.tu", "members": [{"name": "a", "text": "x"}]}]})",
         "row 1: field name: archive \"AB/a.tu\" is listed twice"},
        {R"({"archives": [{"name": "AB/a.tu", "members": [{"name": "a", "text": "x"}, {"name": "a", "text": "y"}]}]})",
         "object \"a\" is listed twice"},
        {R"({"archives": [{"name": "AB/a.tu", "members": [{"name": "a", "text": "x", "file": "plain.bin"}]}]})",
         "exactly one source"},
        {R"({"archives": [{"name": "AB/a.tu", "members": [{"text": "x"}]}]})", "missing object name"},
        {R"({"archive": []})", "needs an \"archives\" array"},
        {R"(not json)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        write("archives.json", c.manifest);
        EXPECT_NE(pack(), 0) << c.manifest;
        EXPECT_NE(errors_.find(c.expected), std::string::npos) << c.manifest << "\n" << errors_;
    }
}

TEST_F(PackerTest, CheckModeReportsErrorsButWritesNothing) {
    write("archives.json", kTwoArchives);
    EXPECT_EQ(pack("--check"), 0) << errors_;
    EXPECT_FALSE(fs::exists(archive("pics.tu")));
    // The palette holds just "ink" and "red", so this name cannot resolve.
    write("art/red.json", R"({"size": [16, 8], "background": "nosuchcolour"})");
    EXPECT_NE(pack("--check"), 0);
    EXPECT_NE(errors_.find("red.json: field background: unknown colour"), std::string::npos) << errors_;
}

TEST_F(PackerTest, OnlyPacksTheNamedArchive) {
    write("archives.json", kTwoArchives);
    ASSERT_EQ(pack("--only AB/snd.tu"), 0) << errors_;
    EXPECT_TRUE(fs::exists(archive("snd.tu")));
    // The scratch folder started without archives, so pics.tu could exist only if this run had
    // written it.
    EXPECT_FALSE(fs::exists(archive("pics.tu")));
    EXPECT_NE(pack("--only AB/none.tu"), 0);
    EXPECT_NE(errors_.find("no archive named \"AB/none.tu\""), std::string::npos) << errors_;
}

TEST_F(PackerTest, SlicedRecipeGetsAMetaSidecar) {
    // All the numbers differ, so swapped sides or coordinates would show: the slice reads left 10,
    // top 12, right 14, bottom 16, and the hotspot x 3, y 4.
    write("art/panel.json", R"({"size": [64, 48], "slice": [10, 12, 14, 16], "hotspot": [3, 4]})");
    write("archives.json", R"({"archives": [{"name": "AB/ui.tu", "members": [
        {"name": "panel.png", "recipe": "art/panel.json"}]}]})");
    ASSERT_EQ(pack(), 0) << errors_;
    auto ui = hx::Archive::openFile(archive("ui.tu").string());
    ASSERT_NE(ui, nullptr);
    // The manifest lists only panel.png; the packer adds this object itself, named after the
    // image.
    auto meta = ui->read("panel.meta");
    ASSERT_TRUE(meta.has_value());
    for (const char* part : {"\"left\": 10", "\"top\": 12", "\"right\": 14", "\"bottom\": 16", "\"x\": 3",
                             "\"y\": 4", "\"width\": 64", "\"height\": 48"}) {
        EXPECT_NE(meta->find(part), std::string::npos) << part << " in " << *meta;
    }
}

// The real manifest: every archive the game opens must come out of the build.
TEST(PackedContentTest, EveryArchiveTheGameOpensExists) {
    const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
    // Unlike the fixture, which skips without hexpack, this test fails when the variable is unset.
    ASSERT_NE(content, nullptr);
    const fs::path ab = fs::path(content) / "AB";
    // One archive stands for the whole build: without it the test skips, with it every name below
    // must open.
    if (!fs::exists(ab / "chess.wenjian")) {
        GTEST_SKIP() << "no packed content at " << ab;
    }
    const char* names[] = {"country.tu",
                           "bgm.tu",
                           "winlose.tu",
                           "teach.tu",
                           "cardtu.tu",
                           "herotu.tu",
                           "skill.tu",
                           "states.wenjian",
                           "shieldhealth.wenjian",
                           "ridercharge.wenjian",
                           "oneshot.wenjian",
                           "havetarget.wenjian",
                           "attacktype.wenjian",
                           "eff01.wenjian",
                           "eff02.wenjian",
                           "item.tu",
                           "bigmap.tu",
                           "build.wenjian",
                           "citytu.tu",
                           "event.tu",
                           "mapicon.tu",
                           "flag.tu",
                           "anic.tu",
                           "anit.tu",
                           "aniz.tu",
                           "tides.wenjian",
                           "bg.tu",
                           "chess.wenjian",
                           "date.date",
                           "datebm.date",
                           "bmhero.wenjian",
                           "datefight.date",
                           "ui.tu"};
    for (const char* name : names) {
        auto a = hx::Archive::openFile((ab / name).string());
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->names().empty()) << name;
    }
    // chess.wenjian is among the names above, so the loop has already ended the test if it could
    // not be opened.
    auto chess = hx::Archive::openFile((ab / "chess.wenjian").string());
    for (const char* piece :
         {"piece_light.png", "piece_wind.png", "piece_water.png", "piece_fire.png", "piece_earth.png",
          "piece_dark.png", "piece_sword.png", "piece_poison.png", "piece_hurt.png", "frozen.png"}) {
        EXPECT_TRUE(chess->contains(piece)) << piece;
    }
    auto ui = hx::Archive::openFile((ab / "ui.tu").string());
    for (const char* object : {"font/wqy-microhei.ttc", "skin/panel.png", "skin/panel.meta",
                               "cursor/NormalCursor.png", "cursor/MapLeftCursor.meta", "bg/menu.png"}) {
        EXPECT_TRUE(ui->contains(object)) << object;
    }
}

} // namespace

// The packer's check that every card row the game may show has a portrait, run as the build runs it:
// the repository's content with its own copies of the manifest and the card table, one change a case.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs hexpack with --check on a scratch copy of the repository's content and looks at its exit
// code and messages. SetUp links most of the content and makes real copies of the manifest and the
// tables, which a test may then change with Replace. Check runs the program and leaves its stderr
// in `errors`. The untouched copy has to pass, so a failure after one edit can be put down to that
// edit. Without a built hexpack the tests are skipped.
fs::path Hexpack() {
    const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
    return content ? fs::path(content) / "tools" / "hexpack" : fs::path();
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CardPortraitCheck : public ::testing::Test {
protected:
    fs::path root;
    fs::path content;
    std::string errors;

    void SetUp() override {
        if (Hexpack().empty() || !fs::exists(Hexpack())) {
            GTEST_SKIP() << "hexpack is not built in this tree";
        }
        const fs::path source = fs::path(HEXMARCH_SOURCE_DIR) / "content";
        const char* data = std::getenv("HEXMARCH_DATA_DIR");
        root = fs::path(data ? data : fs::temp_directory_path().string()) /
               ("portraits-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        content = root / "content";
        fs::create_directories(content / "tables");
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            // Links save copying the art, but what the tests edit must be a real file, or the edit
            // would land in the repository.
            if (name != "tables" && name != "archives.json") {
                fs::create_directory_symlink(entry.path(), content / name);
            }
        }
        fs::copy_file(source / "archives.json", content / "archives.json");
        for (const auto& entry : fs::directory_iterator(source / "tables")) {
            fs::copy_file(entry.path(), content / "tables" / entry.path().filename());
        }
    }
    void TearDown() override {
        if (!root.empty()) {
            // remove_all deletes the symbolic links themselves and does not follow them into the
            // repository.
            fs::remove_all(root);
        }
    }

    // Replaces the first `from` in a content file; false when it is not there.
    bool Replace(const std::string& relative, const std::string& from, const std::string& to) {
        // `relative` must be archives.json or a file under tables; other paths lead through a link
        // into the repository's own content.
        std::string text = ReadAll(content / relative);
        const std::size_t at = text.find(from);
        if (at == std::string::npos) {
            return false;
        }
        text.replace(at, from.size(), to);
        // Removing the file first means the write creates a new one, so a copy that took over
        // read-only permissions from its source is no obstacle.
        fs::remove(content / relative);
        std::ofstream(content / relative, std::ios::binary) << text;
        return true;
    }

    int Check() {
        const fs::path log = root / "stderr.txt";
        const std::string command = Hexpack().string() + " --content " + content.string() + " --out " +
                                    (root / "AB").string() + " --check > /dev/null 2> " + log.string();
        const int status = std::system(command.c_str());
        errors = ReadAll(log);
        // A run ended by a signal gives -1, which the failing cases would take for a refusal; they
        // therefore look for the message too.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(CardPortraitCheck, TheRepositorysCardsAllHaveOne) {
    EXPECT_EQ(Check(), 0) << errors;
}

TEST_F(CardPortraitCheck, ACardWhosePortraitMemberIsGoneFails) {
    // Only the manifest changes: the picture file is still there, but no member has the name that
    // row 291 needs. The ASSERT stops the test if the manifest no longer holds the searched text.
    ASSERT_TRUE(Replace("archives.json", "\"portrait/card_291.png\"", "\"portrait/card_291_old.png\""));
    EXPECT_NE(Check(), 0);
    EXPECT_NE(errors.find("tables/CardDate.json: row 291: field Tu: card 291 (传令官) has no portrait"),
              std::string::npos)
        << errors;
}

TEST_F(CardPortraitCheck, ANewCardRowWithoutAPictureFails) {
    // The search takes in the number because the name alone might match another row first. It
    // spans a line break, so it depends on the table's exact layout and indentation. Row 15 passes
    // the check under its old name, so the new name alone makes it a card that needs a portrait.
    ASSERT_TRUE(Replace("tables/CardDate.json", "\"Number\": 15,\n   \"Name\": \"未定\"",
                        "\"Number\": 15,\n   \"Name\": \"试作兵\""));
    EXPECT_NE(Check(), 0);
    EXPECT_NE(errors.find("card 15 (试作兵) has no portrait"), std::string::npos) << errors;
}

} // namespace

/*
 * Checks where Paths puts its data and content directories and how it joins names onto them. The
 * fixture gives each test a new temporary directory, and an environment guard restores changed
 * variables when its scope ends, before the fixture's teardown runs. Paths holds state shared by
 * the whole program, so a test changes the environment first, then calls Paths::reset(), then asks
 * for a directory. The joining test also watches the error log, because a refused name still
 * returns a path.
 */
#include "engine/platform/Paths.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using hx::Paths;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    ~EnvGuard() {
        // Undone newest first, so a name set twice gets its first value back: 0 changed to 1 and
        // then 2 saves 0 and 1, and replays 1, then 0.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before setenv or unsetenv can invalidate the pointer from
        // getenv. A variable that was set but empty stays distinct from an unset one.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::reset();
        const char* base = std::getenv("TMPDIR");
        // mkdtemp replaces the X characters in place, so the string must be writable and root_ can
        // only be taken after the call.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/hx-paths-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        Paths::reset();
        std::error_code ec;
        // With an error code a failed delete does not throw, so cleanup cannot fail the test.
        fs::remove_all(root_, ec);
    }
    std::string root_;
};

TEST_F(PathsTest, DataDirLookupOrder) {
    struct Case {
        const char* data;
        const char* xdg;
        const char* home;
        std::string expected; // relative to root_
    };
    const std::vector<Case> cases = {
        {"/d", "/x", "/h", "/d"},
        {"", "/x", "/h", "/x/hexmarch"}, // empty counts as unset
        {nullptr, "/x", "/h", "/x/hexmarch"},
        {nullptr, nullptr, "/h", "/h/.local/share/hexmarch"},
        {nullptr, "", "/h", "/h/.local/share/hexmarch"},
    };
    for (const Case& c : cases) {
        EnvGuard env;
        // Both null and "" become "" here; the checks of c.data, c.xdg and c.home below keep them
        // apart, unsetting for null and setting an empty value for "".
        auto under = [&](const char* v) { return v && *v ? root_ + v : std::string(v ? v : ""); };
        const std::string data = under(c.data);
        const std::string xdg = under(c.xdg);
        const std::string home = under(c.home);
        env.set("HEXMARCH_DATA_DIR", c.data ? data.c_str() : nullptr);
        env.set("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        env.set("HOME", c.home ? home.c_str() : nullptr);
        // The reset in SetUp came before these variables were set, and the previous case has
        // already asked for a directory.
        Paths::reset();
        const std::string dir = Paths::dataDir();
        EXPECT_EQ(dir, root_ + c.expected);
        EXPECT_TRUE(fs::is_directory(dir)) << "created on first use: " << dir;
    }
}

TEST_F(PathsTest, ContentDirFromEnvironmentOrExecutable) {
    EnvGuard env;
    env.set("HEXMARCH_CONTENT_DIR", (root_ + "/content/").c_str());
    Paths::reset();
    EXPECT_EQ(Paths::contentDir(), root_ + "/content");

    env.set("HEXMARCH_CONTENT_DIR", nullptr);
    Paths::reset();
    // Without the variable the content directory is the one holding the running test program,
    // which Linux exposes through /proc/self/exe.
    EXPECT_EQ(Paths::contentDir(), fs::read_symlink("/proc/self/exe").parent_path().string());
}

TEST_F(PathsTest, DataPathJoinsNamesAndKeepsThemInside) {
    Paths::overrideForTests(root_ + "/data", root_ + "/content");
    const std::string dir = root_ + "/data";
    struct Case {
        const char* name;
        std::string expected;
        bool refused;
    };
    // A ".." part is dropped, not resolved: "a/../../b" gives a/b, not b, and logs one error
    // although it holds two such parts.
    const std::vector<Case> cases = {
        {"/DangAn.filedate", dir + "/DangAn.filedate", false},
        {"DangAn.filedate", dir + "/DangAn.filedate", false},
        {"sub/x.date", dir + "/sub/x.date", false},
        {"//sub//./x.date", dir + "/sub/x.date", false},
        {"x..y", dir + "/x..y", false}, // dots inside a name are fine
        {"../evil", dir + "/evil", true},
        {"a/../../b", dir + "/a/b", true},
        {"/..", dir, true},
        {"..", dir, true},
    };
    for (const Case& c : cases) {
        // The count keeps growing from case to case, so each case compares with the value just
        // before its own call.
        const int errors = hx::Log::count(hx::LogLevel::Error);
        EXPECT_EQ(Paths::dataPath(c.name), c.expected) << c.name;
        EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + (c.refused ? 1 : 0)) << c.name;
    }
    EXPECT_EQ(Paths::contentPath("AB/date.date"), root_ + "/content/AB/date.date");
    EXPECT_EQ(Paths::contentPath("/AB/../../etc/passwd"), root_ + "/content/AB/etc/passwd");
}

TEST_F(PathsTest, OverrideWinsUntilReset) {
    EnvGuard env;
    env.set("HEXMARCH_DATA_DIR", (root_ + "/fromEnv").c_str());
    Paths::overrideForTests(root_ + "/fromTest", "");
    EXPECT_EQ(Paths::dataDir(), root_ + "/fromTest");
    EXPECT_TRUE(fs::is_directory(root_ + "/fromTest"));
    Paths::reset();
    EXPECT_EQ(Paths::dataDir(), root_ + "/fromEnv");
}

} // namespace

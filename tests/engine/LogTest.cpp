/*
 * Sends one message per level through hx::Log with a file attached, then checks the counts and the
 * file's exact text.
 */
#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

TEST(Log, CountsEveryLevelAndWritesTheAttachedFile) {
    const char* dataDir = std::getenv("HEXMARCH_DATA_DIR");
    ASSERT_NE(dataDir, nullptr) << "CTest must give every test a data folder";
    std::string path = std::string(dataDir) + "/log-test.txt";

    // Counts and level are static state of hx::Log, so the test resets the one first and restores
    // the other afterwards.
    hx::Log::resetCounts();
    ASSERT_TRUE(hx::Log::attachFile(path));
    hx::Log::setLevel(hx::LogLevel::Warning);
    hx::Log::info("hidden %d", 1);
    hx::Log::warning("shown %s", "here");
    hx::Log::error("also shown");
    hx::Log::detachFile();
    hx::Log::setLevel(hx::LogLevel::Info);

    // A message below the level is counted but not written.
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Info), 1);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), 1);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), 1);

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[warning] shown here\n[error] also shown\n");
}

} // namespace

// A seam member that is called every turn says once per game run that it is not built yet.

#include "game/NotBuiltYet.h"

#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

TEST(NotBuiltYet, ASeamSaysItOncePerRunWhateverItsArguments) {
    hx::StaticState::resetAll();
    hx::Log::resetCounts();
    NotBuiltYet("Seam::Member(%d): the panel is not built yet", 1);
    NotBuiltYet("Seam::Member(%d): the panel is not built yet", 2);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), 1);
    NotBuiltYet("Seam::Other: the panel is not built yet");
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), 2);
    hx::StaticState::resetAll(); // a new run says it again
    NotBuiltYet("Seam::Member(%d): the panel is not built yet", 3);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Warning), 3);
}

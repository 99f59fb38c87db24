// The nine-slice sidecar of interface pictures: borders the painter can use, or none at all.

#include "engine/ui/UiSprites.h"

#include <gtest/gtest.h>

namespace {

TEST(UiSpriteMeta, BordersComeFromTheSliceAndUnusableOnesAreRefused) {
    hx::Sprite sprite;
    ASSERT_TRUE(hx::ui::UiSprites::applyMeta(R"({"slice": {"left": 14, "top": 2, "right": 14, "bottom": 0}})",
                                             sprite));
    EXPECT_EQ(sprite.borderLeft, 14);
    EXPECT_EQ(sprite.borderTop, 2);
    // The cases are words in place of a number, a negative border, 1e39, which lies beyond the
    // largest float of about 3.4e38, and JSON that breaks off before its value.
    for (const char* bad :
         {R"({"slice": {"left": "Infinity"}})", R"({"slice": {"top": "NaN"}})", R"({"slice": {"right": -1}})",
          R"({"slice": {"bottom": 1e39}})", R"({"slice": )"}) {
        // Each case starts from a fresh copy, so one refused text cannot affect the next.
        hx::Sprite other = sprite;
        EXPECT_FALSE(hx::ui::UiSprites::applyMeta(bad, other)) << bad;
        EXPECT_EQ(other.borderLeft, 14) << "a refused sidecar leaves the sprite alone: " << bad;
    }
}

} // namespace

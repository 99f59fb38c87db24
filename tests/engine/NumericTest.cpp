/*
 * Checks float-to-int truncation and the text conversion of floats and doubles at the edges of
 * their ranges. hx::truncToInt is compared with tables in which NaN, infinities and values outside
 * int give INT_MIN, so that result alone does not tell a valid INT_MIN from a failure. The format
 * functions are tested for the shortest text and, paired with the parse functions, for returning
 * the same bits.
 */
#include "engine/platform/Numeric.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr float kNanF = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Numeric, TruncFloatTable) {
    struct Case {
        float in;
        int out;
    };
    // Truncation goes toward zero, so -2.7 gives -2 and not -3. Floats just below 2^31 are 128
    // apart, so INT_MAX itself has no float.
    const Case cases[] = {
        {1.5f * 7, 10},
        {-2.7f, -2},
        {0.99f, 0},
        {-0.99f, 0},
        {-0.0f, 0},
        {FLT_MIN, 0},
        {2147483520.0f, 2147483520}, // the largest float below 2^31
        {-2147483648.0f, INT_MIN},   // exactly INT_MIN: valid
        {-2147483520.0f, -2147483520},
        {2147483648.0f, INT_MIN}, // 2^31: one past the range
        {1e10f, INT_MIN},
        {-1e10f, INT_MIN},
        {FLT_MAX, INT_MIN},
        {kNanF, INT_MIN},
        {-kNanF, INT_MIN},
        {kInfF, INT_MIN},
        {-kInfF, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hx::truncToInt(c.in), c.out) << c.in;
    }
}

TEST(Numeric, TruncDoubleTable) {
    struct Case {
        double in;
        int out;
    };
    // A double holds INT_MAX and fractions above it, so the limit is 2^31: 2147483647.999 still
    // fits, 2147483648.0 does not.
    const Case cases[] = {
        {10.5, 10},
        {-2.7, -2},
        {2147483647.0, INT_MAX},
        {2147483647.999, INT_MAX},
        {2147483648.0, INT_MIN},
        {-2147483647.5, -2147483647},
        {-2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e300, INT_MIN},
        {-1e300, INT_MIN},
        {5e-324, 0},
        {kNan, INT_MIN},
        {kInf, INT_MIN},
        {-kInf, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hx::truncToInt(c.in), c.out) << c.in;
    }
}

TEST(Numeric, AwkwardFloatsRoundTripBitEqual) {
    const float values[] = {0.1f,    1.2f,     1.0f / 3.0f, FLT_MIN,
                            FLT_MAX, -FLT_MAX, FLT_EPSILON, std::numeric_limits<float>::denorm_min(),
                            1e-40f, // denormal
                            -0.0f,   0.0f,     16777217.0f, std::nextafter(1.0f, 2.0f),
                            kInfF,   -kInfF};
    for (float v : values) {
        const std::string text = hx::formatFloat(v);
        // Not in the table, so a parse that reports success without writing cannot pass.
        float back = 12345.0f;
        ASSERT_TRUE(hx::parseFloat(text, back)) << text;
        // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << text;
    }
    // NaN is checked apart: it must come back as a NaN, whatever its bits.
    float nan = 0;
    ASSERT_TRUE(hx::parseFloat(hx::formatFloat(kNanF), nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(Numeric, AwkwardDoublesRoundTripBitEqual) {
    const double values[] = {0.1,
                             0.1 + 0.2,
                             1e-310,
                             std::numeric_limits<double>::denorm_min(),
                             DBL_MAX,
                             DBL_MIN,
                             -0.0,
                             1.0 / 3.0,
                             9007199254740993.0};
    for (double v : values) {
        const std::string text = hx::formatDouble(v);
        double back = 12345.0;
        ASSERT_TRUE(hx::parseDouble(text, back)) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v)) << text;
    }
}

TEST(Numeric, FormatIsShortest) {
    EXPECT_EQ(hx::formatFloat(0.1f), "0.1");
    EXPECT_EQ(hx::formatFloat(1.2f), "1.2");
    EXPECT_EQ(hx::formatFloat(-0.0f), "-0");
    EXPECT_EQ(hx::formatFloat(1e10f), "1e+10");
    // All 17 digits are needed, since "0.3" would parse to a different double.
    EXPECT_EQ(hx::formatDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(hx::formatDouble(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(Numeric, ParseRejectsAnythingButOneWholeNumber) {
    // strtod would accept several of these: it skips leading blanks, takes a plus sign and
    // hexadecimal, and stops quietly at trailing text.
    const char* bad[] = {"", " 1", "1 ", "+1", "1x", "abc", "1e", "--1", "0x10", "1,5", "1e999"};
    for (const char* text : bad) {
        // The 7 is a marker that a rejected parse must leave in place.
        float f = 7.0f;
        EXPECT_FALSE(hx::parseFloat(text, f)) << text;
        EXPECT_EQ(f, 7.0f) << text;
        double d = 7.0;
        EXPECT_FALSE(hx::parseDouble(text, d)) << text;
        EXPECT_EQ(d, 7.0) << text;
    }
    float f = 0;
    EXPECT_FALSE(hx::parseFloat("1e39", f)); // fine as a double, too large for a float
    EXPECT_TRUE(hx::parseFloat("1.5E3", f));
    EXPECT_EQ(f, 1500.0f);
    EXPECT_TRUE(hx::parseFloat("-2", f));
    EXPECT_EQ(f, -2.0f);
}

} // namespace

/*
 * Checks the shared random generator: its exact output for given seeds, the bounds and spread of
 * its integer and decimal ranges, and the scripted values that can replace its draws. The
 * generator is static, so seed, position and script carry over from call to call, and the order of
 * calls inside a test is part of what is checked. Tests that compare sequences seed again before
 * each run. Since the seeds are fixed, even the statistical checks give the same result on each
 * run.
 */
#include "engine/platform/Random.h"

#include "engine/platform/Log.h"

#include <array>
#include <cfloat>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using hx::Random;

// The generator is one global state. Resetting on both sides keeps a seed or an unused script from
// reaching the next test, also when a test stops early.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::reset(); }
    void TearDown() override { Random::reset(); }
};

// Pinned outputs: a change of algorithm or seeding changes every replay, so it must show up here.
TEST_F(RandomTest, FixedSeedGivesThePinnedSequence) {
    Random::initState(12345);
    const std::array<uint32_t, 4> raw = {2314518269u, 2498321016u, 2055377852u, 4042509560u};
    for (uint32_t expected : raw) {
        EXPECT_EQ(Random::nextRaw(), expected);
    }

    // Starts over, so these integers come from the same four draws as above. They agree with
    // scaling by the range: 2314518269 * 100 / 2^32 is about 53.9, which gives 53.
    Random::initState(12345);
    const std::array<int, 4> ints = {53, 58, 47, 94};
    for (int expected : ints) {
        EXPECT_EQ(Random::range(0, 100), expected);
    }
    // The fifth and sixth draws after seeding. Exact float comparison is intended, because a
    // difference in the last bit is already a different replay.
    EXPECT_EQ(Random::value(), 0.29518333f);
    EXPECT_EQ(Random::value(), 0.11734063f);
}

TEST_F(RandomTest, ResetIsSeedZero) {
    // Moves seed and position away from the starting state, so the reset has something to undo.
    Random::initState(99);
    Random::nextRaw();
    Random::reset();
    EXPECT_EQ(Random::nextRaw(), 3737715805u);
    EXPECT_EQ(Random::nextRaw(), 2584255861u);
    Random::initState(0);
    EXPECT_EQ(Random::nextRaw(), 3737715805u);
}

TEST_F(RandomTest, SameSeedSameSequenceOtherSeedDiffers) {
    Random::initState(7);
    std::vector<uint32_t> a;
    for (int i = 0; i < 16; ++i) {
        a.push_back(Random::nextRaw());
    }
    Random::initState(7);
    std::vector<uint32_t> b;
    for (int i = 0; i < 16; ++i) {
        b.push_back(Random::nextRaw());
    }
    // The sign must count: dropping it while seeding would make this equal to the sequence of seed
    // 7.
    Random::initState(-7);
    std::vector<uint32_t> c;
    for (int i = 0; i < 16; ++i) {
        c.push_back(Random::nextRaw());
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The first bound can come out and the second cannot, in either direction: (0, 10) gives 0 to 9
// and (10, 0) gives 1 to 10. Equal bounds give that one value.
struct IntCase {
    int a;
    int b;
    int64_t lowest; // inclusive bounds the results must stay within
    int64_t highest;
};

TEST_F(RandomTest, IntegerRangeBoundsTable) {
    // The rows from INT_MIN to INT_MAX span 2^32 - 1, which does not fit an int, so a width
    // computed in int would overflow.
    const IntCase cases[] = {
        {0, 10, 0, 9},
        {3, 4, 3, 3},
        {5, 5, 5, 5},
        {10, 0, 1, 10}, // reversed: b < v <= a
        {-3, -8, -7, -3},
        {4, 3, 4, 4},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1LL},
        {INT_MAX, INT_MIN, INT_MIN + 1LL, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
        {INT_MIN + 1, INT_MIN, INT_MIN + 1, INT_MIN + 1},
    };
    for (const IntCase& c : cases) {
        // Gives each row a repeatable seed made from its bounds. Unlike a sum, an exclusive or
        // cannot overflow at the int limits.
        Random::initState(c.a ^ c.b);
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::range(c.a, c.b);
            ASSERT_GE(v, c.lowest) << "range(" << c.a << ", " << c.b << ")";
            ASSERT_LE(v, c.highest) << "range(" << c.a << ", " << c.b << ")";
        }
    }
}

TEST_F(RandomTest, SmallRangesHitEveryValueAndNeverTheExcludedEnd) {
    std::map<int, int> forward;
    std::map<int, int> reversed;
    // About 1000 draws fall on each of the four values, so a value that never appears means a
    // wrong bound and not bad luck.
    for (int i = 0; i < 4000; ++i) {
        forward[Random::range(3, 7)]++;
        reversed[Random::range(7, 3)]++;
    }
    EXPECT_EQ(forward.size(), 4u);
    EXPECT_EQ(forward.begin()->first, 3);
    EXPECT_EQ(forward.rbegin()->first, 6);
    EXPECT_EQ(reversed.size(), 4u);
    EXPECT_EQ(reversed.begin()->first, 4);
    EXPECT_EQ(reversed.rbegin()->first, 7);
}

TEST_F(RandomTest, IntegerRangeIsEvenlySpread) {
    // A modulo or float-scaling mistake shows as buckets far from the mean.
    constexpr int kBuckets = 10;
    // The mean is 20000 per bucket and the tolerance 1000. The standard deviation is about 134, so
    // an even generator stays well inside.
    constexpr int kDraws = 200000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) {
        counts[static_cast<size_t>(Random::range(0, kBuckets))]++;
    }
    for (int count : counts) {
        EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets * 0.05);
    }
    // The full range splits evenly around zero as well.
    int negative = 0;
    // Here the standard deviation is about 71, against a tolerance of 600.
    for (int i = 0; i < 20000; ++i) {
        negative += Random::range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    }
    EXPECT_NEAR(negative, 10000, 600);
}

// A call whose result is already certain still moves the generator on by one, so the position in
// the sequence does not depend on the bounds. After range(5, 5) the next raw value must be the
// second one of the seed.
TEST_F(RandomTest, EqualBoundsStillTakeOneDraw) {
    Random::initState(42);
    Random::nextRaw();
    const uint32_t afterOne = Random::nextRaw();
    Random::initState(42);
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::nextRaw(), afterOne);
}

TEST_F(RandomTest, ValueCoversBothEndsInclusive) {
    // Both start at the opposite end, so the first draw replaces them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LE(lowest, 0.0001f);
    EXPECT_GE(highest, 0.9999f);

    // Both ends come out exactly (seeds found by search and pinned here).
    Random::initState(5898);
    for (int i = 0; i < 225; ++i) {
        Random::value();
    }
    EXPECT_EQ(Random::value(), 1.0f);
    Random::initState(621);
    for (int i = 0; i < 177; ++i) {
        Random::value();
    }
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST_F(RandomTest, DecimalRangeStaysWithinBothBoundsInEitherOrder) {
    struct Case {
        float a;
        float b;
    };
    // Going from -FLT_MAX to FLT_MAX is wider than a float can hold; a plain b - a in float would
    // become infinite and break the bounds checks below. Equal bounds must return the bound
    // itself.
    const Case cases[] = {{2.0f, 3.0f},        {3.0f, 2.0f},        {-1.0f, 1.0f},   {0.1f, 0.1f},
                          {-FLT_MAX, FLT_MAX}, {FLT_MAX, -FLT_MAX}, {1e-30f, 1e30f}, {-5.5f, -5.25f}};
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        float seenLo = hi;
        float seenHi = lo;
        for (int i = 0; i < 50000; ++i) {
            const float v = Random::range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        const float span = hi - lo;
        // The results must come within a thousandth of the span of both ends: for 2 to 3 that
        // means below 2.001 and above 2.999, where about 50 of the 50000 draws are expected at
        // each end.
        EXPECT_LE(seenLo, lo + span * 0.001f) << c.a << ".." << c.b;
        EXPECT_GE(seenHi, hi - span * 0.001f) << c.a << ".." << c.b;
    }
}

TEST_F(RandomTest, DecimalRangeReachesTheUpperBoundExactly) {
    // The draw that gives value() == 1 must give b itself, not a rounding step below it.
    Random::initState(5898);
    for (int i = 0; i < 225; ++i) {
        Random::value();
    }
    EXPECT_EQ(Random::range(0.1f, 0.7f), 0.7f);
}

// One queue feeds value() and both kinds of range. An entry is the result itself and not a
// fraction of the range: 0.5 in range(0, 2) gives 0.5, not 1.
TEST_F(RandomTest, ScriptedValuesComeInOrder) {
    Random::script({3, 0.25, 7.9, -2, 0.5, 9});
    EXPECT_EQ(Random::scriptedLeft(), 6u);
    EXPECT_EQ(Random::range(0, 10), 3);
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::range(0, 10), 7); // taken as an int toward zero
    EXPECT_EQ(Random::range(0, -5), -2);
    EXPECT_EQ(Random::range(0.0f, 2.0f), 0.5f);
    EXPECT_EQ(Random::range(10, 0), 9);
    EXPECT_EQ(Random::scriptedLeft(), 0u);

    // Afterwards the generator continues where it was.
    Random::reset();
    const uint32_t first = Random::nextRaw();
    Random::reset();
    // The scripted call must take no draw from the generator, so the next raw value is still the
    // first one after a reset.
    Random::script({1});
    Random::range(0, 2);
    EXPECT_EQ(Random::nextRaw(), first);
}

// A scripted value that does not fit is used up, logged as one error and replaced by a real draw
// within the bounds.
TEST_F(RandomTest, ScriptedValueOutsideTheRangeIsReportedAndDrawn) {
    struct Case {
        double scripted;
        int a;
        int b;
    };
    // The excluded end, beyond either end, the excluded end of a reversed range, a mismatch on equal bounds.
    const Case cases[] = {{10, 0, 10}, {-1, 0, 10}, {11, 0, 10}, {0, 10, 0}, {4, 5, 5}, {1e12, 0, 10}};
    for (const Case& c : cases) {
        Random::script({c.scripted});
        // The log count keeps growing across cases, so the difference is compared.
        const int errors = hx::Log::count(hx::LogLevel::Error);
        const int v = Random::range(c.a, c.b);
        EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 1) << c.scripted;
        if (c.a == c.b) {
            EXPECT_EQ(v, c.a);
        } else if (c.a < c.b) {
            EXPECT_TRUE(v >= c.a && v < c.b) << v;
        } else {
            EXPECT_TRUE(v > c.b && v <= c.a) << v;
        }
        EXPECT_EQ(Random::scriptedLeft(), 0u);
    }

    // 1.5 is too large for value(), 2.5 fits between 2 and 3, and -0.1 is below 0, which makes two
    // errors for three entries.
    Random::script({1.5, 2.5, -0.1});
    const int errors = hx::Log::count(hx::LogLevel::Error);
    const float v = Random::value();
    EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
    const float w = Random::range(3.0f, 2.0f);
    EXPECT_EQ(w, 2.5f); // inside a reversed range: fine
    Random::range(0.0f, 1.0f);
    EXPECT_EQ(hx::Log::count(hx::LogLevel::Error), errors + 2);
}

TEST_F(RandomTest, ClearScriptAndResetDropTheScript) {
    Random::script({1, 2, 3});
    Random::clearScript();
    EXPECT_EQ(Random::scriptedLeft(), 0u);
    Random::script({1, 2, 3});
    // A reset drops pending entries along with the seed, which the fixture relies on.
    Random::reset();
    EXPECT_EQ(Random::scriptedLeft(), 0u);
}

} // namespace

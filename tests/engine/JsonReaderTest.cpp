/*
 * Checks the pull-style JsonReader: the caller asks for the value it expects, and the reader
 * consumes it from a text view or records an error. Scalars are tested first, then walking nested
 * containers, then how errors stick, the nesting limit and the end of the view. A successful read
 * covers just one value, so finish() is what confirms that nothing else follows. After a failure
 * the reader stays failed, which lets callers loop first and check ok() once at the end.
 */
#include "engine/platform/JsonReader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

TEST(JsonReader, DecodesEscapesAndSurrogatePairsToUtf8) {
    struct Case {
        std::string json;
        std::string text;
    };
    const Case cases[] = {
        {R"("plain")", "plain"},
        {R"("")", ""},
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\n\r\t\b\f")", "\n\r\t\b\f"},
        {R"("\u0041\u00e9\u4e2D")", "Aé中"},
        {R"("\u0000x")", std::string("\0x", 2)},
        {R"("\ud83d\ude00!")", "😀!"},
        {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
        {"\"中文 raw\"", "中文 raw"},
        {R"("mixed 中\n文")", "mixed 中\n文"},
    };
    for (const auto& c : cases) {
        hx::JsonReader reader(c.json);
        // Old content must be replaced and not appended to; the empty-string row would otherwise
        // keep "stale".
        std::string out = "stale";
        EXPECT_TRUE(reader.readString(out)) << c.json << ": " << reader.describeError();
        EXPECT_EQ(out, c.text) << c.json;
        EXPECT_TRUE(reader.finish());
    }
}

TEST(JsonReader, RejectsBrokenStrings) {
    // Covers strings that end early, unknown or short escapes, a high surrogate without a low one
    // after it, a pair in the wrong order, raw control characters that JSON wants escaped, and
    // text not in double quotes.
    const char* cases[] = {
        R"("open)",     R"("\)",        R"("\x41")",         R"("\u12")",         R"("\u12G4")",
        R"("\ud800")",  R"("\ud800x")", R"("\ud800\u0041")", R"("\udc00\ud800")", "\"tab\there\"",
        "\"nl\nhere\"", R"('single')",  R"(unquoted)",
    };
    for (const char* json : cases) {
        hx::JsonReader reader(json);
        std::string out;
        EXPECT_FALSE(reader.readString(out)) << json;
        EXPECT_FALSE(reader.ok());
        EXPECT_FALSE(reader.errorMessage().empty());
    }
}

TEST(JsonReader, NumbersFollowTheJsonGrammar) {
    struct Case {
        const char* json;
        bool valid;
        double value;
    };
    // JSON allows no leading plus, no leading zeros and no bare point, and 1e999 is refused
    // because it does not fit a double. Non-finite values are accepted as quoted names in exactly
    // this spelling, so "nan" fails.
    const Case cases[] = {
        {"0", true, 0},
        {"-0", true, -0.0},
        {"12", true, 12},
        {"-3.25", true, -3.25},
        {"1e3", true, 1000},
        {"1E+3", true, 1000},
        {"25e-1", true, 2.5},
        {"0.5", true, 0.5},
        {"-", false, 0},
        {"+1", false, 0},
        {".5", false, 0},
        {"1.", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"01", false, 0},
        {"0x10", false, 0},
        {"Infinity", false, 0},
        {"nan", false, 0},
        {"1e999", false, 0},
        {"- 1", false, 0},
        {"\"NaN\"", true, std::numeric_limits<double>::quiet_NaN()},
        {"\"Infinity\"", true, std::numeric_limits<double>::infinity()},
        {"\"-Infinity\"", true, -std::numeric_limits<double>::infinity()},
        {"\"nan\"", false, 0},
    };
    for (const auto& c : cases) {
        hx::JsonReader reader(c.json);
        double value = 0;
        // finish() turns leftover text into a failure, so 01 or 0x10 is refused even if reading
        // were to stop after the first 0.
        bool ok = reader.readDouble(value) && reader.finish();
        EXPECT_EQ(ok, c.valid) << c.json << ": " << reader.describeError();
        if (ok && c.valid) {
            // NaN compares unequal to itself, so it needs its own check.
            if (std::isnan(c.value)) {
                EXPECT_TRUE(std::isnan(value));
            } else {
                EXPECT_EQ(value, c.value) << c.json;
                // -0.0 == 0.0 is true, so the sign bit is compared separately to prove that "-0"
                // keeps its sign.
                EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.json;
            }
        }
    }
}

TEST(JsonReader, IntegersMustBeIntegralAndFit) {
    struct Case {
        const char* json;
        bool valid;
        std::int64_t value;
    };
    // The two limits of the 64-bit range pass and one above the maximum fails instead of wrapping.
    // The written form counts as well as the value: 1.0 and 1e2 are whole numbers but are refused
    // for their fraction and exponent.
    const Case cases[] = {
        {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", false, 0},
        {"1.0", false, 0},
        {"1e2", false, 0},
        {"\"1\"", false, 0},
        {"true", false, 0},
    };
    for (const auto& c : cases) {
        hx::JsonReader reader(c.json);
        std::int64_t value = 0;
        EXPECT_EQ(reader.readInt64(value), c.valid) << c.json;
        if (c.valid) {
            EXPECT_EQ(value, c.value);
        }
    }
    std::uint64_t u = 1;
    hx::JsonReader big("18446744073709551615");
    EXPECT_TRUE(big.readUint64(u));
    EXPECT_EQ(u, std::numeric_limits<std::uint64_t>::max());
    // Minus zero is still zero and so fits an unsigned value, while -1 does not. The variable
    // holds the maximum from the read before, so reading 0 shows that it was written.
    hx::JsonReader negativeZero("-0");
    EXPECT_TRUE(negativeZero.readUint64(u));
    EXPECT_EQ(u, 0u);
    hx::JsonReader negative("-1");
    EXPECT_FALSE(negative.readUint64(u));
}

TEST(JsonReader, WalksObjectsAndArraysAndSkipsWhatNobodyAskedFor) {
    // The skipped value has an escaped quote and closing brackets inside a string; counting
    // brackets without honouring strings would end the skip too early.
    hx::JsonReader reader(R"( { "skip" : {"x": [1, 2.5e3, "s\"}]", null, true, {}]}, "list": [10, 20],
                                "empty": [], "last": "end" } )");
    ASSERT_TRUE(reader.beginObject());
    std::string_view key;
    std::vector<std::string> keys;
    std::vector<std::int64_t> list;
    std::string last;
    // After nextKey() the value has to be consumed, by reading or by skipping, before the next key
    // can be asked for.
    while (reader.nextKey(key)) {
        // The key is a view, so it is copied into an owned string to outlive the loop step.
        keys.emplace_back(key);
        if (key == "list" || key == "empty") {
            ASSERT_EQ(reader.peek(), hx::JsonToken::ArrayBegin);
            ASSERT_TRUE(reader.beginArray());
            while (reader.nextElement()) {
                // Appends a zero and reads straight into it. The "empty" array never enters the
                // loop and so adds nothing to the list.
                ASSERT_TRUE(reader.readInt64(list.emplace_back()));
            }
        } else if (key == "last") {
            ASSERT_TRUE(reader.readString(last));
        } else {
            ASSERT_TRUE(reader.skipValue());
        }
    }
    // The loop ends both at the closing brace and on an error, so ok() is needed to tell them
    // apart.
    ASSERT_TRUE(reader.ok()) << reader.describeError();
    EXPECT_TRUE(reader.finish());
    EXPECT_EQ(keys, (std::vector<std::string>{"skip", "list", "empty", "last"}));
    EXPECT_EQ(list, (std::vector<std::int64_t>{10, 20}));
    EXPECT_EQ(last, "end");
}

TEST(JsonReader, PeekReportsTheNextTokenWithoutConsumingIt) {
    hx::JsonReader reader(R"([{}, "s", -1, true, null])");
    ASSERT_TRUE(reader.beginArray());
    std::vector<hx::JsonToken> tokens;
    while (reader.nextElement()) {
        tokens.push_back(reader.peek());
        EXPECT_EQ(reader.peek(), tokens.back()) << "peeking twice sees the same token";
        // peek() leaves the value in place, so it must be skipped for the loop to move on.
        ASSERT_TRUE(reader.skipValue());
    }
    // With the outer array closed, nothing remains to be read.
    EXPECT_EQ(reader.peek(), hx::JsonToken::End);
    EXPECT_EQ(tokens,
              (std::vector<hx::JsonToken>{hx::JsonToken::ObjectBegin, hx::JsonToken::String,
                                          hx::JsonToken::Number, hx::JsonToken::Bool, hx::JsonToken::Null}));
}

TEST(JsonReader, TheFirstErrorSticksAndEveryLaterCallFailsFast) {
    hx::JsonReader reader(R"([1, x, 3] trailing)");
    ASSERT_TRUE(reader.beginArray());
    std::int64_t value = 0;
    ASSERT_TRUE(reader.nextElement());
    ASSERT_TRUE(reader.readInt64(value));
    // Succeeds because something follows the comma; the bad character is noticed when the value
    // itself is read.
    ASSERT_TRUE(reader.nextElement());
    EXPECT_FALSE(reader.readInt64(value));
    // Offsets count from 0: [ is 0, 1 is 1, the comma 2, the space 3 and x 4.
    EXPECT_EQ(reader.errorOffset(), 4u);
    const std::string first = reader.describeError();
    EXPECT_EQ(first, "offset 4: expected an integer, found an invalid character");

    std::string s;
    std::string_view key;
    bool b;
    // Calls of different kinds now fail, whatever the remaining text holds, and leave the first
    // message in place so that it still points at the real cause.
    EXPECT_FALSE(reader.nextElement());
    EXPECT_FALSE(reader.readString(s));
    EXPECT_FALSE(reader.readBool(b));
    EXPECT_FALSE(reader.nextKey(key));
    EXPECT_FALSE(reader.skipValue());
    EXPECT_FALSE(reader.tryNull());
    EXPECT_FALSE(reader.finish());
    EXPECT_EQ(reader.peek(), hx::JsonToken::Invalid);
    // An error reported by the caller does not overwrite the earlier one either.
    reader.fail("a later complaint");
    EXPECT_EQ(reader.describeError(), first);
}

// Nesting is bounded so that deeply nested input cannot grow the reader's work without limit. Four
// levels pass with a limit of 4, and the fifth opening bracket, at offset 4, is the one reported.
// Objects count towards the limit in the same way as arrays.
TEST(JsonReader, DepthLimitStopsHostileNesting) {
    hx::JsonReader within("[[[[1]]]]", 4);
    EXPECT_TRUE(within.skipValue() && within.finish()) << within.describeError();
    hx::JsonReader beyond("[[[[[1]]]]]", 4);
    EXPECT_FALSE(beyond.skipValue());
    EXPECT_EQ(beyond.describeError(), "offset 4: nesting deeper than 4 levels");
    hx::JsonReader objects(R"({"a":{"a":{"a":{"a":{"a":1}}}}})", 4);
    EXPECT_FALSE(objects.skipValue());
}

TEST(JsonReader, NeverReadsPastTheEndOfTheView) {
    // The view stops before the rest of the buffer; nothing after it may be taken in.
    const std::string buffer = "123456 \"abc\" truefalse";
    std::int64_t value = 0;
    // The view holds "123" although more digits follow in the buffer, so reading on to a non-digit
    // would return 123456.
    hx::JsonReader number(std::string_view(buffer).substr(0, 3));
    EXPECT_TRUE(number.readInt64(value));
    EXPECT_EQ(value, 123);
    EXPECT_TRUE(number.finish());

    // Four characters from offset 7 are the opening quote and abc.
    hx::JsonReader string(std::string_view(buffer).substr(7, 4));
    std::string s;
    EXPECT_FALSE(string.readString(s)) << "the closing quote lies outside the view";

    bool b = false;
    // The view holds "tru"; the missing e is the next byte in the buffer and must not complete the
    // literal.
    hx::JsonReader literal(std::string_view(buffer).substr(13, 3));
    EXPECT_FALSE(literal.readBool(b));

    // Exact-size heap copies of every prefix of a tricky value, for the sanitizer build.
    const std::string tricky = R"(["\ud83d\ude00", -1.5e-3, {"k": [true, false, null]}, "\u00e9"])";
    // Stops one short of the full text. The closing bracket is its last character, so no shorter
    // prefix, including the empty one, is a complete value.
    for (std::size_t length = 0; length < tricky.size(); ++length) {
        // With no spare bytes behind the copy, a read even one past the end leaves the allocation
        // and can be detected.
        auto bytes = std::make_unique<char[]>(length);
        std::copy(tricky.begin(), tricky.begin() + static_cast<std::ptrdiff_t>(length), bytes.get());
        hx::JsonReader reader(std::string_view(bytes.get(), length));
        EXPECT_FALSE(reader.skipValue() && reader.finish()) << length;
    }
}

} // namespace

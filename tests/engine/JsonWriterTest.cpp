/*
 * Pins the exact text that hx::JsonWriter produces, by feeding it short call sequences and
 * comparing the whole output string. The writer appends to a string that the test owns, so each
 * writer gets its own string, which is read after the last call. The tests cover separators and
 * nesting, the indented form, string escaping, and numbers, including the floats that JSON has no
 * literal for.
 */
#include "engine/platform/JsonWriter.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(JsonWriter, CompactOutputSeparatesValuesAndKeys) {
    std::string out = "prefix:"; // the writer appends, it never clears
    hx::JsonWriter w(out);
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.integer(1);
    // Empty containers in mid-array check that closing one leaves the outer array expecting a
    // comma: 1,{},[],null and not 1,{}[]null.
    w.beginObject();
    w.endObject();
    w.beginArray();
    w.endArray();
    w.null();
    w.boolean(false);
    w.endArray();
    w.key("b");
    w.boolean(true);
    w.key("c");
    w.beginObject();
    w.key("d");
    w.string("");
    w.endObject();
    w.endObject();
    EXPECT_EQ(out, R"(prefix:{"a":[1,{},[],null,false],"b":true,"c":{"d":""}})");
}

TEST(JsonWriter, PrettyOutputIndentsByTwoAndKeepsEmptyContainersShut) {
    std::string out;
    hx::JsonWriter w(out, true);
    w.beginObject();
    w.key("list");
    w.beginArray();
    w.integer(1);
    w.beginArray();
    w.endArray();
    w.endArray();
    w.key("obj");
    w.beginObject();
    w.endObject();
    w.endObject();
    EXPECT_EQ(out, "{\n  \"list\": [\n    1,\n    []\n  ],\n  \"obj\": {}\n}");
}

TEST(JsonWriter, EscapesOnlyWhatJsonRequiresAndKeepsUtf8) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The length 3 is needed for the case that starts with a NUL: built from the bare literal, the
    // string would end at that byte and be empty.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"\"q\"", R"("\"q\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f/", "\"\x7f/\""},
        {"中文 ü 😀", "\"中文 ü 😀\""},
        {"a\"中\"b", R"("a\"中\"b")"},
    };
    for (const auto& c : cases) {
        std::string out;
        hx::JsonWriter w(out);
        w.string(c.in);
        EXPECT_EQ(out, c.out);
    }
    // Keys need escaping too, since a raw quote would end the key early.
    std::string key;
    hx::JsonWriter w(key);
    w.beginObject();
    w.key("we\"ird");
    w.integer(0);
    w.endObject();
    EXPECT_EQ(key, R"({"we\"ird":0})");
}

TEST(JsonWriter, NumbersAreShortestAndSpecialFloatsAreStrings) {
    auto write = [](auto emit) {
        std::string out;
        hx::JsonWriter w(out);
        emit(w);
        return out;
    };
    EXPECT_EQ(write([](auto& w) { w.integer(std::numeric_limits<std::int64_t>::min()); }),
              "-9223372036854775808");
    EXPECT_EQ(write([](auto& w) { w.unsignedInteger(std::numeric_limits<std::uint64_t>::max()); }),
              "18446744073709551615");
    EXPECT_EQ(write([](auto& w) { w.number(0.1f); }), "0.1") << "floats print as floats, not widened";
    EXPECT_EQ(write([](auto& w) { w.number(0.1); }), "0.1");
    EXPECT_EQ(write([](auto& w) { w.number(-0.0); }), "-0");
    EXPECT_EQ(write([](auto& w) { w.number(1e300); }), "1e+300");
    // NaN and the infinities are expected in quotes, which keeps the output valid JSON.
    EXPECT_EQ(write([](auto& w) { w.number(std::numeric_limits<double>::quiet_NaN()); }), "\"NaN\"");
    EXPECT_EQ(write([](auto& w) { w.number(std::numeric_limits<float>::infinity()); }), "\"Infinity\"");
    EXPECT_EQ(write([](auto& w) { w.number(-std::numeric_limits<double>::infinity()); }), "\"-Infinity\"");
}

} // namespace

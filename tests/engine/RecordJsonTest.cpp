/*
 * Exercises the conversion between C++ records and JSON text in both directions, plus the
 * insertion-ordered map that records can hold. The types at the top are fixtures whose field lists
 * drive the writer and the reader. makeRich fills the largest of them with extreme values, and
 * parseOrFail turns text back into an object for comparison. Later tests feed the reader partial,
 * reordered, malformed, truncated and deeply nested input and check the error path and offset it
 * reports. The last three tests use hx::OrderedMap directly, without JSON. Each test builds its
 * own data, so none depends on the order they run in.
 */
#include "engine/platform/RecordJson.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace rjtest {

// The values run from 0 to 3 without gaps. The error tests rely on that: 4 fits the underlying
// byte but is no declared value, while 300 already fails the 0..255 range check.
enum class Colour : std::uint8_t { Light, Wind, Water, Fire };
HX_ENUM_NAMES(Colour, Light, Wind, Water, Fire)

// No value names: numbers only.
enum class Tier : int { Low = 1, High = 5 };

struct Skill {
    std::string Id;
    int Level = 0;
    // The order of this list is the order of the keys in the written text, and the names given
    // here are the JSON keys.
    HX_FIELDS(Id, Level)
    bool operator==(const Skill&) const = default;
};

struct Unit {
    std::string Name;
    Colour Element = Colour::Light;
    std::vector<Skill> Skills;
    HX_FIELDS(Name, Element, Skills)
    bool operator==(const Unit&) const = default;
};

// Inherited fields share one JSON object with Rank rather than nesting under a key for the base. A
// Hero is therefore read from text such as {"Name":"x","Rank":9}.
struct Hero : Unit {
    int Rank = 0;
    HX_FIELDS_EXTEND(Unit, Rank)
    bool operator==(const Hero&) const = default;
};

// A type that is not a record, made serialisable through the customisation point.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

} // namespace rjtest

// The specialisation sits outside rjtest because it has to be declared in a namespace that
// encloses hx. It also has to come before Rich, whose Palette field needs it, so that the general
// codec is not instantiated for Rgb first.
template <> struct hx::JsonCodec<rjtest::Rgb> {
    static void write(JsonWriter& out, const rjtest::Rgb& c, const JsonOptions&) {
        // Eight bytes hold '#', six hex digits and the terminator. {255, 0, 16} becomes "#ff0010";
        // the 02 width keeps the zero digits, which the fixed length check in read depends on.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
        out.string(text);
    }
    // The colour is assigned only after every check has passed, so a rejected string leaves c as
    // it was.
    static bool read(JsonReader& in, rjtest::Rgb& c, const JsonOptions&) {
        std::string_view text;
        if (!in.readStringView(text)) {
            return false;
        }
        // sscanf needs unsigned int targets for %x, hence the wider temporaries and the narrowing
        // afterwards. Two hex digits give at most 255, so nothing is lost.
        unsigned r, g, b;
        // The length is tested first because sscanf ignores whatever follows the third pair, so
        // "#0102034" would otherwise pass. The view is copied into a string because sscanf needs a
        // terminated one.
        if (text.size() != 7 || std::sscanf(std::string(text).c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) {
            // Reporting at the start of the value makes the offset point to the opening quote, not
            // past the string that was just consumed.
            return in.failAt(in.valueOffset(), "not a colour");
        }
        c = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
        return true;
    }
};

namespace rjtest {

// Holds one field for each kind of value the codec handles, including nested, optional and keyed
// ones. The rejection tests address these fields by name, so renaming one changes the expected
// error texts too.
struct Rich {
    bool Flag = false;
    std::int8_t I8 = 0;
    std::uint8_t U8 = 0;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    std::string Text;
    Colour Element = Colour::Light;
    Tier Level = Tier::Low;
    Hero Leader;
    std::vector<Unit> Units;
    std::array<int, 3> Fixed{};
    std::vector<std::vector<int>> Jagged;
    // Three rows of two: both extents are fixed, so a short row is an error at that row, for
    // example Matrix[2], and not at the whole field.
    std::array<std::array<int, 2>, 3> Matrix{};
    std::vector<std::string> Lines;
    std::vector<bool> Bits;
    std::vector<Colour> Elements;
    std::optional<int> MaybeInt;
    std::optional<std::vector<int>> MaybeList;
    std::optional<Skill> MaybeSkill;
    hx::OrderedMap<std::string, int> Counters;
    // JSON keys are strings, so integer and enum keys have to be converted on the way out and
    // parsed on the way in. The invalid key cases below go through these two maps.
    hx::OrderedMap<int, Skill> ById;
    hx::OrderedMap<Colour, int> PerElement;
    std::map<std::string, double> Table;
    std::vector<Rgb> Palette;
    // A new member has to be added here as well. The defaulted comparison covers every member, so
    // one that is set in makeRich but left out of this list comes back with its default and breaks
    // the round trip.
    HX_FIELDS(Flag, I8, U8, I16, U16, I32, U32, I64, U64, F, D, Text, Element, Level, Leader, Units, Fixed,
              Jagged, Matrix, Lines, Bits, Elements, MaybeInt, MaybeList, MaybeSkill, Counters, ById,
              PerElement, Table, Palette)
    bool operator==(const Rich&) const = default;
};

// Picks values at the edges of each type, where a wrong width, sign or escape shows. The
// round-trip, reordering and truncation tests all start from this record.
Rich makeRich() {
    Rich r;
    r.Flag = true;
    r.I8 = -128;
    r.U8 = 255;
    r.I16 = -32768;
    r.U16 = 65535;
    r.I32 = std::numeric_limits<std::int32_t>::min();
    r.U32 = std::numeric_limits<std::uint32_t>::max();
    r.I64 = std::numeric_limits<std::int64_t>::min();
    r.U64 = std::numeric_limits<std::uint64_t>::max();
    // Neither 0.1 nor one third has an exact binary form, so the text needs enough digits to lead
    // back to the same value.
    r.F = 0.1f;
    r.D = 1.0 / 3.0;
    // Mixes multi-byte characters with quotes, a backslash and control characters that need
    // escaping. The space after \x01 matters: a hex escape takes every hex digit that follows, so
    // the 'e' of "end" would otherwise join it.
    r.Text = "火焰之心 \"quoted\" back\\slash\nnew line\ttab \x01 end";
    r.Element = Colour::Water;
    r.Level = Tier::High;
    r.Leader.Name = "龙骑士";
    r.Leader.Element = Colour::Fire;
    r.Leader.Skills = {{"slash", 3}, {"guard", 1}};
    r.Leader.Rank = 7;
    // The second unit has an empty name and no skills, so empty strings and empty arrays are also
    // covered inside a list of records.
    r.Units = {{"弓手", Colour::Wind, {{"volley", 2}}}, {"", Colour::Light, {}}};
    r.Fixed = {1, -2, 3};
    r.Jagged = {{1, 2, 3}, {}, {4}, {5, 6}};
    r.Matrix = {{{1, 2}, {3, 4}, {5, 6}}};
    r.Lines = {"第一行", "", "tab\there", "\u00e9\U0001F600"};
    r.Bits = {true, false, true, true};
    r.Elements = {Colour::Fire, Colour::Light};
    // The three optionals cover different states: a present zero, a present but empty list, and no
    // value. A codec that took zero or empty for null would fail the comparison.
    r.MaybeInt = 0;
    r.MaybeList = std::vector<int>{};
    r.MaybeSkill = std::nullopt;
    // The keys are deliberately out of sorted order, here and in the next two maps. Map equality
    // includes order, so a reader or writer that sorted them would be caught.
    r.Counters.insert_or_assign("zeta", 1);
    r.Counters.insert_or_assign("alpha", 2);
    r.Counters.insert_or_assign("中", 3);
    r.ById.insert_or_assign(42, Skill{"answer", 1});
    r.ById.insert_or_assign(-7, Skill{"negative", 2});
    r.ById.insert_or_assign(3, Skill{"three", 3});
    r.PerElement.insert_or_assign(Colour::Water, 5);
    r.PerElement.insert_or_assign(Colour::Light, 6);
    // std::map iterates by key, so "a" is written before "b" whatever the order here.
    r.Table = {{"b", 2.5}, {"a", -1e-300}};
    r.Palette = {{255, 0, 16}, {1, 2, 3}};
    return r;
}

// Local classes cannot hold the member template HX_FIELDS declares, so the fixtures live here.
struct Small {
    int A = 1;
    Colour E = Colour::Wind;
    std::optional<int> None;
    // The empty inner row checks that the pretty form keeps an empty array as [] on one line.
    std::vector<std::vector<int>> Rows{{1}, {}};
    hx::OrderedMap<int, bool> Keys;
    std::string S = "中\"\\\n\x1f";
    HX_FIELDS(A, E, None, Rows, Keys, S)
};

// Has no equality operator because == is the wrong test for these values; the float test compares
// them bit by bit instead.
struct Awkward {
    std::vector<float> Floats;
    std::vector<double> Doubles;
    HX_FIELDS(Floats, Doubles)
};

struct Holder {
    // The non-empty default is what lets a test tell a missing key, which leaves {9}, from null
    // and from [].
    std::optional<std::vector<int>> List = std::vector<int>{9};
    std::optional<Skill> Extra;
    HX_FIELDS(List, Extra)
};

struct EnumPair {
    Colour C = Colour::Light;
    Tier T = Tier::Low;
    HX_FIELDS(C, T)
};

// Starts from T's own defaults, so fields absent from the text keep them. A failed parse is
// recorded with EXPECT and the object is still returned, since the ASSERT macros work only in
// functions returning void.
template <class T> T parseOrFail(std::string_view text, const hx::JsonOptions& options = {}) {
    T out{};
    hx::ReadResult result = hx::fromJson(text, out, options);
    EXPECT_TRUE(result.ok) << result.error << "\n" << text;
    return out;
}

TEST(RecordJson, RoundTripsEveryFieldKindInEveryMode) {
    const Rich original = makeRich();
    for (bool pretty : {false, true}) {
        // Together with the outer loop this gives four layouts. The same options go to the writer
        // and the reader.
        for (bool names : {false, true}) {
            hx::JsonOptions options;
            options.pretty = pretty;
            options.enumsAsNames = names;
            std::string text = hx::toJson(original, options);
            Rich back = parseOrFail<Rich>(text, options);
            EXPECT_EQ(back, original) << text;
            // The written form is stable: writing the read record gives the same bytes.
            EXPECT_EQ(hx::toJson(back, options), text);
        }
    }
}

TEST(RecordJson, WritesDeclaredOrderAndTheDocumentedShapes) {
    Small small;
    // 10 goes in before -2, and the expected text lists them that way, so integer keys are neither
    // sorted numerically nor as text.
    small.Keys.insert_or_assign(10, true);
    small.Keys.insert_or_assign(-2, false);
    EXPECT_EQ(
        hx::toJson(small),
        R"({"A":1,"E":1,"None":null,"Rows":[[1],[]],"Keys":{"10":true,"-2":false},"S":"中\"\\\n\u001f"})");

    hx::JsonOptions named;
    named.enumsAsNames = true;
    named.pretty = true;
    // The pretty form indents by two spaces and ends with a newline, which the compact form above
    // lacks. The truncation test allows for that last newline.
    EXPECT_EQ(hx::toJson(small, named), "{\n"
                                        "  \"A\": 1,\n"
                                        "  \"E\": \"Wind\",\n"
                                        "  \"None\": null,\n"
                                        "  \"Rows\": [\n"
                                        "    [\n"
                                        "      1\n"
                                        "    ],\n"
                                        "    []\n"
                                        "  ],\n"
                                        "  \"Keys\": {\n"
                                        "    \"10\": true,\n"
                                        "    \"-2\": false\n"
                                        "  },\n"
                                        "  \"S\": \"中\\\"\\\\\\n\\u001f\"\n"
                                        "}\n");
}

// Compares representations because == calls 0.0 and -0.0 equal and a NaN unequal to itself. Both
// arguments share one type, so a float is not widened before the comparison.
template <class F> bool sameBits(F a, F b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(RecordJson, FloatsRoundTripBitForBitIncludingSpecialValues) {
    using FL = std::numeric_limits<float>;
    using DL = std::numeric_limits<double>;
    Awkward a;
    // Includes signed zeros, subnormals, both ends of the range and the non-finite values.
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal is rounded to 16777216 before
    // the writer sees it.
    a.Floats = {0.0f,        -0.0f,        0.1f,          1.0f / 3.0f,    FL::denorm_min(), FL::min(),
                FL::max(),   FL::lowest(), FL::epsilon(), FL::infinity(), -FL::infinity(),  FL::quiet_NaN(),
                16777217.0f, 1e-40f};
    a.Doubles = {0.0,
                 -0.0,
                 0.1,
                 1.0 / 3.0,
                 DL::denorm_min(),
                 DL::min(),
                 DL::max(),
                 DL::lowest(),
                 DL::epsilon(),
                 DL::infinity(),
                 -DL::infinity(),
                 DL::quiet_NaN(),
                 9007199254740993.0,
                 5e-324,
                 123456789.125};
    std::string text = hx::toJson(a);
    // JSON has no number syntax for these values, so they travel as strings. A bare NaN is
    // rejected, as the error table expects.
    EXPECT_NE(text.find("\"NaN\""), std::string::npos);
    EXPECT_NE(text.find("\"Infinity\""), std::string::npos);
    EXPECT_NE(text.find("\"-Infinity\""), std::string::npos);
    // The comma in the pattern keeps it from matching a longer number such as -0.5.
    EXPECT_NE(text.find("-0,"), std::string::npos) << "negative zero keeps its sign: " << text;

    Awkward back = parseOrFail<Awkward>(text);
    // The size checks are fatal because the loops below index both vectors by the original's
    // length.
    ASSERT_EQ(back.Floats.size(), a.Floats.size());
    ASSERT_EQ(back.Doubles.size(), a.Doubles.size());
    for (std::size_t i = 0; i < a.Floats.size(); ++i) {
        EXPECT_TRUE(sameBits(back.Floats[i], a.Floats[i])) << "float " << i << " in " << text;
    }
    for (std::size_t i = 0; i < a.Doubles.size(); ++i) {
        EXPECT_TRUE(sameBits(back.Doubles[i], a.Doubles[i])) << "double " << i << " in " << text;
    }
}

TEST(RecordJson, OptionalKeepsNullEmptyAndMissingApart) {
    Holder fromNull = parseOrFail<Holder>(R"({"List":null})");
    EXPECT_FALSE(fromNull.List.has_value());

    Holder fromEmpty = parseOrFail<Holder>(R"({"List":[]})");
    ASSERT_TRUE(fromEmpty.List.has_value());
    EXPECT_TRUE(fromEmpty.List->empty());

    Holder fromMissing = parseOrFail<Holder>(R"({})");
    ASSERT_TRUE(fromMissing.List.has_value());
    EXPECT_EQ(*fromMissing.List, std::vector<int>{9}) << "a missing key keeps the value already there";

    // Extra starts out empty, so reading an object has to create the Skill first and then fill in
    // the keys that are present.
    Holder withExtra = parseOrFail<Holder>(R"({"Extra":{"Id":"x"}})");
    ASSERT_TRUE(withExtra.Extra.has_value());
    EXPECT_EQ(withExtra.Extra->Id, "x");

    // And the writer keeps the three apart too.
    Holder none;
    // The default holds {9}, so it has to be cleared to get null; emplace then makes a present but
    // empty list.
    none.List.reset();
    EXPECT_EQ(hx::toJson(none), R"({"List":null,"Extra":null})");
    none.List.emplace();
    EXPECT_EQ(hx::toJson(none), R"({"List":[],"Extra":null})");
}

// Reads into an object that already has values, which makes parsing an update: Rank is replaced
// and Name survives.
TEST(RecordJson, MissingFieldsKeepValuesAndUnknownFieldsAreSkipped) {
    Hero hero;
    hero.Name = "kept";
    hero.Rank = 3;
    // The skipped string contains an escaped quote followed by a brace. A skipper that only
    // counted braces, without following string escapes, would end the object too early.
    hx::ReadResult result = hx::fromJson(R"({"Rank": 9, "Future": {"a": [1, {"b": null}], "c": "\"}"},
                                            "Later": [[], {}], "Num": -1.5e3, "T": true})",
                                         hero);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(hero.Name, "kept");
    EXPECT_EQ(hero.Rank, 9);

    hx::JsonOptions strict;
    strict.rejectUnknownFields = true;
    Rich rich;
    // The path names the object holding the stray key, Leader.Skills[0], and the misspelt key
    // itself is quoted after it.
    result = hx::fromJson(R"({"Leader": {"Skills": [{"Id": "a", "Levle": 2}]}})", rich, strict);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("field Leader.Skills[0]: unknown field \"Levle\""), std::string::npos)
        << result.error;
}

TEST(RecordJson, MatchesFieldsInAnyOrderAndTheLastDuplicateWins) {
    // Every field of the rich record, written backwards: the declared-order fast path misses every time.
    const Rich original = makeRich();
    std::vector<std::pair<std::string, std::string>> members;
    // The lambda is generic because each field arrives with its own type. Every value gets a fresh
    // writer and string, so it can be placed anywhere in the rebuilt object.
    hx::forEachField(original, [&](const char* name, const auto& field) {
        std::string value;
        hx::JsonWriter writer(value);
        hx::appendJson(writer, field);
        members.emplace_back(name, value);
    });
    std::string reversed = "{";
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        // Each member after the first brings its own leading comma. The names go in without
        // escaping because they are plain C++ identifiers.
        reversed += (it == members.rbegin() ? "\"" : ",\"") + it->first + "\":" + it->second;
    }
    reversed += "}";
    EXPECT_EQ(parseOrFail<Rich>(reversed), original);

    Skill skill = parseOrFail<Skill>(R"({"Level":1,"Id":"first","Level":2,"Id":"second"})");
    EXPECT_EQ(skill, (Skill{"second", 2}));
    // A repeated map key overwrites the earlier value and adds no second entry, so "a" ends up as
    // 3 and the size stays 2.
    auto counters = parseOrFail<hx::OrderedMap<std::string, int>>(R"({"a":1,"b":2,"a":3})");
    EXPECT_EQ(counters.size(), 2u);
    EXPECT_EQ(*counters.find("a"), 3);
}

TEST(RecordJson, MapsKeepInsertionOrderAcrossARoundTrip) {
    hx::OrderedMap<std::string, int> map;
    for (const char* key : {"zeta", "alpha", "mid", "beta"}) {
        // operator[] creates the entry on first use, and that fixes its position. The values are
        // the key lengths, for example 4 for "zeta".
        map[key] = static_cast<int>(std::strlen(key));
    }
    // Removing an entry from the middle checks that the later ones close up in their old order.
    map.erase("alpha");
    std::string text = hx::toJson(map);
    EXPECT_EQ(text, R"({"zeta":4,"mid":3,"beta":4})");
    auto back = parseOrFail<hx::OrderedMap<std::string, int>>(text);
    std::vector<std::string> order;
    for (const auto& [key, value] : back) {
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"zeta", "mid", "beta"}));
}

TEST(RecordJson, EnumsAreReadFromNamesOrDeclaredNumbers) {
    hx::JsonOptions named;
    named.enumsAsNames = true;
    EnumPair e;
    e.C = Colour::Fire;
    e.T = Tier::High;
    EXPECT_EQ(hx::toJson(e), R"({"C":3,"T":5})");
    EXPECT_EQ(hx::toJson(e, named), R"({"C":"Fire","T":5})") << "an enum without names stays a number";
    // A value without a name is still written (as its number) rather than lost.
    e.C = static_cast<Colour>(9);
    // Writing is more lenient than reading here: the error table expects a Colour number outside
    // the declared values to be refused.
    EXPECT_EQ(hx::toJson(e, named), R"({"C":9,"T":5})");

    // Reading accepts both forms whichever way enumsAsNames is set, so a document can be read
    // without knowing how it was written.
    for (const hx::JsonOptions& options : {hx::JsonOptions{}, named}) {
        EXPECT_EQ(parseOrFail<EnumPair>(R"({"C":"Water"})", options).C, Colour::Water);
        EXPECT_EQ(parseOrFail<EnumPair>(R"({"C":2})", options).C, Colour::Water);
        EXPECT_EQ(parseOrFail<EnumPair>(R"({"T":5})", options).T, Tier::High);
    }
    // Without value names there is nothing to check a number against.
    EXPECT_EQ(parseOrFail<EnumPair>(R"({"T":2})").T, static_cast<Tier>(2));
}

TEST(RecordJson, CustomCodecsNestLikeBuiltInKinds) {
    Rich rich = makeRich();
    std::string text = hx::toJson(rich);
    EXPECT_NE(text.find(R"("Palette":["#ff0010","#010203"])"), std::string::npos) << text;
    Rich back;
    hx::ReadResult result = hx::fromJson(R"({"Palette":["#000000","oops"]})", back);
    EXPECT_FALSE(result.ok);
    // Offset 22 is the opening quote of "oops": the key takes 1 to 9, the colon 10, the bracket
    // 11, the first colour 12 to 20 and the comma 21.
    EXPECT_EQ(result.error, "field Palette[1]: not a colour (offset 22)");
}

struct ErrorCase {
    const char* json;
    // Matching a substring lets an entry leave out the path or offset when only the wording
    // matters.
    const char* error; // expected substring of ReadResult::error
};

TEST(RecordJson, RejectsBadInputWithAPreciseError) {
    // Offsets count bytes from zero: in {"I32": "5"} the bad value's quote is at 8. An integer
    // field refuses 1e2 although it equals 100, because the syntax decides. In 012 the 0 is
    // already a complete number, so the complaint is about the 1 where a comma or brace should be.
    // Values that fit 64 bits are quoted with the field's range; those beyond it get a message
    // without the number.
    const ErrorCase cases[] = {
        {"", "offset 0: expected an object, found the end of the input"},
        {"   ", "expected an object"},
        {"hello", "offset 0: expected an object, found an invalid character"},
        {"<xml/>", "expected an object"},
        {"[]", "offset 0: expected an object, found an array"},
        {"null", "expected an object, found null"},
        {R"({"I32": "5"})", "field I32: expected an integer, found a string (offset 8)"},
        {R"({"I32": 1.5})", "field I32: expected an integer, found a number with a fraction"},
        {R"({"I32": 1e2})", "field I32: expected an integer"},
        {R"({"I32": null})", "field I32: expected an integer, found null"},
        {R"({"Text": 5})", "field Text: expected a string, found a number"},
        {R"({"Flag": 1})", "field Flag: expected a boolean, found a number"},
        {R"({"F": "fast"})", "field F: expected a number, found a string"},
        {R"({"Leader": []})", "field Leader: expected an object, found an array"},
        {R"({"Units": {}})", "field Units: expected an array, found an object"},
        {R"({"Units": [{"Skills": [{"Level": true}]}]})",
         "field Units[0].Skills[0].Level: expected an integer"},
        {R"({"Jagged": [[1], [2, "x"]]})", "field Jagged[1][1]: expected an integer"},
        {R"({"Matrix": [[1, 2], [3, 4], [5]]})",
         "field Matrix[2]: expected an array of exactly 2 elements, found 1"},
        {R"({"I8": 128})", "field I8: integer 128 out of range -128..127"},
        {R"({"I8": -129})", "field I8: integer -129 out of range"},
        {R"({"U8": -1})", "field U8: integer -1 out of range 0..255"},
        {R"({"U8": 256})", "field U8: integer 256 out of range"},
        {R"({"I16": 32768})", "field I16: integer 32768 out of range"},
        {R"({"U16": 65536})", "field U16: integer 65536 out of range"},
        {R"({"I32": 2147483648})", "field I32: integer 2147483648 out of range"},
        {R"({"U32": 4294967296})", "field U32: integer 4294967296 out of range"},
        {R"({"I64": 9223372036854775808})", "field I64: integer out of range"},
        {R"({"I64": -9223372036854775809})", "field I64: integer out of range"},
        {R"({"U64": 18446744073709551616})", "field U64: integer out of range"},
        {R"({"U64": -1})", "field U64: integer out of range (negative"},
        {R"({"F": 1e39})", "field F: number out of range"},
        {R"({"D": 1e309})", "field D: number out of range"},
        {R"({"Fixed": [1, 2]})", "field Fixed: expected an array of exactly 3 elements, found 2"},
        {R"({"Fixed": [1, 2, 3, 4]})", "field Fixed: expected an array of exactly 3 elements, found more"},
        {R"({"Fixed": []})", "expected an array of exactly 3 elements, found 0"},
        {R"({"Element": "Earth"})", "field Element: unknown value name \"Earth\""},
        {R"({"Element": 4})", "field Element: 4 is not a value of this enumeration"},
        {R"({"Element": 300})", "field Element: integer 300 out of range 0..255"},
        {R"({"Level": "High"})", "field Level: expected a number (this enumeration has no value names)"},
        {R"({"ById": {"x1": {}}})", "field ById: invalid key \"x1\" for this map"},
        {R"({"ById": {"": {}}})", "field ById: invalid key \"\" for this map"},
        {R"({"PerElement": {"Mud": 1}})", "field PerElement: invalid key \"Mud\""},
        {R"({"ById": {"4": {"Level": "high"}}})", "field ById.4.Level: expected an integer"},
        {R"({"Counters": {"a": 1, "b": []}})", "field Counters.b: expected an integer, found an array"},
        {R"({"MaybeList": [1, null]})", "field MaybeList[1]: expected an integer, found null"},
        {R"({} x)", "offset 3: unexpected characters after the root value"},
        {R"({}{})", "unexpected characters after the root value"},
        {R"({"Flag": true,})", "expected a key string"},
        {R"({"Jagged": [[1,]]})", "field Jagged[0][1]: expected an integer, found ']'"},
        {R"({"Flag" true})", "offset 8: expected ':' after a key"},
        {R"({"Flag": true "I8": 1})", "expected ',' or '}' in an object"},
        {R"({'Flag': true})", "expected a key string"},
        {R"({"I32": 012})", "expected ',' or '}' in an object"},
        {R"({"I32": -})", "field I32: invalid number"},
        {R"({"I32": +1})", "field I32: expected an integer, found an invalid character"},
        {R"({"D": .5})", "field D: expected a number"},
        {R"({"D": 1.})", "field D: expected a digit after the decimal point"},
        {R"({"D": 1e})", "field D: expected a digit in the exponent"},
        {R"({"D": NaN})", "field D: expected a number"},
        {R"({"Flag": tru})", "field Flag: invalid literal"},
        {R"({"Text": "abc)", "field Text: unterminated string"},
        {R"({"Text": "a\qb"})", "field Text: invalid escape"},
        {R"({"Text": "\ud800"})", "high surrogate without a low surrogate"},
        {R"({"Text": "\udc00"})", "unpaired low surrogate"},
        {R"({"Text": "\u12"})", "invalid hex digit"},
        {"{\"Text\": \"a\nb\"}", "field Text: control character inside a string"},
    };
    for (const auto& c : cases) {
        // A fresh record for each case keeps fields read before one error from reaching the next.
        Rich rich;
        hx::ReadResult result = hx::fromJson(c.json, rich);
        EXPECT_FALSE(result.ok) << c.json;
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << "input:    " << c.json << "\nexpected: " << c.error << "\nactual:   " << result.error;
    }
}

TEST(RecordJson, EmbeddedNulAfterTheRootIsTrailingGarbage) {
    // The explicit length of 3 keeps the NUL in the string; built from the pointer alone it would
    // end at "{}" and parse successfully.
    std::string text("{}\0", 3);
    Rich rich;
    EXPECT_FALSE(hx::fromJson(text, rich).ok);
}

TEST(RecordJson, HostileNestingFailsWithoutOverflowingTheStack) {
    // Arrays and objects are tried separately. The nesting hangs under an unknown key, so it is
    // the skipping of ignored values that has to respect the depth limit.
    for (const char* open : {"[", "{\"a\":"}) {
        std::string text = "{\"Unknown\":";
        for (int i = 0; i < 100000; ++i) {
            text += open;
        }
        Rich rich;
        hx::ReadResult result = hx::fromJson(text, rich);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("nesting deeper than 256 levels"), std::string::npos) << result.error;
    }
    // Deep but within the limit is fine.
    std::string ok = "{\"Unknown\":" + std::string(200, '[') + std::string(200, ']') + "}";
    Rich rich;
    // 200 arrays inside the root object make 201 levels, below the limit of 256. The unknown key
    // is accepted because the default options do not reject it.
    EXPECT_TRUE(hx::fromJson(ok, rich).ok);
}

TEST(RecordJson, EveryTruncationOfAValidDocumentFailsAndNeverReadsPastTheEnd) {
    for (bool pretty : {false, true}) {
        hx::JsonOptions options;
        options.pretty = pretty;
        // Tying names to the pretty layout covers both enum forms in two passes instead of four.
        options.enumsAsNames = pretty;
        const std::string full = hx::toJson(makeRich(), options);
        // Number of bytes up to and including the closing brace. Pretty text ends in a newline, so
        // the prefix lacking only that newline is already a whole document and must parse. Compact
        // text ends at the brace, so there each prefix the loop tries must fail.
        std::size_t complete = full.find_last_not_of(" \n") + 1;
        for (std::size_t length = 0; length < full.size(); ++length) {
            // A heap block of exactly this size, so the sanitizer catches any read beyond it.
            auto bytes = std::make_unique<char[]>(length + 1);
            std::memcpy(bytes.get(), full.data(), length);
            Rich rich;
            hx::ReadResult result = hx::fromJson(std::string_view(bytes.get(), length), rich, options);
            EXPECT_EQ(result.ok, length >= complete) << "prefix of " << length << " bytes: " << result.error;
            if (!result.ok) {
                EXPECT_FALSE(result.error.empty());
            }
        }
    }
}

TEST(RecordJson, ParseRecordHandsOutOnlyCompleteRecords) {
    std::string error;
    // Id is read before Level fails, yet the caller gets no object at all, only the message.
    EXPECT_FALSE(hx::parseRecord<Skill>(R"({"Id":"half","Level":"x"})", {}, &error).has_value());
    EXPECT_EQ(error, "field Level: expected an integer, found a string (offset 21)");

    // The input starts with a UTF-8 byte order mark and a space and ends with a newline; all three
    // have to be accepted around the root value.
    auto skill = hx::parseRecord<Skill>("\xEF\xBB\xBF {\"Id\":\"bom\",\"Level\":2}\n");
    ASSERT_TRUE(skill.has_value());
    EXPECT_EQ(*skill, (Skill{"bom", 2}));
}

TEST(RecordJson, NonRecordRootsAndNestedBuildingBlocks) {
    // The root is a list holding one array of two skills, which shows that a document need not
    // start with a record.
    std::vector<std::array<Skill, 2>> pairs{{{{"a", 1}, {"b", 2}}}};
    auto back = parseOrFail<decltype(pairs)>(hx::toJson(pairs));
    EXPECT_EQ(back, pairs);

    // Other code can embed records in its own JSON.
    std::string text;
    hx::JsonWriter writer(text);
    writer.beginObject();
    writer.key("version");
    writer.integer(2);
    writer.key("hero");
    // Called right after key, so the whole record becomes that key's value inside the hand-written
    // object.
    hx::appendJson(writer, makeRich().Leader);
    writer.endObject();

    hx::JsonReader reader(text);
    ASSERT_TRUE(reader.beginObject());
    std::string_view key;
    Hero hero;
    std::int64_t version = 0;
    // Every turn has to consume exactly one value before asking for the next key. The reads are
    // ASSERTs because after a failed one the reader would not stand at a key.
    while (reader.nextKey(key)) {
        if (key == "hero") {
            ASSERT_TRUE(hx::readJson(reader, hero));
        } else {
            ASSERT_TRUE(reader.readInt64(version));
        }
    }
    EXPECT_TRUE(reader.finish());
    EXPECT_EQ(version, 2);
    EXPECT_EQ(hero, makeRich().Leader);
}

TEST(OrderedMap, KeepsInsertionOrderThroughAssignAndErase) {
    hx::OrderedMap<std::string, int> map;
    map["c"] = 1;
    map["a"] = 2;
    // The result tells whether the key was new: true for "b", false for "c", whose value changes
    // while its place stays first.
    EXPECT_TRUE(map.insert_or_assign("b", 3));
    EXPECT_FALSE(map.insert_or_assign("c", 4)) << "an existing key keeps its place";
    map["a"] += 10;
    // Captures the map by reference, so each call shows its current content and order in one
    // string.
    auto keys = [&] {
        std::string out;
        for (const auto& [key, value] : map) {
            out += key + "=" + std::to_string(value) + " ";
        }
        return out;
    };
    EXPECT_EQ(keys(), "c=4 a=12 b=3 ");
    EXPECT_TRUE(map.erase("c"));
    EXPECT_FALSE(map.erase("c"));
    EXPECT_EQ(keys(), "a=12 b=3 ");
    // Lookups still work after the positions shifted.
    ASSERT_NE(map.find("b"), nullptr);
    EXPECT_EQ(*map.find("b"), 3);
    EXPECT_EQ(map.find("c"), nullptr);
    EXPECT_TRUE(map.contains("a"));
    // An erased key that comes back counts as new and goes to the end, not to its former first
    // place.
    map["c"] = 5;
    EXPECT_EQ(keys(), "a=12 b=3 c=5 ");
    EXPECT_EQ(map.size(), 3u);
    map.clear();
    EXPECT_TRUE(map.empty());
    // Checked apart from empty() because lookup by key has to forget the old entries too, not just
    // the iteration.
    EXPECT_FALSE(map.contains("a"));
}

TEST(OrderedMap, EqualityIncludesOrder) {
    hx::OrderedMap<int, int> a{{1, 10}, {2, 20}};
    hx::OrderedMap<int, int> b{{2, 20}, {1, 10}};
    hx::OrderedMap<int, int> c{{1, 10}, {2, 20}};
    // Both maps hold the same pairs, and only the insertion order differs.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == c);
    c[2] = 21;
    EXPECT_FALSE(a == c);
}

TEST(OrderedMap, ManyErasesKeepTheIndexConsistent) {
    hx::OrderedMap<int, int> map;
    for (int i = 0; i < 200; ++i) {
        map[i] = i * i;
    }
    // Erases 0, 3, 6 and so on up to 198, which is 67 of the 200 entries. Entries behind an erased
    // one move up, so a stale position would make find return the wrong value.
    for (int i = 0; i < 200; i += 3) {
        map.erase(i);
    }
    int expectedKey = 0;
    for (const auto& [key, value] : map) {
        // Steps over the erased multiples of three: it starts at 0 and moves to 1, and after key 2
        // it goes from 3 to 4.
        while (expectedKey % 3 == 0) {
            ++expectedKey;
        }
        EXPECT_EQ(key, expectedKey);
        ASSERT_NE(map.find(key), nullptr);
        EXPECT_EQ(*map.find(key), key * key);
        ++expectedKey;
    }
    // The loop checks only the entries it meets, so the count is needed to notice any lost from
    // the end: 200 - 67 = 133.
    EXPECT_EQ(map.size(), 133u);
}

} // namespace rjtest

/*
 * Parses a small bitmap font table from XML and checks its metrics, glyph lookup, kerning and text
 * widths. A second test feeds in broken tables, mostly the good one with a single edit, and
 * expects a null result and an error naming the faulty part. Both rest on the same constant text,
 * so a change to it must keep the edited snippets findable.
 */
#include "TestEngine.h"
#include "engine/ui/BitmapFont.h"

#include <gtest/gtest.h>

namespace {

using hx::ui::BitmapFont;

// The ids are character codes: 48 is '0', 49 is '1' and 43 is '+'. The '+' glyph ends at 32 + 16 =
// 48 on a page 64 wide; moved to x = 60 in the error test it would end at 76, outside the page.
constexpr const char* kFont = R"(<?xml version="1.0"?>
<font>
  <common lineHeight="32" base="26" scaleW="64" scaleH="32" pages="1"/>
  <pages><page id="0" file="numbers.png"/></pages>
  <chars count="3">
    <char id="48" x="0" y="0" width="16" height="24" xoffset="0" yoffset="4" xadvance="18" page="0"/>
    <char id="49" x="16" y="0" width="12" height="24" xoffset="2" yoffset="4" xadvance="16" page="0"/>
    <char id="43" x="32" y="0" width="16" height="16" xoffset="0" yoffset="8" xadvance="17" page="0"/>
  </chars>
  <kernings count="1"><kerning first="49" second="48" amount="-2"/></kernings>
</font>)";

TEST(UiBitmapFontTest, ReadsTheCharacterTable) {
    std::string error;
    auto f = BitmapFont::parse(kFont, error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->lineHeight(), 32);
    EXPECT_EQ(f->base(), 26);
    EXPECT_EQ(f->pageFiles(), (std::vector<std::string>{"numbers.png"}));
    ASSERT_NE(f->glyph('1'), nullptr);
    EXPECT_EQ(f->glyph('1')->x, 16);
    EXPECT_EQ(f->glyph('1')->xoffset, 2);
    EXPECT_EQ(f->glyph('9'), nullptr);
    EXPECT_EQ(f->kerning('1', '0'), -2);
    // Kerning depends on the order of the pair: the table lists '1' before '0' only.
    EXPECT_EQ(f->kerning('0', '1'), 0);
    // "10+" = 16 + (18 - 2) + 17; an unknown character adds nothing.
    EXPECT_EQ(f->measure("10+"), 49);
    // The unknown character also separates its neighbours: the -2 between '1' and '0' is not
    // applied, which leaves 34.
    EXPECT_EQ(f->measure("1x0"), 16 + 18);
}

TEST(UiBitmapFontTest, RejectsMalformedTablesWithAClearError) {
    struct Case {
        const char* name;
        std::string xml;
        const char* errorPart;
    };
    // Changes the first match only, in a copy of the text. The snippet must be present, since
    // std::string::replace throws when find returns npos.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const std::string good = kFont;
    const Case cases[] = {
        {"not XML", "<font><common", "bad XML"},
        {"no common", "<font/>", "no <font><common>"},
        {"number with junk", replace(good, "lineHeight=\"32\"", "lineHeight=\"32px\""), "lineHeight"},
        {"missing attribute", replace(good, " xadvance=\"16\"", ""), "xadvance is missing"},
        {"glyph outside its page", replace(good, "x=\"32\"", "x=\"60\""), "outside its page"},
        {"page out of range",
         replace(good, "page=\"0\"/>\n    <char id=\"43\"", "page=\"3\"/>\n    <char id=\"43\""), "page"},
        {"no page", replace(good, "<page id=\"0\" file=\"numbers.png\"/>", ""), "no <page>"},
        {"escaping page file", replace(good, "numbers.png", "../secret.png"), "no usable file"},
        {"negative width", replace(good, "width=\"12\"", "width=\"-12\""), "width"},
        {"bad kerning", replace(good, "amount=\"-2\"", "amount=\"\""), "amount"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(BitmapFont::parse(c.xml, error));
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

} // namespace

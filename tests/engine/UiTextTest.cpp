/*
 * Follows marked-up text on its way to the screen: the parser turns tags into styled spans, the
 * layout breaks spans into lines of placed runs, and the painter draws the runs as pictures. Some
 * tests hand the layout spans built directly, others start from markup, and the last compares run
 * widths with the pictures and the drawn quads. Wrap widths are computed from the loaded font's
 * own metrics, so expected breaks do not rest on fixed glyph sizes.
 */
#include "TestEngine.h"
#include "engine/core/Entity.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

#include <gtest/gtest.h>

namespace {

using namespace hx::ui;

// The defaults, no colour and size 0, are what the parser reports for text outside any colour or
// size tag, so an expected span names only what its tags change.
RichSpan span(std::string text, bool b = false, bool i = false, std::optional<hx::Color> c = std::nullopt,
              int size = 0) {
    return {std::move(text), b, i, c, size};
}

struct RichCase {
    const char* name;
    const char* input;
    std::vector<RichSpan> expected;
};

TEST(UiTextTest, RichTextParsing) {
    const hx::Color red{1, 0, 0};
    // Hex channels are bytes over 255: 64 is 100 / 255, about 0.392, and 7f is 127 / 255, about
    // 0.498.
    const hx::Color blueish{0x64 / 255.0f, 0x7f / 255.0f, 1};
    const RichCase cases[] = {
        {"plain", "造成3点伤害", {span("造成3点伤害")}},
        {"bold", "<b>暴击</b>！", {span("暴击", true), span("！")}},
        {"nested", "<b>粗<i>斜</i></b>", {span("粗", true), span("斜", true, true)}},
        {"colour name", "<color=red>火</color>", {span("火", false, false, red)}},
        {"colour hex", "<color=#647fff>水</color>", {span("水", false, false, blueish)}},
        {"colour hex with alpha",
         "<color=#ff000080>半</color>",
         {span("半", false, false, hx::Color{1, 0, 0, 128 / 255.0f})}},
        {"size", "<size=40>大</size>小", {span("大", false, false, std::nullopt, 40), span("小")}},
        {"colour inside size",
         "<size=30><color=red>A</color>B</size>",
         {span("A", false, false, red, 30), span("B", false, false, std::nullopt, 30)}},
        {"unknown tag literal", "<u>下</u>", {span("<u>下</u>")}},
        {"unclosed tag literal", "<b>没有结束", {span("<b>没有结束")}},
        {"stray close literal", "多余</b>", {span("多余</b>")}},
        {"bad colour literal", "<color=notacolour>x</color>", {span("<color=notacolour>x</color>")}},
        {"bad size literal", "<size=abc>x</size>", {span("<size=abc>x</size>")}},
        {"less-than in a sentence", "3 < 5 且 <b>真</b>", {span("3 < 5 且 "), span("真", true)}},
        {"inner unclosed stays literal", "<b>a<i>b</b>", {span("a<i>b", true)}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Spans are compared whole and in order, so a tag that is not accepted must stay in the
        // text without splitting it: an inner italic tag that is never closed leaves one bold
        // span, not two.
        EXPECT_EQ(RichText::parse(c.input), c.expected);
    }
}

TEST(UiTextTest, BreakOpportunities) {
    struct Case {
        char32_t a, b;
        bool canBreak;
    };
    // Each pair is the character before a gap and the one after it. A space allows a break behind
    // it but not in front, closing marks may not start a line, and an opening bracket may not end
    // one.
    const Case cases[] = {
        {U'中', U'文', true},  {U'a', U'b', false},   {U' ', U'w', true},    {U'w', U' ', false},
        {U'中', U'，', false}, {U'字', U'。', false}, {U'好', U'！', false}, {U'（', U'注', false},
        {U'注', U'）', false}, {U'a', U'中', true},   {U'中', U'a', true},   {U'」', U'他', true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLayout::canBreakBetween(c.a, c.b), c.canBreak)
            << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
    }
}

// Joins the runs of each line, so the tests can compare where lines break without regard to how
// styles cut them into runs.
std::vector<std::string> lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const TextLine& line : l.lines) {
        std::string s;
        for (const TextRun& r : line.runs) {
            s += r.text;
        }
        out.push_back(s);
    }
    return out;
}

TEST(UiTextTest, ChineseAndMixedLineBreaking) {
    hxtest::TestEngine t;
    ASSERT_TRUE(FontMetrics::available());
    const int size = 20;
    const float cjk = static_cast<float>(FontMetrics::advance(U'中', size));
    ASSERT_GT(cjk, 10);
    // Four CJK characters a line; the comma may not start a line, so it takes its character along.
    std::vector<RichSpan> s{span("一二三四，五六七八九")};
    // Four characters fit, with one unit to spare for rounding. The break would fall before the
    // comma, which is not allowed, so it moves back one place, between the third and fourth
    // characters.
    auto l = TextLayout::build(s, size, cjk * 4 + 1, 1);
    ASSERT_GE(l.lines.size(), 3u);
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, cjk * 4 + 1);
    }
    EXPECT_EQ(lines(l)[0], "一二三");
    // Both characters take three bytes in UTF-8, so the first six bytes are exactly these two.
    EXPECT_EQ(lines(l)[1].substr(0, 6), "四，"); // the comma stays after its character
    std::string joined;
    for (const auto& line : lines(l)) {
        joined += line;
    }
    EXPECT_EQ(joined, "一二三四，五六七八九");

    // Latin words are not split; the space at the break is dropped.
    const float word = static_cast<float>(FontMetrics::width("attack", size));
    std::vector<RichSpan> latin{span("attack attack attack")};
    // One and a half words of room holds a word and its space but not a second word.
    auto ll = TextLayout::build(latin, size, word * 1.5f, 1);
    EXPECT_EQ(lines(ll), (std::vector<std::string>{"attack", "attack", "attack"}));

    // Mixed: a Latin word inside Chinese breaks around the word, not inside it.
    std::vector<RichSpan> mixed{span("使用Fireball攻击")};
    float fw = static_cast<float>(FontMetrics::width("使用Fireball", size));
    auto lm = TextLayout::build(mixed, size, fw + 1, 1);
    EXPECT_EQ(lines(lm), (std::vector<std::string>{"使用Fireball", "攻击"}));
    // Two and a half characters hold the two Chinese ones; the Latin word does not fit in the rest
    // and must start a later line.
    auto narrow = TextLayout::build(mixed, size, cjk * 2.5f, 1);
    EXPECT_EQ(lines(narrow)[0], "使用");

    // Explicit newlines and no wrapping.
    std::vector<RichSpan> nl{span("第一行\n第二行")};
    auto ln = TextLayout::build(nl, size, -1, 1);
    EXPECT_EQ(lines(ln), (std::vector<std::string>{"第一行", "第二行"}));
    EXPECT_NEAR(ln.height, 2.0f * FontMetrics::lineHeight(size), 0.01f);
}

TEST(UiTextTest, StyledRunsKeepTheirPlaceAndSize) {
    hxtest::TestEngine t;
    auto spans = RichText::parse("攻击<color=red><size=40>12</size></color>点");
    auto l = TextLayout::build(spans, 20, -1, 1);
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].runs.size(), 3u);
    const TextRun& big = l.lines[0].runs[1];
    EXPECT_EQ(big.size, 40);
    EXPECT_TRUE(big.color.has_value());
    EXPECT_NEAR(big.x, l.lines[0].runs[0].width, 0.01f);
    // The tall run sets the line's height.
    EXPECT_NEAR(l.lines[0].height, FontMetrics::lineHeight(40), 0.01f);
}

TEST(UiTextTest, ALineOfSmallSpacesIsAThinLine) {
    hxtest::TestEngine t;
    // Spaces dropped at a line's end still give it their height: a blank line in a small size is thin,
    // one without any text at all takes the base size.
    auto spans = RichText::parse("提示<size=2> \n </size>");
    auto l = TextLayout::build(spans, 20, -1, 1);
    ASSERT_EQ(l.lines.size(), 2u);
    // The size tag opens before the newline, so a size 2 space ends this line, but the size 20
    // characters decide its height.
    EXPECT_NEAR(l.lines[0].height, FontMetrics::lineHeight(20), 0.01f);
    EXPECT_NEAR(l.lines[1].height, FontMetrics::lineHeight(2), 0.01f);
    auto empty = RichText::parse("提示\n");
    auto e = TextLayout::build(empty, 20, -1, 1);
    ASSERT_EQ(e.lines.size(), 2u);
    EXPECT_NEAR(e.lines[1].height, FontMetrics::lineHeight(20), 0.01f);
}

// Text is rasterised at round(size x scale) pixels; a layout measured at the canvas size put a coloured
// number over the glyph before it whenever that rounding went up (16 units at 0.72: 12-pixel glyphs in
// 11.52-pixel slots, so the number after eleven characters sat 5 pixels into the last one).
struct RasterCase {
    const char* name;
    int size;
    float scale;
};

void PrintTo(const RasterCase& c, std::ostream* os) {
    *os << c.name << " (size " << c.size << " at " << c.scale << ")";
}

class TextRunsMeet : public ::testing::TestWithParam<RasterCase> {};

TEST_P(TextRunsMeet, EachRunStartsWhereThePictureBeforeItEnds) {
    hxtest::TestEngine t;
    ASSERT_TRUE(FontMetrics::available());
    const RasterCase c = GetParam();
    const char* markup = "连击：对所有敌人各造成<b><color=red>6</color></b>点攻击伤害。";
    auto spans = RichText::parse(markup);
    // Passing the scale makes the layout measure glyphs at the size they are rasterised at: with
    // size 16 at 0.72 a 12-pixel glyph takes 12 / 0.72 = 16.67 units instead of 16.
    auto l = TextLayout::build(spans, c.size, -1, 1, c.scale);
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].runs.size(), 3u);
    for (const TextRun& run : l.lines[0].runs) {
        auto img = hx::TextCache::get(run.text, TextLayout::pixelSize(run.size, c.scale), hx::Color::white(),
                                      run.style);
        ASSERT_TRUE(img);
        EXPECT_NEAR(run.width * c.scale, static_cast<float>(img->width()), 0.01f) << run.text;
    }

    // The drawn quads, in target pixels: each run's picture begins where the one before it ends.
    hx::Entity* e = hx::Entity::create("Label");
    auto* text = e->addComponent<Text>();
    text->text = markup;
    text->fontSize = c.size;
    text->horizontalOverflow = HorizontalWrap::Overflow;
    hx::DrawList list;
    list.setPixelSpace(4000, 400);
    // Maps canvas units to target pixels by the case's scale, which makes the quads below
    // comparable in pixels; rasterScale has to carry the same factor or the glyph pictures would
    // not match their slots.
    UiPainter painter(list, [s = c.scale](hx::Vec2 p) { return hx::Vec3{p.x * s, p.y * s, 0}; });
    painter.rasterScale = c.scale;
    text->paint(painter, {10, 10, 1000, 60});
    std::vector<hx::DrawRect> quads;
    for (const hx::DrawBatch& b : list.batches()) {
        if (b.image && b.isRect) {
            quads.push_back(b.rect);
        }
    }
    ASSERT_EQ(quads.size(), 3u);
    for (std::size_t i = 1; i < quads.size(); ++i) {
        // One pixel of tolerance is well under the 11 x 0.48 = 5.28 pixels by which slots measured
        // at the unrounded size would fall short in the first case.
        EXPECT_NEAR(quads[i].x, quads[i - 1].x + quads[i - 1].w, 1) << "run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TextRunsMeet,
                         ::testing::Values(RasterCase{"RoundedUp", 16, 0.72f},
                                           RasterCase{"RoundedDown", 14, 0.667f},
                                           RasterCase{"Whole", 16, 1.0f}, RasterCase{"Enlarged", 15, 1.5f}),
                         [](const ::testing::TestParamInfo<RasterCase>& info) { return info.param.name; });

} // namespace

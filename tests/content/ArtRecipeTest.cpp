// Art and audio recipes through the packer: what a recipe says is what the picture or sound holds, and
// a mistake names the recipe file and the field.

#include "engine/platform/Archive.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the hexpack program on small recipes written to a scratch folder and inspects the archive
// it makes. Each test writes its recipes and calls pack, which writes the manifest, runs the
// command and keeps its exit code and messages; object then reads members back. Pictures are
// decoded by Image and sampled at chosen points, the glyph table is searched as text, and WAV
// headers are read with le16 and le32. The mistake tests instead expect a non-zero exit and a
// message naming the recipe and the field. SetUp has to find the program first, otherwise the test
// is skipped.
struct Pixel {
    int r, g, b, a;
};

// A decoded PNG, read back with the same loader the game uses.
class Image {
public:
    explicit Image(const std::string& png) {
        // The final 1 makes SDL_image close the stream. Decoding copies the pixels, so `png` need
        // only live through the constructor and may be a temporary, as the tests pass it.
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
        if (loaded != nullptr) {
            // RGBA32 means the bytes lie in memory as r, g, b, a on any byte order, which is what
            // at() reads.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so an image that failed to decode needs no special case.
    ~Image() { SDL_FreeSurface(surface_); }
    // The surface has one owner; a copy would free it a second time.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Check this before using the other methods, which dereference the surface without a test of
    // their own.
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Pixel at(int x, int y) const {
        // The pitch is the row length in bytes and may include padding, so rows are stepped by it
        // and not by width * 4. Pixel (15, 10) starts at byte 10 * pitch + 60. There is no range
        // check: x and y must lie inside the picture.
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// The tolerance applies to each channel on its own and absorbs rounding in blending.
void expectNear(Pixel got, Pixel want, int tolerance, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
    EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

class ArtRecipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* explicitPath = std::getenv("HEXPACK");
        const char* content = std::getenv("HEXMARCH_CONTENT_DIR");
        // HEXPACK wins over the content folder; with neither variable set the path stays empty and
        // the test is skipped.
        binary_ = explicitPath ? fs::path(explicitPath)
                               : (content ? fs::path(content) / "tools" / "hexpack" : fs::path());
        if (binary_.empty() || !fs::exists(binary_)) {
            // The skip returns from SetUp at once, but TearDown still runs; root_ is empty then,
            // which is why TearDown tests it before deleting.
            GTEST_SKIP() << "hexpack not built in this tree (" << binary_ << ")";
        }
        const char* data = std::getenv("HEXMARCH_DATA_DIR");
        // The folder carries the test's name, so tests of this fixture running at the same time do
        // not overwrite each other's files.
        root_ = fs::path(data ? data : fs::temp_directory_path().string()) /
                ("art-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run may have left its folder behind, and an old archive there could be
        // mistaken for this run's result.
        fs::remove_all(root_);
        write("art/palette.json", R"({"blue": "#0000ff", "red": "#ff0000", "green": "#00ff00"})");
        // A square icon covering the whole view box, so tinting is easy to see.
        write("art/icons/square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                                      R"(<path fill="#000" d="M0 0h10v10H0z"/></svg>)");
    }
    void TearDown() override {
        if (!root_.empty()) {
            fs::remove_all(root_);
        }
    }

    void write(const std::string& relative, const std::string& text) {
        fs::path path = root_ / "content" / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // hexpack starts.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Packs the members (a JSON array) into AB/t.tu; returns hexpack's exit code.
    int pack(const std::string& members) {
        // The manifest is replaced on each call, so a test that packs several times describes only
        // its latest members.
        write("archives.json", R"({"archives": [{"name": "AB/t.tu", "members": )" + members + "}]}");
        const fs::path log = root_ / "stderr.txt";
        std::string command = binary_.string() + " --content " + (root_ / "content").string() + " --out " +
                              (root_ / "AB").string() + " > /dev/null 2> " + log.string();
        // std::system gives a wait status, not an exit code; the macros in the return statement
        // unpack it.
        int status = std::system(command.c_str());
        std::ifstream in(log);
        std::ostringstream text;
        text << in.rdbuf();
        // Kept after a success too, so that a failed assertion can print what the packer said.
        errors_ = text.str();
        // A run that did not exit normally gives -1. That also counts as non-zero, so the mistake
        // tests look for the message as well as the code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string object(const std::string& name) {
        // A missing archive and a missing member both give an empty string, which Image then
        // reports through ok().
        auto archive = hx::Archive::openFile((root_ / "AB" / "t.tu").string());
        return archive ? archive->read(name).value_or("") : "";
    }

    fs::path binary_;
    fs::path root_;
    std::string errors_;
};

TEST_F(ArtRecipeTest, RecipeDrawsItsLayersAtTheRightPlaces) {
    // The layers are spaced so that each sample point below meets one effect: the plain rect, half
    // opacity, the tinted icon, the hidden group and the gradient.
    write("art/pic.json", R"({"size": [40, 30], "background": "blue", "layers": [
        {"type": "rect", "rect": [10, 10, 10, 10], "fill": "red"},
        {"type": "circle", "center": [32, 8], "radius": 5, "fill": "green@0.5"},
        {"type": "icon", "name": "square", "rect": [0, 24, 6, 6], "fill": "#ffff00"},
        {"type": "group", "opacity": 0, "layers": [{"type": "rect", "rect": [0, 0, 5, 5], "fill": "red"}]},
        {"type": "fill", "rect": [30, 20, 10, 10], "fill": {"linear": [30, 0, 40, 0], "stops": [[0, "#000000"], [1, "#ffffff"]]}}
    ]})");
    ASSERT_EQ(pack(R"([{"name": "pic.png", "recipe": "art/pic.json"}])"), 0) << errors_;
    Image image(object("pic.png"));
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 30);
    expectNear(image.at(15, 15), {255, 0, 0, 255}, 1, "inside the rect");
    expectNear(image.at(25, 15), {0, 0, 255, 255}, 1, "background beside it");
    // Half of green's 255 is about 128, and the other half of the result is the blue background at
    // about 127.
    expectNear(image.at(32, 8), {0, 128, 127, 255}, 3, "half-transparent green over blue");
    // The point is the middle of the icon's box, x 0 to 6 and y 24 to 30. The SVG itself is black,
    // so yellow here can only come from the layer's fill.
    expectNear(image.at(3, 27), {255, 255, 0, 255}, 1, "the icon, tinted");
    // The point lies in the hidden group's 5 by 5 rect and would be red if the group's opacity
    // were ignored.
    expectNear(image.at(2, 2), {0, 0, 255, 255}, 1, "a group at opacity 0 draws nothing");
    // The gradient runs from x = 30 to 40. The centre of pixel 31 is 15% along, about 38 of 255,
    // and that of pixel 39 is 95% along, about 242.
    EXPECT_LT(image.at(31, 25).r, 40) << "gradient starts dark";
    EXPECT_GT(image.at(39, 25).r, 215) << "gradient ends light";
}

TEST_F(ArtRecipeTest, OneTemplateMakesManyPictures) {
    // Both spellings are covered: "$size" has to become a number to serve as a size, and
    // "${colour}" a colour name. The first member below passes no params and gets red at 8 pixels;
    // the second overrides both values.
    write("art/swatch.json", R"({"params": {"colour": "red", "size": 8}, "size": ["$size", "$size"],
        "layers": [{"type": "fill", "fill": "${colour}"}]})");
    ASSERT_EQ(pack(R"([{"name": "a.png", "recipe": "art/swatch.json"},
                        {"name": "b.png", "recipe": "art/swatch.json", "params": {"colour": "green", "size": 12}}])"),
              0)
        << errors_;
    Image a(object("a.png"));
    Image b(object("b.png"));
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.width(), 8);
    EXPECT_EQ(b.width(), 12);
    expectNear(a.at(4, 4), {255, 0, 0, 255}, 1, "default parameter");
    expectNear(b.at(4, 4), {0, 255, 0, 255}, 1, "parameter from the manifest");
}

TEST_F(ArtRecipeTest, TextIsDrawnInsideItsBox) {
    write("art/label.json", R"({"size": [120, 40], "layers": [
        {"type": "text", "text": "征途", "rect": [0, 0, 120, 40], "size": 30, "fill": "#ffffff"}]})");
    ASSERT_EQ(pack(R"([{"name": "label.png", "recipe": "art/label.json"}])"), 0) << errors_;
    Image image(object("label.png"));
    ASSERT_TRUE(image.ok());
    int inked = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Half-transparent edge pixels are left out, so smoothing does not count as ink.
            if (image.at(x, y).a > 128) {
                ++inked;
                // Two glyphs of 30 px make 60 px, which centred in 120 span x 30 to 90; the
                // allowed band of 20 to 99 leaves about 10 px of slack on each side.
                outside += (x < 20 || x >= 100) ? 1 : 0; // two 30 px glyphs, centred
            }
        }
    }
    EXPECT_GT(inked, 150) << "the CJK font has glyphs for the text";
    EXPECT_EQ(outside, 0) << "centred text stays in the middle";
}

// The value of attribute `key` in the first element of `xml` at or after `from`.
std::string attribute(const std::string& xml, size_t from, const std::string& key) {
    // The leading space and the closing `="` keep "x" from matching "xoffset" or the end of a
    // longer name. The search does not stop at the end of the element, so ask only for attributes
    // the element has. A `from` of npos finds nothing and gives an empty string.
    size_t at = xml.find(" " + key + "=\"", from);
    if (at == std::string::npos) {
        return "";
    }
    // Skips the space, the key, the equals sign and the quote: 4 characters for ` x="`.
    at += key.size() + 3;
    return xml.substr(at, xml.find('"', at) - at);
}

// A missing attribute gives -1, which no expected value here equals; text that is not a number
// makes std::stoi throw.
int intAttribute(const std::string& xml, size_t from, const std::string& key) {
    std::string value = attribute(xml, from, key);
    return value.empty() ? -1 : std::stoi(value);
}

TEST_F(ArtRecipeTest, GlyphSheetTableMatchesItsPicture) {
    // A narrow, a wide and a low glyph, drawn by a text template plus an icon behind, three to a row.
    write("art/digits.json", R"({"glyphs": {"chars": "1W-\u00d7", "cell": [48, 56], "columns": 3, "spacing": -2,
        "layers": [{"type": "text", "rect": [0, 0, 48, 56], "size": 36, "bold": true, "fill": "#ffffff",
                    "textOutline": {"color": "blue", "width": 2}}]}})");
    ASSERT_EQ(pack(R"([{"name": "font/digits.png", "recipe": "art/digits.json"}])"), 0) << errors_;
    Image image(object("font/digits.png"));
    const std::string xml = object("font/digits.fnt");
    ASSERT_TRUE(image.ok());
    ASSERT_FALSE(xml.empty()) << "the table is stored next to the picture";
    EXPECT_EQ(image.width(), 3 * 48);
    // Four glyphs at three to a row need two rows, so the sheet is 144 by 112 pixels.
    EXPECT_EQ(image.height(), 2 * 56);
    size_t common = xml.find("<common");
    ASSERT_NE(common, std::string::npos);
    EXPECT_EQ(intAttribute(xml, common, "scaleW"), image.width());
    EXPECT_EQ(intAttribute(xml, common, "scaleH"), image.height());
    EXPECT_EQ(intAttribute(xml, common, "lineHeight"), 56);
    EXPECT_EQ(attribute(xml, xml.find("<page "), "file"), "digits.png");
    EXPECT_EQ(intAttribute(xml, xml.find("<chars"), "count"), 4);

    const int ids[] = {'1', 'W', '-', 0xd7};
    std::vector<int> widths;
    size_t at = xml.find("<char ");
    // Searching from at + 1 moves past the current element; from `at` it would find the same one
    // again. The elements must come in the order of "chars".
    for (int i = 0; i < 4; ++i, at = xml.find("<char ", at + 1)) {
        ASSERT_NE(at, std::string::npos) << "glyph " << i;
        EXPECT_EQ(intAttribute(xml, at, "id"), ids[i]);
        int x = intAttribute(xml, at, "x"), y = intAttribute(xml, at, "y");
        int w = intAttribute(xml, at, "width"), h = intAttribute(xml, at, "height");
        ASSERT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= image.width() && y + h <= image.height())
            << "glyph " << i << " lies inside the sheet";
        // Cells fill row by row: glyph 3 has column 0 and row 1, so its cell starts at (0, 56).
        int cellX = (i % 3) * 48, cellY = (i / 3) * 56;
        EXPECT_TRUE(x >= cellX && x + w <= cellX + 48 && y >= cellY && y + h <= cellY + 56) << "inside its cell";
        // A cell is exactly one line high, so the cell's top is also the line's top.
        EXPECT_EQ(intAttribute(xml, at, "yoffset"), y - cellY) << "offset from the line top";
        EXPECT_EQ(intAttribute(xml, at, "xadvance"), w - 2) << "advance is the width plus the spacing";
        // The box is tight: opaque ink inside, and every edge row and column holds some ink.
        int opaque = 0;
        bool top = false, bottom = false, left = false, right = false;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                int a = image.at(px, py).a;
                // Fully opaque pixels are counted apart from the edge tests, which accept any
                // alpha above 0 and would be met by faint smoothing alone.
                opaque += a == 255 ? 1 : 0;
                top = top || (py == y && a > 0);
                bottom = bottom || (py == y + h - 1 && a > 0);
                left = left || (px == x && a > 0);
                right = right || (px == x + w - 1 && a > 0);
            }
        }
        EXPECT_GT(opaque, 10) << "glyph " << i << " rect holds its picture";
        EXPECT_TRUE(top && bottom && left && right) << "glyph " << i << " rect is tight";
        // Nothing of the glyph is outside its rect (within its cell).
        int stray = 0;
        for (int py = cellY; py < cellY + 56; ++py) {
            for (int px = cellX; px < cellX + 48; ++px) {
                bool inside = px >= x && px < x + w && py >= y && py < y + h;
                // The conditional takes in the whole `&&` expression, so this adds 1 for each
                // visible pixel outside the rect. Stopping at the cell's borders keeps
                // neighbouring glyphs out of the count.
                stray += !inside && image.at(px, py).a > 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(stray, 0) << "glyph " << i;
        widths.push_back(w);
    }
    EXPECT_LT(widths[0], widths[1]) << "\"1\" is narrower than \"W\": boxes are measured, not fixed";
}

TEST_F(ArtRecipeTest, GlyphSheetMistakesAreReported) {
    struct Case {
        const char* recipe;
        const char* expected;
    };
    // Each expected text is the start of what follows the recipe's path in the message, so a short
    // one such as "field size" fixes the field but not the wording.
    const Case cases[] = {
        {R"({"glyphs": {"chars": "8", "cell": [20, 20], "layers": [{"type": "text", "rect": [0, 0, 20, 20], "size": 40, "fill": "red"}]}})",
         "field glyphs.cell: glyph \"8\" touches the edge of its cell"},
        {R"({"glyphs": {"chars": "1 ", "cell": [40, 40], "layers": [{"type": "text", "rect": [0, 0, 40, 40], "size": 20, "fill": "red"}]}})",
         "field glyphs.chars: glyph \" \" draws nothing"},
        {R"({"glyphs": {"chars": "11", "cell": [40, 40], "layers": []}})", "field glyphs.chars: \"1\" appears twice"},
        {R"({"glyphs": {"chars": "1", "cell": [40, 40], "layers": [{"type": "text", "size": 20}]}})",
         "field glyphs.layers[0].rect: missing"},
        {R"({"size": [8, 8], "glyphs": {"chars": "1", "cell": [40, 40], "layers": []}})", "field size"},
    };
    for (const Case& c : cases) {
        write("art/bad.json", c.recipe);
        // EXPECT rather than ASSERT lets the remaining cases run after one fails; the recipe is
        // printed to tell which it was.
        EXPECT_NE(pack(R"([{"name": "bad.png", "recipe": "art/bad.json"}])"), 0) << c.recipe;
        EXPECT_NE(errors_.find("art/bad.json: " + std::string(c.expected)), std::string::npos)
            << c.recipe << "\n"
            << errors_;
    }
}

TEST_F(ArtRecipeTest, RecipeMistakesNameTheFileAndTheField) {
    struct Case {
        const char* recipe;
        const char* params;
        const char* expected;
    };
    // `params` is raw JSON for the manifest member, with null where the case needs none. Field
    // paths count from 0 and follow the nesting: an icon inside a group is layers[0].layers[0].
    const Case cases[] = {
        {R"({"size": [8, 8], "layers": [{"type": "blob"}]})", "null",
         "field layers[0].type: unknown layer type"},
        {R"({"size": [8, 8], "layers": [{"type": "rect"}]})", "null", "field layers[0].rect: missing"},
        {R"({"size": [8, 8], "layers": [{"type": "fill"}, {"type": "fill", "fill": "mauve"}]})", "null",
         "field layers[1].fill: unknown colour \"mauve\""},
        {R"({"size": [8, 8], "layers": [{"type": "fill", "fill": {"linear": [0, 0, 1, 1], "stops": [[0, "red"]]}}]})",
         "null", "field layers[0].fill.stops"},
        {R"({"size": [8, 8], "layers": [{"type": "group", "layers": [{"type": "icon", "name": "nope", "rect": [0, 0, 8, 8]}]}]})",
         "null", "field layers[0].layers[0].name: no icon \"nope\""},
        {R"({"size": [8, 8], "layers": [{"type": "fill", "fill": "$tint"}]})", "null",
         "field layers[0].fill: unknown parameter \"tint\""},
        {R"({"params": {"tint": "red"}, "size": [8, 8]})", R"({"tinte": "blue"})",
         "field params.tinte: the recipe declares no such parameter"},
        {R"({"size": [0, 8]})", "null", "field size: must be between"},
        {R"({"size": [8, 8], "slice": [4, 0, 4, 0]})", "null", "field slice"},
        {R"({"size": [8, 8], "layers": [{"type": "polygon", "center": [4, 4], "radius": 3, "sides": 2}]})",
         "null", "field layers[0].sides"},
    };
    for (const Case& c : cases) {
        write("art/bad.json", c.recipe);
        EXPECT_NE(pack(std::string(R"([{"name": "bad.png", "recipe": "art/bad.json", "params": )") +
                       c.params + "}]"),
                  0)
            << c.recipe;
        EXPECT_NE(errors_.find("art/bad.json: " + std::string(c.expected)), std::string::npos)
            << c.recipe << "\n"
            << errors_;
    }
}

// Each byte goes through uint8_t first, because a signed char of 0x80 or more would spread its
// sign over the higher bits. The bytes 44 AC 00 00 give 0x44 + 0xAC * 256 = 44100. The caller
// makes sure that at + 3 lies inside the string.
uint32_t le32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}
uint16_t le16(const std::string& s, size_t at) {
    return uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8);
}

TEST_F(ArtRecipeTest, SynthesiserWritesAPcmWavOfTheRecipesLength) {
    // A loop is exactly its length: 8 beats at 120 bpm are 4 s, echo and release folded back in.
    write("audio/loop.json", R"({"tempo": 120, "length": 8, "loop": true, "volume": 0.5,
        "echo": {"delay": 0.25, "feedback": 0.4, "mix": 0.3},
        "voices": [{"wave": "saw", "adsr": [0.01, 0.1, 0.5, 0.5], "lowpass": 2000, "notes": "C4+E4+G4/4 A3/2 r/2"},
                   {"wave": "noise", "notes": "1/0.5"}]})");
    write("audio/blip.json",
          R"({"voices": [{"wave": "square", "adsr": [0.001, 0.02, 0.5, 0.05], "notes": "880/0.1"}]})");
    ASSERT_EQ(
        pack(
            R"([{"name": "loop.wav", "audio": "audio/loop.json"}, {"name": "blip.wav", "audio": "audio/blip.json"}])"),
        0)
        << errors_;
    const std::string wav = object("loop.wav");
    // The checks below read fixed offsets of the 44-byte header without range checks, so a short
    // or empty member has to stop the test here.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size field leaves out the first 8 bytes, the tag and the field itself.
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1) << "PCM";
    EXPECT_EQ(le16(wav, 22), 1) << "mono";
    EXPECT_EQ(le32(wav, 24), 44100u);
    EXPECT_EQ(le16(wav, 34), 16) << "bits";
    EXPECT_EQ(wav.substr(36, 4), "data");
    // 4 s * 44100 samples * 2 bytes is 352800 bytes; a tail left after the loop's end would make
    // it larger.
    EXPECT_EQ(le32(wav, 40), 4u * 44100u * 2u);
    EXPECT_EQ(wav.size(), 44u + 4u * 44100u * 2u);
    int peak = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) {
        // The int16_t cast brings back the sign, and widening to int before abs lets -32768 become
        // 32768 without overflow.
        peak = std::max(peak, std::abs(int(int16_t(le16(wav, i)))));
    }
    // Half of full scale is 16383.5. The voices and the echo add up to some other level, so the
    // peak shows that the mix was scaled.
    EXPECT_NEAR(peak, 0.5 * 32767, 40) << "normalised to the recipe's volume";

    const std::string blip = object("blip.wav");
    ASSERT_GE(blip.size(), 44u);
    // Two bytes a sample at 44100 samples a second. The note's 0.1 s and its 0.05 s release make
    // 0.15 s, just under the upper limit.
    const double seconds = le32(blip, 40) / 2.0 / 44100.0;
    EXPECT_GE(seconds, 0.1) << "the note is held for its length";
    EXPECT_LE(seconds, 0.16) << "then its release, and no long silent tail";
}

TEST_F(ArtRecipeTest, AudioRecipeMistakesNameTheField) {
    struct Case {
        const char* recipe;
        const char* expected;
    };
    // These cases cover the note syntax, the wave name, the number of adsr values, an empty voice
    // list and the tempo. An empty list is reported as missing.
    const Case cases[] = {
        {R"({"voices": [{"notes": "H4/1"}]})", "field voices[0].notes: bad note \"H4\""},
        {R"({"voices": [{"notes": "C4"}]})", "field voices[0].notes: note \"C4\" needs a length"},
        {R"({"voices": [{"wave": "organ", "notes": "C4/1"}]})", "field voices[0].wave"},
        {R"({"voices": [{"notes": "C4/1", "adsr": [0, 1]}]})", "field voices[0].adsr"},
        {R"({"voices": []})", "field voices: missing"},
        {R"({"tempo": 0, "voices": [{"notes": "C4/1"}]})", "field tempo: must be positive"},
    };
    for (const Case& c : cases) {
        write("audio/bad.json", c.recipe);
        EXPECT_NE(pack(R"([{"name": "bad.wav", "audio": "audio/bad.json"}])"), 0) << c.recipe;
        EXPECT_NE(errors_.find("audio/bad.json: " + std::string(c.expected)), std::string::npos)
            << c.recipe << "\n"
            << errors_;
    }
}

} // namespace

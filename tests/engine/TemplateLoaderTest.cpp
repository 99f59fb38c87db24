/*
 * Checks that a tree of objects and components survives being written as text, read back and
 * instantiated, and that bad input is refused with an error naming the place. A template built in
 * code is written, read and written again, then copied twice to see that handles lead into their
 * own copy. A table of broken texts drives the error cases. The remaining tests load a template
 * from a zip archive and try to write component types that the registry lacks. The registry must
 * know a type before the loader meets it, which is why SetUp fills it first.
 */
#include "engine/core/TemplateLoader.h"

#include "TestEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Archives.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <zip.h>

namespace {

// A game-side component with the field kinds templates must carry: handles to an object and to a
// component inside the tree, a list of handles, an enum and a nested list.
enum class BannerMode { Slide, Fade };
// Templates carry the enum by these names. A name outside the list, such as "Spin", makes reading
// fail.
HX_ENUM_NAMES(BannerMode, Slide, Fade)

class TestBanner : public hx::Component {
    HX_COMPONENT(TestBanner)
public:
    // In the text a handle is a path starting below the template's root: "A/B" is the child B of
    // the child A.
    hx::Handle<hx::Entity> label;
    // Also written as the path of an object. That object must carry a component of the handle's
    // type, or reading fails.
    hx::Handle<hx::TextRenderer> text;
    std::vector<hx::Handle<hx::Entity>> stops;
    BannerMode mode = BannerMode::Slide;
    float showSeconds = 0.5f;
    std::vector<int> steps;
    // These are the names accepted under "fields". A name that is not listed, such as "onClik", is
    // reported as an unknown field.
    HX_FIELDS(label, text, stops, mode, showSeconds, steps)
};

class TemplateLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::registerEngineComponents(registry);
        registry.registerType<TestBanner>("TestBanner");
    }
    // Reads under the fixed source name "menu.json", which the error tests expect at the start of
    // the message. The result is null on failure; a caller that passes no error string has the
    // message dropped into a local one.
    std::shared_ptr<hx::Template> read(const std::string& text, std::string* error = nullptr) {
        std::string ignored;
        return loader.read(text, "menu.json", error ? error : &ignored);
    }

    hxtest::TestEngine t;
    // Must stay above the loader, which is constructed from it. The loader is built before SetUp
    // registers the types, so it has to see later additions to this same object.
    hx::ComponentRegistry registry;
    hx::TemplateLoader loader{registry};
};

// Builds the tree that the round trip compares against. All six TestBanner fields get values other
// than their defaults, so a field lost on the way cannot pass unnoticed.
std::shared_ptr<hx::Template> bannerInCode() {
    auto tpl = hx::Template::create("Banner");
    hx::Entity& root = tpl->root();
    root.setTag("UI");
    root.setLayer(5);
    root.transform().setLocalPosition({1, 2, 3});
    root.transform().setLocalEulerAngles({0, 0, 90});
    root.transform().setLocalScale({2, 2, 1});
    auto* sprite = root.addComponent<hx::SpriteRenderer>();
    sprite->spriteName = "AB/ui.tu:Frame";
    sprite->color = {1, 0.5f, 0.25f, 0.75f};
    sprite->drawMode = hx::SpriteDrawMode::Sliced;
    hx::Entity* panel = root.createChild("Panel");
    // Puts Title, the target of two handles, in an inactive branch.
    panel->setActive(false);
    hx::Entity* title = panel->createChild("Title");
    auto* text = title->addComponent<hx::TextRenderer>();
    text->text = "Turn 1";
    text->fontSize = 40;
    root.createChild("Stop")->addComponent<hx::BoxCollider>()->size = {3, 4};
    auto* banner = root.addComponent<TestBanner>();
    banner->label = title;
    banner->text = text;
    // Covers three kinds of entry: a child, the root that carries the banner itself, and an empty
    // handle.
    banner->stops = {panel, &root, nullptr};
    banner->mode = BannerMode::Fade;
    banner->showSeconds = 1.25f;
    banner->steps = {3, 1, 4};
    root.addComponent<hx::AudioSource>()->clipRef = "AB/sound:Ui/Open.wav";
    return tpl;
}

TEST_F(TemplateLoaderTest, RoundTripGivesTheSameTreeAndEachCopyItsOwnHandles) {
    auto built = bannerInCode();
    std::string text, error;
    ASSERT_TRUE(loader.write(*built, text, &error)) << error;
    auto tpl = read(text, &error);
    ASSERT_TRUE(tpl) << error;

    // Comparing the two texts catches whatever reading lost or changed. Something the first write
    // left out would be missing from both, so the checks on the copies below are needed as well.
    std::string again;
    ASSERT_TRUE(loader.write(*tpl, again, &error));
    EXPECT_EQ(again, text); // nothing lost or changed on the way

    hx::Entity* a = hx::instantiate(*tpl);
    hx::Entity* b = hx::instantiate(*tpl);
    for (hx::Entity* copy : {a, b}) {
        EXPECT_EQ(copy->name(), "Banner");
        EXPECT_EQ(copy->tag(), "UI");
        EXPECT_EQ(copy->layer(), 5);
        EXPECT_FLOAT_EQ(copy->transform().localPosition().y, 2);
        EXPECT_NEAR(copy->transform().localEulerAngles().z, 90, 1e-3);
        EXPECT_FLOAT_EQ(copy->transform().localScale().x, 2);
        ASSERT_EQ(copy->childCount(), 2u);
        EXPECT_FALSE(copy->child(0)->activeSelf());
        auto* sprite = copy->getComponent<hx::SpriteRenderer>();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->spriteName, "AB/ui.tu:Frame");
        EXPECT_EQ(sprite->color, (hx::Color{1, 0.5f, 0.25f, 0.75f}));
        EXPECT_EQ(sprite->drawMode, hx::SpriteDrawMode::Sliced);
        EXPECT_EQ(copy->findChild("Stop")->getComponent<hx::BoxCollider>()->size, (hx::Vec2{3, 4}));
        EXPECT_EQ(copy->getComponent<hx::AudioSource>()->clipRef, "AB/sound:Ui/Open.wav");
        auto* banner = copy->getComponent<TestBanner>();
        ASSERT_TRUE(banner);
        // The path lookup reaches Title even though Panel is inactive.
        hx::Entity* title = copy->findChild("Panel/Title");
        EXPECT_EQ(banner->label.get(), title);
        EXPECT_EQ(banner->text.get(), title->getComponent<hx::TextRenderer>());
        EXPECT_EQ(title->getComponent<hx::TextRenderer>()->text, "Turn 1");
        ASSERT_EQ(banner->stops.size(), 3u);
        EXPECT_EQ(banner->stops[0].get(), copy->child(0));
        EXPECT_EQ(banner->stops[1].get(), copy);
        // The empty handle keeps its slot instead of being dropped, so the positions in the list
        // stay meaningful.
        EXPECT_FALSE(banner->stops[2]);
        EXPECT_EQ(banner->mode, BannerMode::Fade);
        EXPECT_FLOAT_EQ(banner->showSeconds, 1.25f);
        EXPECT_EQ(banner->steps, (std::vector<int>{3, 1, 4}));
    }
    // Both handles passed the check against their own tree above; this confirms that the two
    // copies do not share a target.
    EXPECT_NE(a->getComponent<TestBanner>()->label.get(), b->getComponent<TestBanner>()->label.get());
}

TEST_F(TemplateLoaderTest, KeysAndFieldsMayComeInAnyOrderAndDefaultsStay) {
    // Here "fields" precedes "type", and the path "A/B" is used before the children it names
    // appear. The loader therefore cannot resolve handles while it is still reading through the
    // text.
    auto tpl = read(R"({"components": [{"fields": {"label": "A/B"}, "type": "TestBanner"}],
                        "children": [{"name": "A", "children": [{"name": "B"}]}], "name": "Root"})");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->name(), "Root");
    EXPECT_EQ(tpl->root().tag(), "Untagged");
    auto* banner = tpl->getComponent<TestBanner>();
    EXPECT_EQ(banner->label.get(), tpl->root().findChild("A/B"));
    // 0.5 is the member's initialiser, which stays in place when the text does not mention the
    // field.
    EXPECT_FLOAT_EQ(banner->showSeconds, 0.5f);
}

struct ErrorCase {
    const char* name;
    const char* text;
    const char* message; // the error must contain this
};

class TemplateErrorTest : public TemplateLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TemplateErrorTest, NamesTheFileAndThePlaceAndMakesNothing) {
    std::string error;
    EXPECT_FALSE(read(GetParam().text, &error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // Searching backwards from position 0 can match only at the very start, so the error has to
    // begin with the file name.
    EXPECT_EQ(error.rfind("menu.json: ", 0), 0u) << error;
}

// Places are given as object names from the root down, then the component's index. In the first
// case SpriteRenderer is number 0, so the faulty TestBanner is "Canvas/Start/components[1]". A
// child without a name is given by index instead, as "C/children[0]". Where the text is not a
// valid document, only the file prefix is checked and the parser's wording is left open.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownField",
                  R"({"name": "Canvas", "children": [{"name": "Start", "components": [
                      {"type": "SpriteRenderer"}, {"type": "TestBanner", "fields": {"onClik": 1}}]}]})",
                  "Canvas/Start/components[1] (TestBanner): field 'onClik': unknown field"},
        ErrorCase{"UnknownType", R"({"name": "Canvas", "components": [{"type": "Buton"}]})",
                  "Canvas/components[0] (Buton): unknown component type"},
        ErrorCase{"WrongFieldShape",
                  R"({"name": "C", "components": [{"type": "SpriteRenderer", "fields": {"color": "red"}}]})",
                  "C/components[0] (SpriteRenderer): field 'color'"},
        ErrorCase{"UnknownEnumName",
                  R"({"name": "C", "components": [{"type": "TestBanner", "fields": {"mode": "Spin"}}]})",
                  "field 'mode': unknown value name \"Spin\""},
        ErrorCase{"DanglingPath",
                  R"({"name": "C", "children": [{"name": "Panel"}],
                      "components": [{"type": "TestBanner", "fields": {"label": "Panel/Titel"}}]})",
                  "C/components[0] (TestBanner): no object at path \"Panel/Titel\""},
        ErrorCase{"HandleToMissingComponent",
                  R"({"name": "C", "children": [{"name": "Panel"}],
                      "components": [{"type": "TestBanner", "fields": {"text": "Panel"}}]})",
                  "has no component of the handle's type"},
        ErrorCase{"DanglingPathInAList",
                  R"({"name": "C", "components": [{"type": "TestBanner", "fields": {"stops": ["", "X"]}}]})",
                  "no object at path \"X\""},
        ErrorCase{"PositionTooShort", R"({"name": "C", "children": [{"name": "K", "position": [1, 2]}]})",
                  "C/K: position: expected 3 numbers"},
        ErrorCase{"ChildWithoutName", R"({"name": "C", "children": [{"tag": "x"}]})",
                  "C/children[0]: no 'name'"},
        ErrorCase{"LayerOutOfRange", R"({"name": "C", "layer": 40})", "layer 40 is not in 0..31"},
        ErrorCase{"UnknownNodeKey", R"({"name": "C", "colour": 1})", "C: unknown key 'colour'"},
        ErrorCase{"NotAnObject", R"([1, 2])", "menu.json: "},
        ErrorCase{"Truncated", R"({"name": "C", "children": [{"name": )", "menu.json: "},
        ErrorCase{"TrailingGarbage", R"({"name": "C"} x)", "menu.json: "},
        ErrorCase{"FieldsNotAnObject", R"({"name": "C", "components": [{"type": "Camera", "fields": 3}]})",
                  "'fields' must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateLoaderTest, ReadsATemplateFromAnArchive) {
    const char* base = std::getenv("HEXMARCH_DATA_DIR");
    // An empty variable counts as unset; otherwise the directory would be created directly under
    // the file system's root.
    std::string dir = std::string(base && *base ? base : "/tmp") + "/hx-template-XXXXXX";
    // mkdtemp replaces the X characters in the string's own buffer, so from here on dir holds the
    // real name.
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // Has to happen before the load below, which looks up "AB/ui.wenjian" under this content
    // directory.
    hx::Paths::overrideForTests(dir + "/data", dir + "/content");
    std::filesystem::create_directories(dir + "/content/AB");
    const std::string body =
        R"({"name": "Card", "components": [{"type": "SpriteRenderer", "fields": {"spriteName": "AB/cards.tu:Front"}}]})";
    int zipError = 0;
    zip_t* za = zip_open((dir + "/content/AB/ui.wenjian").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
    ASSERT_NE(za, nullptr);
    // With 0 as the last argument libzip does not take over the buffer, and it reads it only on
    // closing, so body must stay alive until zip_close.
    zip_source_t* src = zip_source_buffer(za, body.data(), body.size(), 0);
    // Returns the index of the new entry, or a negative value on failure. On success the archive
    // owns the source, so it is not freed here.
    ASSERT_GE(zip_file_add(za, "Card.json", src, ZIP_FL_ENC_UTF_8), 0);
    // The file is written to disk at this point; before it there is nothing for the loader to
    // open.
    ASSERT_EQ(zip_close(za), 0);

    std::string error;
    // The part before the colon is the archive's path, the part after it the entry inside.
    auto tpl = loader.load("AB/ui.wenjian:Card.json", &error);
    ASSERT_TRUE(tpl) << error;
    EXPECT_EQ(tpl->getComponent<hx::SpriteRenderer>()->spriteName, "AB/cards.tu:Front");
    hx::Entity* card = hx::instantiate(*tpl);
    EXPECT_EQ(card->name(), "Card");

    EXPECT_FALSE(loader.load("AB/ui.wenjian:Missing.json", &error));
    EXPECT_NE(error.find("AB/ui.wenjian:Missing.json"), std::string::npos) << error;
    // Without a colon the reference does not tell archive and entry apart, so loading fails.
    EXPECT_FALSE(loader.load("no-colon", &error));

    // Archives are closed before their files are deleted, and the path override is lifted so that
    // it does not outlast this test.
    hx::Archives::closeAll();
    hx::Paths::reset();
    std::filesystem::remove_all(dir);
}

TEST_F(TemplateLoaderTest, WritingAnUnregisteredComponentFails) {
    // Deliberately left without types: writing goes by the registry it is given, not by the
    // fixture's filled one.
    hx::ComponentRegistry empty;
    hx::TemplateLoader bare(empty);
    std::string out, error;
    EXPECT_FALSE(bare.write(*bannerInCode(), out, &error));
    // SpriteRenderer is the first component added to the root in bannerInCode, and the error names
    // it.
    EXPECT_NE(error.find("SpriteRenderer is not registered"), std::string::npos) << error;
}

} // namespace

// Every screen of the start menu at 1280x720 and 1920x1080: each shown text fits its box (no line cut
// off, no label wider than its box), and a picture of each screen goes to the screenshot folder.

#include "CaseName.h"
#include "StartMenuFixture.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace frontendtest {
namespace {

struct Size {
    const char* name;
    int width;
    int height;
};

class StartMenuScreens : public ::testing::TestWithParam<Size> {};

// Texts whose laid-out size is larger than their rectangle (a wrapped text taller than its box, an
// unwrapped one wider), by path.
std::vector<std::string> Overflowing(hx::Entity& root, const std::string& path = "") {
    std::vector<std::string> out;
    if (!root.activeInHierarchy()) {
        return out;
    }
    const std::string here = path + "/" + root.name();
    if (auto* text = root.getComponent<hx::ui::Text>(); text && !text->text.empty() && !text->bestFit) {
        const hx::ui::UiRect r = root.getComponent<hx::ui::RectTransform>()->rect();
        const bool wraps = text->horizontalOverflow == hx::ui::HorizontalWrap::Wrap;
        const float h = text->preferredSize(1);
        const float w = wraps ? 0 : text->preferredSize(0);
        if (h > r.h + 2 || w > r.w + 2) {
            out.push_back(
                here + " \"" + text->text + "\" " + std::to_string(static_cast<int>(wraps ? r.w : w)) + "x" +
                std::to_string(static_cast<int>(h)) + " in " + std::to_string(static_cast<int>(r.w)) + "x" +
                std::to_string(static_cast<int>(r.h)));
        }
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        for (std::string& o : Overflowing(*root.child(i), here)) {
            out.push_back(std::move(o));
        }
    }
    return out;
}

// The fixture's helpers at a chosen frame size.
class Walk : public StartMenuFixture {
public:
    explicit Walk(const Size& size) : StartMenuFixture(size.width, size.height), size_(size) {}
    void TestBody() override {}

    void Run() {
        SetUp();
        const Size s = size_;
        auto shot = [&](const char* screen, int frames = 2) {
            t.step(frames);
            ASSERT_NE(Menu(), nullptr) << screen;
            SCOPED_TRACE(screen);
            const std::vector<std::string> bad = Overflowing(*Menu()->entity());
            for (const std::string& b : bad) {
                ADD_FAILURE() << screen << ": " << b;
            }
            if (const char* dir = std::getenv("HEXMARCH_SCREENSHOT_DIR")) {
                EXPECT_TRUE(
                    t.backend().captureFrame(std::string(dir) + "/start-" + screen + "-" + s.name + ".png"));
            }
        };
        OpenStart();
        shot("profiles");
        Press(*Files().CreateButton[0], "CreateButton");
        shot("name-box");
        TypeName("阿德莱德·冯·霍恩海姆");
        shot("menu-tutorial");
        Press(Menu()->TeachButton.get());
        shot("tutorial-question");
        Press(*Menu()->Window(StartMenuC::kTeachSure), "TeachEnd");
        hx::Files::write(Data(SaveNew::CampaignFile), "{}");
        Menu()->BackToMenu();
        shot("menu");
        Press(Menu()->StartGameButton.get());
        shot("new-game");
        Press(*Menu()->Window(StartMenuC::kNewGame), "Job1");
        shot("new-game-wizard");
        Press(Choice().PaperButtons[1].get());
        shot("new-game-tower");
        Menu()->BackToMenu();
        Press(*Menu()->Menu, "SetButton");
        shot("settings");
        Setting().AreYouSureGiveUp();
        shot("give-up");
        Setting().NoGiveUp();
        Setting().ColseSetting();
        Menu()->ChoiceFile();
        Press(*Files().Di[0]->entity(), "ChangeName");
        shot("rename");
        Files().Cancel();
        Files().CreatFile(1);
        TypeName("二号");
        Press(Files().DelteButton[1].get());
        shot("delete-question");
        Files().Cancel();
        Files().ChoiceThis(1);
        shot("choose-question");
        Files().Cancel();
        Menu()->BackToMenu();
        Menu()->LoadBigMap(0); // the first frame of the load shows the panel before the scene goes
        shot("loading", 1);
    }

private:
    Size size_;
};

TEST_P(StartMenuScreens, EveryTextFitsItsBox) {
    Walk walk(GetParam());
    walk.Run();
}

const Size kSizes[] = {{"720p", 1280, 720}, {"1080p", 1920, 1080}};

INSTANTIATE_TEST_SUITE_P(Frontend, StartMenuScreens, ::testing::ValuesIn(kSizes), hxtest::CaseName{});

} // namespace
} // namespace frontendtest

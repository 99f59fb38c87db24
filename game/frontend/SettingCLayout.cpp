/*
 * Builds the settings panel's widget tree in code and connects it to a SettingC component on the
 * covering root object. Build creates the widgets through MenuKit, stores those the component
 * works with in its fields, and gives the callbacks a pointer to it, so a press or a drag goes
 * straight into a SettingC method. PlaceInScene puts the same tree on a canvas of its own and ties
 * the top bar's settings button to the panel's Toggle. Both return the component with its root
 * object inactive.
 */
#include "game/frontend/SettingCLayout.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/FrameRate.h"
#include "game/frontend/MenuKit.h"
#include "game/frontend/SettingC.h"
#include "game/frontend/SettingRules.h"
#include "game/map/TopC.h"

namespace {

using hx::ui::TextAnchor;

// Left edges of the two columns in the 1200-wide panel. The widest right-hand row, a slider with
// its number, ends at 640 + 465 + 75 = 1180, just inside the frame.
constexpr float kLeft = 60;
constexpr float kRight = 640;
// The run scenes' top bar.
constexpr const char* kTopBarTag = "Top";
// Over the run scenes' own interface canvases (top bar, windows, tooltips).
constexpr int kSortOrder = 90;

// Entries follow the table's order, so the index the dropdown passes to SetDpi is also a valid
// index for SettingRules::Resolution.
std::vector<std::string> ResolutionNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SettingRules::kResolutionCount; ++i) {
        const std::array<int, 2> r = SettingRules::Resolution(i);
        names.push_back(SettingRules::SizeName(r[0], r[1]));
    }
    return names;
}

// Indices 0 to 3 each get a refresh rate and the entry added after the loop is index 4, which
// keeps the list at kFpsOptions entries. Adding a rate means raising that constant, not only
// extending the loop.
std::vector<std::string> FpsNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SettingCLayout::kFpsOptions - 1; ++i) {
        names.push_back(std::to_string(FrameRate::RefreshOf(i)) + " 帧");
    }
    names.push_back("跟随显示器");
    return names;
}

// The switch starts 380 to the right of the label, past its width of 360: a row at kLeft has its
// switch at x 440. The object called name is the toggle itself; the caption gets the "Label"
// suffix.
hx::ui::Toggle* ToggleRow(hx::Entity& parent, const char* name, const char* text, float x, float y,
                          std::function<void(bool)> onChange) {
    MenuKit::Label(parent, std::string(name) + "Label", text, x, y, 360, 52, 28);
    return MenuKit::Toggle(parent, name, x + 380, y + 2, std::move(onChange));
}

// Gives back two widgets: the slider as the result and its number text through the last parameter,
// which must not be null. The slider spans x 800 to 1100 and the number starts at 1105. The number
// text is created empty, so it has to be filled by whoever sets the slider.
hx::ui::Slider* SliderRow(hx::Entity& parent, const char* name, const char* text, float y, float min,
                          float max, std::function<void(float)> onChange, hx::ui::Text** number) {
    MenuKit::Label(parent, std::string(name) + "Label", text, kRight, y, 160, 52, 28);
    hx::ui::Slider* s =
        MenuKit::Slider(parent, name, kRight + 160, y + 14, 300, min, max, true, std::move(onChange));
    *number = MenuKit::Label(parent, std::string(name) + "Text", "", kRight + 465, y, 75, 52, 28,
                             MenuKit::kHeading, TextAnchor::MiddleRight);
    return s;
}

} // namespace

SettingC* SettingCLayout::Build(hx::Entity& canvas) {
    // Dark enough that the windows and tips it opens over read as background, not as part of the panel.
    hx::Entity* root = MenuKit::Cover(canvas, "SettingC", 0.8f);
    auto* setting = root->addComponent<SettingC>();
    // The callbacks below capture this plain pointer, so they rely on the component existing for
    // as long as the widgets under its root can be pressed.
    SettingC* s = setting;

    hx::Entity* panel = MenuKit::Centred(*root, "Panel", 1200, 800);
    MenuKit::Frame(*panel, MenuKit::Skin("panel"));
    MenuKit::Label(*panel, "Title", "设置", 0, 24, 1200, 64, 48, MenuKit::kHeading, TextAnchor::MiddleCenter);
    MenuKit::Button(
        *panel, "Close", "关闭", 1040, 28, 120, 56, [s] { s->ColseSetting(); }, 26);

    // Display: desktop only.
    hx::Entity* pc = MenuKit::Box(*panel, "PcSetGo", 0, 0, 1200, 800);
    setting->PcSetGo = pc;
    MenuKit::Label(*pc, "DpiLabel", "分辨率", kLeft, 110, 200, 52, 28);
    setting->Dpi = MenuKit::Dropdown(*pc, "Dpi", kLeft + 200, 110, 300, 52, ResolutionNames(),
                                     [s](int v) { s->SetDpi(v); });
    setting->IsFullScreen =
        ToggleRow(*pc, "IsFullScreen", "全屏", kLeft, 180, [s](bool on) { s->SetFullScreen(on); });
    MenuKit::Label(*pc, "FpsLabel", "帧率", kLeft, 250, 200, 52, 28);
    setting->Fps =
        MenuKit::Dropdown(*pc, "Fps", kLeft + 200, 250, 300, 52, FpsNames(), [s](int v) { s->SetFps(v); });
    setting->VSync = ToggleRow(*pc, "VSync", "垂直同步", kLeft, 320, [s](bool on) { s->SetVSync(on); });

    // Parented to the panel and not to the display box, so the window size stays available when
    // that box is hidden.
    MenuKit::Label(*panel, "UIWindosLabel", "窗口大小", kLeft, 390, 200, 52, 28);
    setting->UIWindos = MenuKit::Dropdown(*panel, "UIWindos", kLeft + 200, 390, 300, 52,
                                          {"标准", "较大", "最大"}, [s](int v) { s->SetWinBig(v); });

    // One variable serves all three sliders. Each SliderRow call overwrites it, so its text must
    // be stored in the matching field before the next call.
    hx::ui::Text* number = nullptr;
    setting->Music = SliderRow(
        *panel, "Music", "音乐", 110, 0, 100, [s](float) { s->SetMusic(); }, &number);
    setting->MusicText = number;
    setting->Sound = SliderRow(
        *panel, "Sound", "音效", 180, 0, 100, [s](float) { s->SetSound(); }, &number);
    setting->SoundText = number;
    // The slider range is ten times the stored decimal: 1 to 30 stands for speeds 0.1 to 3.0, and
    // the default speed 1.0 sits at 10.
    setting->ScreenSpeed = SliderRow(
        *panel, "ScreenSpeed", "地图滚动", 250, 1, 30, [s](float) { s->SetScreenSpeed(); }, &number);
    setting->ScreenSpeedText = number;

    MenuKit::Label(*panel, "AidsCaption", "显示与提示", kLeft, 460, 400, 44, 30, MenuKit::kHeading);
    setting->ShowMinionCard = ToggleRow(*panel, "ShowMinionCard", "停留时显示随从卡牌", kLeft, 510,
                                        [s](bool on) { s->IsShowMinionCard(on); });
    setting->ShowEnemyCard = ToggleRow(*panel, "ShowEnemyCard", "停留时显示敌人卡牌", kRight, 510,
                                       [s](bool on) { s->IsShowEnemyCard(on); });
    setting->ShowButton = ToggleRow(*panel, "ShowButton", "按钮与棋子提示", kLeft, 575,
                                    [s](bool on) { s->IsShowButtonLearn(on); });
    setting->ShowGrid =
        ToggleRow(*panel, "ShowGrid", "地图格子提示", kRight, 575, [s](bool on) { s->IsShowGrid(on); });
    setting->ShowKey =
        ToggleRow(*panel, "ShowKey", "显示快捷键", kLeft, 640, [s](bool on) { s->IsShowKey(on); });

    // Another full-size box, so its single row lines up with "ShowKey" at the same height in the
    // left column. When it is hidden, only that right-hand place is left blank.
    hx::Entity* android = MenuKit::Box(*panel, "AndroidSetGo", 0, 0, 1200, 800);
    setting->AndroidQuickChoiceItem =
        ToggleRow(*android, "AndroidQuickChoiceItem", "点击物品立即购买或装备", kRight, 640,
                  [s](bool on) { s->IsAndroidQuickChoiceItem(on); });
    android->setActive(false);
    setting->AndroidSetGo = android;

    // The fields of these run commands hold the button's entity and not the button component, so a
    // command can be hidden as a whole. The four buttons start at 60, 340, 620 and 900; the last
    // is 240 wide and ends at 1140, leaving the same margin of 60 on both sides.
    setting->LoadButton = MenuKit::Button(*panel, "LoadButton", "读取最近存档", kLeft, 710, 250, 64, [s] {
                              s->LoadNearSave();
                          })->entity();
    setting->GiveUpButton =
        MenuKit::Button(*panel, "GiveUpButton", "放弃本局", kLeft + 280, 710, 250, 64, [s] {
            s->AreYouSureGiveUp();
        })->entity();
    setting->BackStartButton =
        MenuKit::Button(*panel, "BackStart", "返回主菜单", kLeft + 560, 710, 250, 64, [s] {
            s->BackStart();
        })->entity();
    MenuKit::Button(*panel, "ESC", "退出游戏", kLeft + 840, 710, 240, 64, [s] { s->ESC(); });

    // Parented to the root and created after the panel, so the question belongs to the whole
    // cover. In this layout GiveUp is reached only through its "Yes" button; the button in the
    // bottom row merely asks.
    hx::Entity* sure = MenuKit::Dialog(*root, "SureGiveUp", 860, 360);
    hx::Entity& surePanel = MenuKit::DialogPanel(*sure);
    MenuKit::Label(surePanel, "Talk", "确定放弃本局吗？存档将被删除，这一局记为放弃。", 70, 50, 720, 130, 30,
                   MenuKit::kText, TextAnchor::MiddleCenter);
    MenuKit::Button(surePanel, "Yes", "放弃", 120, 240, 280, 72, [s] { s->GiveUp(); });
    MenuKit::Button(surePanel, "No", "取消", 460, 240, 280, 72, [s] { s->NoGiveUp(); });
    setting->SureGiveUp = sure;

    // Comes last, once the tree is complete and the component's fields are filled.
    root->setActive(false);
    return setting;
}

SettingC* SettingCLayout::PlaceInScene() {
    hx::Entity* canvasObject = hx::Entity::create(kTag);
    canvasObject->setTag(kTag);
    canvasObject->addComponent<hx::ui::RectTransform>();
    auto* canvas = canvasObject->addComponent<hx::ui::Canvas>();
    // Against this reference size the 1200 by 800 panel leaves 360 on each side and 140 above and
    // below.
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortOrder = kSortOrder;
    SettingC* setting = Build(*canvasObject);
    setting->ClosesOnCancel = true;
    // The top bar's settings button (the Cancel key presses it too) opens and closes the panel.
    if (hx::Entity* topObject = hx::Entity::findWithTag(kTopBarTag)) {
        // A scene without a top bar, or with one that has no settings button, still gets its
        // panel; only this listener is left out.
        if (auto* top = topObject->getComponentInChildren<TopC>(true); top && top->Setting) {
            // The button belongs to the top bar and not to the panel, so the listener holds a
            // handle and tests it on each press instead of relying on a plain pointer.
            hx::Handle<SettingC> panel(setting);
            top->Setting->onClick.addListener([panel] {
                if (panel) {
                    panel->Toggle();
                }
            });
        }
    }
    return setting;
}

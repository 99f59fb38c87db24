/*
 * Builds the profile screen as a tree of entities and hands FileC the widgets it later fills,
 * shows and hides. Build makes the root with its FileC first, then the slots from left to right,
 * the back button and the three dialogs, and leaves the screen hidden in the menu's window list.
 * The button callbacks hold plain pointers to the FileC and the menu, so both must live as long as
 * the buttons can be pressed.
 */
#include "game/frontend/FileCLayout.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/FileC.h"
#include "game/frontend/MenuKit.h"
#include "game/frontend/ProfileRules.h"
#include "game/frontend/StartMenuC.h"

namespace {

using hx::ui::TextAnchor;

// Three slots of 460 with two gaps of 40 take 1460, which leaves a margin of 50 on each side of
// the 1560 wide panel.
constexpr float kSlotW = 460;
constexpr float kSlotH = 560;

// Appends to FileC's lists, so it must be called once per slot in rising order: the position in
// each list is the slot's index.
void PlaceSlot(hx::Entity& panel, FileC& files, int i) {
    FileC* f = &files;
    // Gives 50, 550 and 1050.
    const float x = 50 + static_cast<float>(i) * (kSlotW + 40);
    hx::Entity* di = MenuKit::Box(panel, "Di" + std::to_string(i), x, 120, kSlotW, kSlotH);
    // Reads the first background name, so TransDi has to be filled before the slots are placed.
    files.Di.push_back(MenuKit::Frame(*di, files.TransDi[0]));
    const std::string number = "存档 " + std::to_string(i + 1);
    MenuKit::Label(*di, "Number", number, 0, 28, kSlotW, 40, 26, MenuKit::kDim, TextAnchor::MiddleCenter);
    files.NameText.push_back(MenuKit::Label(*di, "Name", "", 20, 80, kSlotW - 40, 64, 40, MenuKit::kHeading,
                                            TextAnchor::MiddleCenter));
    MenuKit::Label(*di, "TimeCaption", "游戏时间", 0, 160, kSlotW, 36, 24, MenuKit::kDim,
                   TextAnchor::MiddleCenter);
    files.TimeText.push_back(MenuKit::Label(*di, "Time", "", 20, 196, kSlotW - 40, 44, 30, MenuKit::kText,
                                            TextAnchor::MiddleCenter));
    MenuKit::Button(*di, "ChangeName", "改名", 120, 270, 220, 62, [f, i] { f->ChangeName(i); });
    // The entity is kept rather than the button, because FileC hides the whole control for the
    // current slot.
    files.ChoiceButton.push_back(
        MenuKit::Button(
            *di, "Choice", "选择", 120, 352, 220, 72, [f, i] { f->ChoiceThis(i); }, 34)
            ->entity());
    files.DelteButton.push_back(
        MenuKit::Button(*di, "Delete", "删除", 120, 446, 220, 62, [f, i] { f->DeleteThis(i); })->entity());

    // Lies beside the slot's panel at the same place and size, not inside it. EvenyOneRefresh can
    // so hide the panel's children and show this box over the bare background.
    hx::Entity* create = MenuKit::Box(panel, "Create" + std::to_string(i), x, 120, kSlotW, kSlotH);
    MenuKit::Label(*create, "Number", number, 0, 28, kSlotW, 40, 26, MenuKit::kDim, TextAnchor::MiddleCenter);
    MenuKit::Label(*create, "Empty", "空存档位", 0, 170, kSlotW, 60, 34, MenuKit::kDim,
                   TextAnchor::MiddleCenter);
    MenuKit::Button(
        *create, "CreateButton", "新建存档", 100, 300, 260, 80, [f, i] { f->CreatFile(i); }, 34);
    files.CreateButton.push_back(create);
}

hx::Entity* TwoButtonDialog(hx::Entity& parent, const char* name, float h, const char* yes,
                            std::function<void()> onYes, FileC& files) {
    hx::Entity* dialog = MenuKit::Dialog(parent, name, 900, h);
    hx::Entity& panel = MenuKit::DialogPanel(*dialog);
    FileC* f = &files;
    // With a width of 900 the buttons span 130 to 410 and 490 to 770, the same margin on both
    // sides. Their row hangs from the bottom edge, so it follows the dialog's height.
    MenuKit::Button(panel, "Yes", yes, 130, h - 120, 280, 72, std::move(onYes));
    MenuKit::Button(panel, "No", "取消", 490, h - 120, 280, 72, [f] { f->Cancel(); });
    return dialog;
}

} // namespace

FileC* FileCLayout::Build(hx::Entity& canvas, StartMenuC& menu) {
    hx::Entity* root = canvas.createChild("FileC");
    root->addComponent<hx::ui::RectTransform>()->stretch(0, 0, 0, 0);
    auto* files = root->addComponent<FileC>();
    files->StartMenuC = &menu;
    files->TransDi = {MenuKit::Skin("panel"), MenuKit::Skin("panel_current")};
    FileC* f = files;
    StartMenuC* m = &menu;

    hx::Entity* panel = MenuKit::Centred(*root, "Panel", 1560, 840);
    MenuKit::Frame(*panel, MenuKit::Skin("panel"));
    MenuKit::Label(*panel, "Title", "选择存档", 0, 30, 1560, 64, 48, MenuKit::kHeading,
                   TextAnchor::MiddleCenter);
    for (int i = 0; i < FileC::kSlots; ++i) {
        PlaceSlot(*panel, *files, i);
    }
    // Centred by hand: (1560 - 280) / 2 = 640.
    files->Esc =
        MenuKit::Button(*panel, "Esc", "返回", 640, 718, 280, 76, [m] { m->BackToMenu(); })->entity();

    hx::Entity* sure = TwoButtonDialog(
        *root, "AreYouSure", 420, "删除", [f] { f->DeleteOK(); }, *files);
    hx::Entity& surePanel = MenuKit::DialogPanel(*sure);
    MenuKit::Label(surePanel, "Talk", "确定要删除这个存档吗？删除后无法恢复。",
                   80, 40, 740, 120, 28, MenuKit::kText, TextAnchor::MiddleCenter);
    files->SureText = MenuKit::Label(surePanel, "SureText", "", 80, 170, 740, 60, 40, MenuKit::kHeading,
                                     TextAnchor::MiddleCenter);
    files->AreYouSure = sure;

    // NowNumber is read when the button is pressed, not while building, when it is still -1.
    // ChoiceThis has set it by then.
    hx::Entity* choose = TwoButtonDialog(
        *root, "AreYouSureChoiceNew", 380, "切换", [f] { f->ChoiceOK(f->NowNumber - 1); }, *files);
    MenuKit::Label(MenuKit::DialogPanel(*choose), "Talk",
                   "存档共用一份征途进度和一份塔楼进度。切换存档会删除它们，确定切换吗？", 80, 50, 740, 150,
                   30, MenuKit::kText, TextAnchor::MiddleCenter);
    files->AreYouSureChoiceNew = choose;

    hx::Entity* input = TwoButtonDialog(
        *root, "InPut", 420, "确定", [f] { f->InPutOK(); }, *files);
    hx::Entity& inputPanel = MenuKit::DialogPanel(*input);
    MenuKit::Label(inputPanel, "Talk", "请输入存档名称", 0, 40, 900, 60, 36, MenuKit::kHeading,
                   TextAnchor::MiddleCenter);
    files->InPutText =
        MenuKit::Input(inputPanel, "InPutText", 150, 130, 600, 72, "最多十二个字", ProfileRules::kNameLimit);
    files->InPut = input;

    // The dialogs are already hidden on their own, so showing the root later brings up the slots
    // without them.
    root->setActive(false);
    // InPutOK asks the menu for its window under this same index to close the screen.
    menu.Windows[StartMenuC::kProfiles] = root;
    return files;
}

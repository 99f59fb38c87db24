/*
 * Builds the start screen's widgets in code and stores the ones the controller needs in
 * StartMenuC's fields. The methods are static and keep nothing themselves: the results live in the
 * entity tree under the canvas and in those fields. Clicks travel the other way, through lambdas
 * that call back into StartMenuC. StartScene::Build creates the controller first, then calls
 * backdrop, menu, tutorial question and loading panel in that order, with the other windows built
 * in between. The order matters because later siblings on the canvas draw over earlier ones.
 */
#include "game/frontend/StartMenuLayout.h"

#include "engine/core/Entity.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/Globle.h"
#include "game/frontend/MenuKit.h"
#include "game/frontend/StartMenuButtonC.h"
#include "game/frontend/StartMenuC.h"
#include "game/frontend/TorchFireC.h"
#include "game/views/ViewBuild.h"

namespace {

using hx::ui::RectTransform;
using hx::ui::TextAnchor;

// A menu button with its hover highlight (StartMenuButtonC).
hx::Entity* MenuButton(hx::Entity& column, const char* name, const char* text,
                       std::function<void()> onClick) {
    hx::ui::Button* b = MenuKit::Button(column, name, text, 0, 0, StartMenuLayout::kButtonWidth,
                                        StartMenuLayout::kButtonHeight, std::move(onClick), 32);
    hx::Entity* e = b->entity();
    hx::Entity* glow = e->createChild("Choice");
    glow->addComponent<RectTransform>()->stretch(-10, -8, -10, -8);
    auto* img = glow->addComponent<hx::ui::Image>();
    img->spriteName = MenuKit::Skin("button_hover");
    img->type = hx::ui::ImageType::Sliced;
    img->color = {1, 0.92f, 0.7f, 0.55f};
    // The glow is stretched to a different size than the button, so it must not take the pointer
    // itself.
    img->raycastTarget = false;
    glow->setActive(false);
    // The highlight draws under the label.
    glow->setSiblingIndex(0);
    e->addComponent<StartMenuButtonC>()->ThisChoice = glow;
    return e;
}

} // namespace

void StartMenuLayout::PlaceBackdrop(hx::Entity& canvas, StartMenuC& menu) {
    hx::Entity* bg = canvas.createChild("BG");
    bg->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    auto* bgImage = bg->addComponent<hx::ui::Image>();
    bgImage->raycastTarget = false;
    menu.BG = bgImage;
    // Without Globle or its card table the images are still created and wired, only with no
    // picture and no torch, so menu.BG and menu.Title are set either way. StartScene::Build calls
    // Globle::createForScene before this method for that reason.
    const Globle* g = Globle::Ins();
    if (g && g->CardDateBase) {
        bgImage->spriteName = g->CardDateBase->BG.text();
        // The torch decoration: a copy of the table's template under the backdrop.
        if (std::shared_ptr<hx::Template> torch = TorchFireC::Load(g->CardDateBase->TorchFire.text())) {
            // As a child of BG the torch draws over the backdrop picture but under the title and
            // everything else added to the canvas later.
            hx::instantiate(*torch, bg);
        }
    }
    hx::ui::Image* title = ViewBuild::Picture(canvas, "Title", "", 90, 60, 960, 300);
    // The picture keeps its proportions inside the 960 x 300 box instead of being stretched to
    // fill it.
    title->preserveAspect = true;
    if (g && g->CardDateBase) {
        title->spriteName = g->CardDateBase->Title.text();
    }
    menu.Title = title;
}

void StartMenuLayout::PlaceMenu(hx::Entity& canvas, StartMenuC& menu) {
    hx::Entity* root = canvas.createChild("Menu");
    root->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    menu.Menu = root;
    // The click handlers copy this pointer and run long after the method has returned, so the
    // controller must live as long as the buttons. It does: it sits on the canvas entity that
    // holds them.
    StartMenuC* m = &menu;

    // Room for the eight buttons: 8 * 66 + 7 * 12 = 612 of the 640 units. A ninth would need 690
    // and run past the box, whose lower edge is already at 1040 of 1080.
    hx::Entity* column = MenuKit::Box(*root, "Buttons", 140, 400, kButtonWidth, 640);
    auto* group = column->addComponent<hx::ui::VerticalLayoutGroup>();
    group->spacing = 12;
    // Buttons keep their own size; the 28 spare units stay below the last one rather than being
    // shared out.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    menu.LoadButton = MenuButton(*column, "LoadButton", "继续征途", [m] { m->GameLoad(); });
    menu.PataLoadButton = MenuButton(*column, "PataLoadButton", "继续塔楼", [m] { m->PataLoad(); });
    menu.StartGameButton = MenuButton(*column, "StartGameButton", "开始新征途", [m] { m->GameStart(); });
    menu.TeachButton = MenuButton(*column, "TeachButton", "新手教程", [m] { m->TeachSure(); });
    // These four are reached by their clicks alone, so no field of the controller keeps them.
    MenuButton(*column, "AllCardButton", "收藏馆", [m] { m->AllCard(); });
    MenuButton(*column, "AllLogButton", "战绩记录", [m] { m->AllLog(); });
    MenuButton(*column, "SetButton", "设置", [m] { m->GameSet(); });
    MenuButton(*column, "EscButton", "退出游戏", [m] { m->GameEsc(); });

    hx::Entity* profile = MenuKit::Box(*root, "Profile", 1400, 40, 480, 180);
    MenuKit::Frame(*profile, MenuKit::Skin("panel"));
    MenuKit::Label(*profile, "Caption", "当前存档", 30, 22, 420, 40, 26, MenuKit::kDim);
    menu.FileName = MenuKit::Label(*profile, "FileName", "", 30, 58, 420, 48, 36, MenuKit::kHeading);
    MenuKit::Button(
        *profile, "ChoiceFileButton", "切换存档", 150, 112, 180, 52, [m] { m->ChoiceFile(); }, 26);
}

// Positions are relative to the 880-wide panel. The two answers are laid out symmetrically: 90
// margin, 300 button, 100 gap, 300 button, 90 margin.
hx::Entity* StartMenuLayout::PlaceTeachSure(hx::Entity& canvas, StartMenuC& menu) {
    hx::Entity* dialog = MenuKit::Dialog(canvas, "TeachSure", 880, 420);
    hx::Entity& panel = MenuKit::DialogPanel(*dialog);
    StartMenuC* m = &menu;
    MenuKit::Label(panel, "Title", "新手教程", 0, 40, 880, 60, 44, MenuKit::kHeading,
                   TextAnchor::MiddleCenter);
    hx::ui::Text* talk = MenuKit::Label(
        panel, "Talk",
        "初次踏上征途？\n教程会带你走过地图、城市与第一场战斗。\n跳过教程后即可直接开始新的征途。", 70, 120,
        740, 140, 28, MenuKit::kText, TextAnchor::MiddleCenter);
    talk->lineSpacing = 1.2f;
    MenuKit::Button(panel, "TeachStart", "开始教程", 90, 300, 300, 72, [m] { m->TeachStart(); });
    MenuKit::Button(panel, "TeachEnd", "跳过教程", 490, 300, 300, 72, [m] { m->TeachEnd(); });
    MenuKit::Button(
        panel, "Close", "返回", 780, 20, 80, 52, [m] { m->BackToMenu(); }, 24);
    // The controller finds the dialog by this index, so it must stay the one that StartMenuC uses
    // for the tutorial question.
    menu.Windows[StartMenuC::kTeachSure] = dialog;
    return dialog;
}

void StartMenuLayout::PlaceLoad(hx::Entity& canvas, StartMenuC& menu) {
    // Along the bottom edge, below every window's buttons (a notice must not hide the button to go back).
    hx::Entity* notice = MenuKit::Centred(canvas, "Notice", 1000, 64, 0, -500);
    auto* noticeBg = notice->addComponent<hx::ui::Image>();
    noticeBg->color = {0.05f, 0.04f, 0.07f, 0.85f};
    noticeBg->raycastTarget = false;
    MenuKit::Label(*notice, "Text", "", 0, 0, 1000, 64, 30, MenuKit::kHeading, TextAnchor::MiddleCenter);
    notice->setActive(false);
    menu.Notice = notice;

    // Created after the notice, so the loading panel covers it too.
    hx::Entity* load = MenuKit::Cover(canvas, "Load", 0.88f);
    menu.Load = load;
    hx::Entity* bar = MenuKit::Centred(*load, "Scrollbar", 960, 26, 0, -380);
    MenuKit::Frame(*bar, MenuKit::Skin("slider_track"))->raycastTarget = false;
    // The bar needs this nesting: the scrollbar moves the handle within its parent, and the 5-unit
    // inset keeps the fill inside the track's frame.
    hx::Entity* area = bar->createChild("Sliding Area");
    area->addComponent<RectTransform>()->stretch(5, 5, 5, 5);
    hx::Entity* handle = area->createChild("Handle");
    auto* handleRt = handle->addComponent<RectTransform>();
    auto* fill = handle->addComponent<hx::ui::Image>();
    fill->color = {0.86f, 0.66f, 0.27f, 1};
    fill->raycastTarget = false;
    auto* scrollbar = bar->addComponent<hx::ui::Scrollbar>();
    scrollbar->direction = hx::ui::ScrollbarDirection::LeftToRight;
    scrollbar->handleRect = handleRt;
    // The bar only displays progress; the player cannot drag it.
    scrollbar->interactable = false;
    // With the value at 0 the handle stays at the left end and its size is the filled share: a
    // size of 0.5 covers 475 of the area's 950 units. It starts empty.
    scrollbar->setValue(0, false);
    scrollbar->setSize(0);
    menu.Scrollbar = scrollbar;
    hx::Entity* talk = MenuKit::Centred(*load, "LoadTalk", 1400, 60, 0, -320);
    auto* text = talk->addComponent<hx::ui::Text>();
    text->fontSize = 30;
    text->color = MenuKit::kText;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    menu.LoadTalk = text;
    // Label places its text from a corner, so a centred holder of the same 800 x 80 size puts it
    // mid-screen. The text is fixed, hence no field for it.
    hx::ui::Text* caption =
        MenuKit::Label(*MenuKit::Centred(*load, "Caption", 800, 80, 0, 0), "Text", "正在前往……", 0, 0, 800,
                       80, 44, MenuKit::kHeading, TextAnchor::MiddleCenter);
    (void)caption;
    // Hiding the root hides bar, tip and caption together, while the pointers stored in the
    // controller stay usable.
    load->setActive(false);
}

/*
 * Builds the result panel as a hidden canvas and later refits its win menu to the rewards a fight
 * gave. Build creates the layers from back to front and stores handles to them in WinChooseC,
 * which shows and fills them from then on. Parts without a handle, such as the title, the item
 * heading and the continue button, are found again by child name, so a name changed where it is
 * created must change where it is looked up. Once the rewards are set, WinChooseC calls Arrange,
 * which reads what is active, gets the offsets from Rows and moves the parts.
 */
#include "game/battle/WinChooseView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameFightC.h"
#include "game/battle/WinChooseC.h"
#include "game/views/CardC.h"
#include "game/views/ItemC.h"
#include "game/views/ViewBuild.h"

#include <functional>
#include <string>

namespace {

using hx::ui::TextAnchor;
using ViewBuild::Label;
using ViewBuild::Picture;

constexpr const char* kPanelSkin = "AB/ui.tu:skin/panel.png";
constexpr const char* kButtonSkin = "AB/ui.tu:skin/button_normal.png";
constexpr hx::Color kCream{1, 0.98f, 0.94f, 1};
// The pile list gives a full face as 256 x 360; at 0.8 it is about 205 x 288 and fits the 240 x
// 300 frame.
constexpr float kFaceScale = 0.8f;

// A framed menu of w x h centred on the screen, `dropped` canvas units below the centre.
hx::Entity* Menu(hx::Entity& root, const char* name, float w, float h, float dropped) {
    hx::Entity* e = root.createChild(name);
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    rt->sizeDelta = {w, h};
    // Anchored positions grow upwards, so a drop is negative.
    rt->anchoredPosition = {0, -dropped};
    auto* skin = e->addComponent<hx::ui::Image>();
    skin->spriteName = kPanelSkin;
    skin->type = hx::ui::ImageType::Sliced;
    // Stays hidden until WinChooseC has played the sound and shown the picture.
    e->setActive(false);
    return e;
}

void Button(hx::Entity& parent, const char* caption, float x, float y, std::function<void()> press) {
    // Arrange finds the win menu's button by this name.
    hx::Entity* e = ViewBuild::Child(parent, "Button", x, y, 280, 76);
    auto* img = e->addComponent<hx::ui::Image>();
    img->spriteName = kButtonSkin;
    img->type = hx::ui::ImageType::Sliced;
    auto* button = e->addComponent<hx::ui::Button>();
    button->targetGraphic = img;
    button->onClick.addListener(std::move(press));
    Label(*e, "Text", 0, 0, 280, 76, 32, kCream, TextAnchor::MiddleCenter)->text = caption;
}

// A reward line: its icon and its number.
hx::ui::Text* Line(hx::Entity& menu, const char* name, const char* icon, float x, float y,
                   hx::Handle<hx::Entity>& line) {
    hx::Entity* e = ViewBuild::Child(menu, name, x, y, 360, 72);
    Picture(*e, "Icon", icon, 0, 4, 64, 64);
    hx::ui::Text* text = Label(*e, "Text", 80, 0, 280, 72, 40, ViewBuild::kGold, TextAnchor::MiddleLeft);
    // The handle takes the whole line, so hiding it removes icon and number together; the returned
    // text is for the amount alone.
    line = e;
    return text;
}

// The win menu's top edge, canvas units below the screen's centre (under the outcome's ribbon).
constexpr float kWinMenuTop = -280;

// The heights given here are those of a full menu: 130 for the item heading, 180 for the icons and
// 300 for the recruits, the same as Rows returns when every block is shown. Arrange overwrites
// them after a win, so a change to a row's height must be made in both places.
void BuildWinMenu(WinChooseC& panel, hx::Entity& root) {
    hx::Entity* menu = Menu(root, "WinMenu", WinChooseView::kMenuWidth, WinChooseView::kMenuHeight,
                            WinChooseView::kMenuHeight / 2 + kWinMenuTop);
    panel.WinMenu = menu;
    panel.MoneyText = Line(*menu, "Money", "AB/ui.tu:icon/stat_money.png", 120, 40, panel.Money);
    panel.FoodText = Line(*menu, "Food", "AB/ui.tu:icon/stat_food.png", 640, 40, panel.Food);
    Label(*menu, "ItemTitle", 120, 130, 600, 44, 30, ViewBuild::kParchment, TextAnchor::MiddleLeft)->text =
        "战利品";
    hx::Entity* items = ViewBuild::Child(*menu, "Items", 120, 180, 560, 100);
    for (std::size_t i = 0; i < panel.ItemCs.size(); ++i) {
        ItemC* icon = ItemC::Create(*items);
        if (auto* rt = icon->getComponent<hx::ui::RectTransform>()) {
            // Pinned to the strip's top left corner, the icons step 130 units to the right: 0,
            // 130, 260, 390.
            rt->anchorMin = rt->anchorMax = {0, 1};
            rt->pivot = {0, 1};
            rt->anchoredPosition = {static_cast<float>(i) * 130, 0};
        }
        icon->entity()->setActive(false);
        panel.ItemCs[i] = icon;
    }
    hx::Entity* choose = ViewBuild::Child(*menu, "CardChoose", 0, 300, WinChooseView::kMenuWidth, 390);
    panel.CardChoose = choose;
    Label(*choose, "Title", 120, 0, 960, 44, 30, ViewBuild::kParchment, TextAnchor::MiddleLeft)->text =
        "俘虏愿意加入你的军队（点击卡牌招募）";
    const float frameW = 240;
    const float frameH = 300;
    const float gap = 30;
    // Centres the row of frames: four of 240 and three gaps of 30 take 1050 units, and half of
    // what is left goes on each side.
    const float left = (WinChooseView::kMenuWidth - 4 * frameW - 3 * gap) / 2;
    for (std::size_t i = 0; i < panel.cardCs.size(); ++i) {
        hx::Entity* frame =
            ViewBuild::Child(*choose, "CardDi" + std::to_string(i),
                             left + static_cast<float>(i) * (frameW + gap), 60, frameW, frameH);
        auto* glow = frame->addComponent<hx::ui::Image>();
        glow->spriteName = "AB/ui.tu:battle/reward_frame.png";
        glow->type = hx::ui::ImageType::Sliced;
        // The frame is decoration and takes no pointer; the click that recruits belongs to the
        // face.
        glow->raycastTarget = false;
        // Under the face: a recruited card's face hides and leaves this word in its frame.
        Label(*frame, "Taken", 0, (frameH - 60) / 2, frameW, 60, 30, ViewBuild::kParchment,
              TextAnchor::MiddleCenter)
            ->text = WinChooseView::kRecruited;
        // Created after the label because later siblings are drawn on top. The other way round,
        // the word would lie across a card that can still be chosen.
        CardC* face = CardC::Create(frame);
        face->entity()->transform().setLocalScale({kFaceScale, kFaceScale, 1});
        panel.cardDi[i] = frame;
        panel.cardCs[i] = face;
        frame->setActive(false);
    }
    // The fight is looked up when the button is pressed, so the listener keeps no pointer to it.
    Button(*menu, "继续", (WinChooseView::kMenuWidth - 280) / 2, WinChooseView::kMenuHeight - 100, [] {
        if (GameFightC* fight = GameFightC::Ins()) {
            fight->GoBigmap();
        }
    });
}

void BuildLoseMenu(WinChooseC& panel, hx::Entity& root) {
    hx::Entity* menu = Menu(root, "LoseMenu", 1000, 420, 60);
    panel.LoseMenu = menu;
    hx::ui::Text* text =
        Label(*menu, "Text", 80, 70, 840, 170, 36, ViewBuild::kParchment, TextAnchor::MiddleCenter);
    text->text = WinChooseView::kLostRun;
    // The listener holds a handle, not a raw pointer, and tests it before use in case the panel is
    // gone by then.
    const hx::Handle<WinChooseC> owner(&panel);
    // 360 centres the button, 280 wide, in the menu's 1000 units.
    Button(*menu, "返回主菜单", 360, 290, [owner] {
        if (owner) {
            owner->FightLose();
        }
    });
}

} // namespace

// Both wordings are written explicitly, so a tutorial text does not linger into a later loss. A
// missing menu or label is passed over.
void WinChooseView::SayLoss(WinChooseC& panel, bool tutorial) {
    hx::Entity* label = panel.LoseMenu ? panel.LoseMenu->findChild("Text") : nullptr;
    if (auto* text = label ? label->getComponent<hx::ui::Text>() : nullptr) {
        text->text = tutorial ? kLostTutorial : kLostRun;
    }
}

// Stacks the visible blocks downwards from 40 and closes the gaps of the absent ones. With
// everything shown the heading is at 130, the icons at 180, the recruits at 300 and the button at
// 700, for a height of 800. With rewards alone the button moves up to 140 and the height is 240.
// An absent block's offset keeps its initial value.
WinChooseView::MenuRows WinChooseView::Rows(bool rewards, bool items, bool recruits) {
    constexpr float kRewardsRow = 90;   // the money and food line, from 40
    constexpr float kLootRows = 170;    // the heading, then the icons 50 below it
    constexpr float kRecruitRows = 390; // the heading and the four faces
    constexpr float kButtonH = 76;
    MenuRows rows;
    float y = rewards ? 40 + kRewardsRow : 40;
    if (items) {
        rows.itemTitle = y;
        rows.items = y + 50;
        y += kLootRows;
    }
    if (recruits) {
        rows.recruits = y;
        y += kRecruitRows;
    }
    rows.button = y + 10;
    // The button's own height and a margin of 24 below it.
    rows.height = rows.button + kButtonH + 24;
    return rows;
}

// Call it after the money, food, items and recruit area have been switched on or off.
void WinChooseView::Arrange(WinChooseC& panel) {
    hx::Entity* menu = panel.WinMenu.get();
    if (!menu) {
        return;
    }
    // Reads the part's own switch, not whether its parents are visible too.
    const auto shown = [](const hx::Handle<hx::Entity>& e) { return e && e->activeSelf(); };
    bool items = false;
    for (const auto& icon : panel.ItemCs) {
        items = items || (icon && icon->entity()->activeSelf());
    }
    const MenuRows rows = Rows(shown(panel.Money) || shown(panel.Food), items, shown(panel.CardChoose));
    const auto place = [menu](const char* name, float y) {
        if (hx::Entity* e = menu->findChild(name)) {
            auto* rt = e->getComponent<hx::ui::RectTransform>();
            // Rows counts downwards from the menu's top, so the sign is turned; the horizontal
            // place is kept.
            rt->anchoredPosition = {rt->anchoredPosition.x, -y};
        }
    };
    // WinChooseC switches the single icons, not their heading or strip, so those two are hidden
    // here when no icon is left.
    for (const char* name : {"ItemTitle", "Items"}) {
        if (hx::Entity* e = menu->findChild(name)) {
            e->setActive(items);
        }
    }
    place("ItemTitle", rows.itemTitle);
    place("Items", rows.items);
    place("CardChoose", rows.recruits);
    place("Button", rows.button);
    auto* rt = menu->getComponent<hx::ui::RectTransform>();
    rt->sizeDelta = {rt->sizeDelta.x, rows.height};
    // Moves the centre so that the top edge stays put whatever the height. At 800 the centre is
    // 120 below the screen's centre, at 240 it is 160 above it, and in both cases the top is 280
    // above.
    rt->anchoredPosition = {rt->anchoredPosition.x, -(rows.height / 2 + kWinMenuTop)};
}

// The order of creation is the drawing order: cover, particles, picture, title, menus and last the
// game-end layer. Moving a block changes what covers what.
WinChooseC* WinChooseView::Build() {
    using namespace hx::ui;
    hx::Entity* root = hx::Entity::create("WinChoose");
    root->addComponent<RectTransform>();
    auto* canvas = root->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    // Above the battle HUD, whose canvas has order 10.
    canvas->sortOrder = 40;
    auto* panel = root->addComponent<WinChooseC>();
    hx::Entity* cover = root->createChild("Cover");
    cover->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    cover->addComponent<Image>()->color = {0, 0, 0, 0.6f}; // takes the pointer: the fight behind is over
    hx::Entity* ps = root->createChild("Ps");
    ps->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    panel->PsTransform = ps;
    // The win or lose picture goes here: over the glow, under the title.
    root->createChild(WinChooseView::kPictureHolder)->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    // The outcome's title, from the first frame of the end; the menus follow it.
    Label(*root, "Title", (1920 - 900) / 2.0f, 70, 900, 160, 96, kCream, TextAnchor::MiddleCenter);
    BuildWinMenu(*panel, *root);
    BuildLoseMenu(*panel, *root);
    hx::Entity* end = root->createChild("GameEndDi");
    end->addComponent<RectTransform>()->stretch(0, 0, 0, 0);
    end->setActive(false);
    panel->GameEndDi = end;
    // Hidden as a whole, so the cover does not block the pointer while the fight is still on.
    root->setActive(false);
    return panel;
}

/*
 * Draws an item icon from its table row and drives its tooltip, highlight and touch preview.
 * InsItem, IntoItem and InsAllItem go through Take, which stores the row in ThisItem; the tooltip,
 * the preview and the click behaviours later read the item from there. Pointer enter and exit open
 * and close the tooltip on devices without touch, while a long press opens the preview on touch
 * devices. Choice and Shadow are kept opposite: one is shown while the other is hidden.
 */
#include "game/views/ItemC.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/tower/PataItemSellC.h"
#include "game/views/AndroidShowC.h"
#include "game/views/ItemTipsC.h"
#include "game/views/LongTimePressedButtonController.h"
#include "game/views/ViewBuild.h"
#include "game/views/ViewScene.h"

#include <cstddef>

using ViewBuild::ShowIf;

namespace {

constexpr const char* kItemArchive = "AB/item.tu:";
// Where the tooltip's top left corner goes from the icon's top right corner, in pixels at 1080 lines:
// up and right on the map and in the tower, down and right in battle (the reward panel sits high).
constexpr hx::Vec2 kMapTipOffset{12, 12};
constexpr hx::Vec2 kBattleTipOffset{12, -12};

// The icon's top right corner in screen pixels.
bool TopRight(const hx::ui::RectTransform& rt, hx::Vec2& out) {
    const hx::ui::Canvas* canvas = rt.canvas();
    if (!canvas) {
        return false;
    }
    const hx::Vec3 corner = rt.worldCorners()[2];
    // Corners on a screen-space canvas already are pixels; those on a world-space canvas must be
    // projected by the main camera, and without one there is no position.
    if (canvas->screenSpace()) {
        out = {corner.x, corner.y};
        return true;
    }
    const hx::Camera* cam = hx::Camera::main();
    if (!cam) {
        return false;
    }
    const hx::Vec3 s = cam->worldToScreenPoint(corner);
    out = {s.x, s.y};
    return true;
}

} // namespace

std::string ItemC::Picture(const ItemDateBase::Item& item) {
    if (item.Number == 0) {
        return {};
    }
    if (!item.Tu.empty()) {
        return item.Tu.text();
    }
    // Builds the file name from the type's enum name, so a Scroll without a picture of its own
    // uses type_Scroll.png. A value without a name falls back to Weapon.
    return std::string(kItemArchive) + "type_" +
           std::string(hx::enumName(item.EquipType).value_or("Weapon")) + ".png";
}

void ItemC::awake() {
    if (auto* press = getComponent<LongTimePressedButtonController>()) {
        // The button component keeps this callback, so it captures a handle that can be tested
        // rather than a bare pointer.
        hx::Handle<ItemC> self(this);
        press->onLongPress.push_back([self] {
            if (self) {
                self->AndroidShow();
            }
        });
    }
}

// Must succeed before the callers touch the icon: on false, ThisItem, frame and picture all keep
// their earlier state. A found row also means Globle is set.
bool ItemC::Take(int number) {
    const Globle* g = Globle::Ins();
    const ItemDateBase::Item* row = g ? g->ItemRow(number) : nullptr;
    if (!row) {
        return false;
    }
    ThisItem = *row;
    if (RareKuang && g->ItemDateBase) {
        const auto i = static_cast<std::size_t>(row->RareType);
        const auto& frames = g->ItemDateBase->Rarekuangs;
        // A rarity beyond the frame list clears the sprite name instead of reading past the end.
        RareKuang->spriteName = i < frames.size() ? frames[i].text() : std::string();
    }
    return true;
}

// For a scroll, HeroHealth holds the job's number. With passedLevel, a hero at level 3 has passed
// a level 2 job (3 >= 2) and the scroll shows as item 0; without it only an equal level counts, so
// the same scroll keeps its picture. While NowHero.IsIns is set, the scroll's own picture stays in
// both cases.
std::string ItemC::ScrollPicture(bool passedLevel) const {
    const Globle* g = Globle::Ins();
    if (g && ThisItem.EquipType == TableEnums::EquipType::Scroll) {
        if (const heroDateBase::Hero* job = g->HeroRow(ThisItem.HeroHealth)) {
            const bool gone = passedLevel ? g->NowHero.Level >= job->Level : g->NowHero.Level == job->Level;
            if (gone && !g->NowHero.IsIns) {
                const ItemDateBase::Item* none = g->ItemRow(0);
                return none ? Picture(*none) : std::string();
            }
        }
    }
    return Picture(ThisItem);
}

void ItemC::InsItem(int number) {
    if (!Take(number)) {
        return;
    }
    if (Tu) {
        Tu->spriteName = ScrollPicture(true);
        Tu->color = hx::Color::white();
    }
    if (Globle* g = Globle::Ins()) {
        g->AddAllItemDate(number);
    }
}

void ItemC::IntoItem(int number) {
    if (!Take(number)) {
        return;
    }
    // Also shows the body again after an earlier 0 had hidden it, so one icon can be reused for
    // changing slots.
    ShowIf(ItemGo, number != 0);
    if (Tu) {
        Tu->spriteName = ScrollPicture(false);
        Tu->color = hx::Color::white();
    }
    if (Globle* g = Globle::Ins()) {
        g->AddAllItemDate(number);
    }
}

void ItemC::InsAllItem(int number, int IsBlock) {
    if (!Take(number)) {
        return;
    }
    ShowIf(ItemGo, true);
    if (!Tu) {
        return;
    }
    if (IsBlock != 0) {
        Tu->spriteName.clear();
        Tu->color = ViewBuild::kLockedGrey;
    } else {
        // An icon that showed a locked item before must not stay grey.
        Tu->spriteName = Picture(ThisItem);
        Tu->color = hx::Color::white();
    }
}

void ItemC::OpenTips() {
    ItemTipsC* tips = ViewScene::ItemTips();
    auto* rt = getComponent<hx::ui::RectTransform>();
    hx::Vec2 corner;
    // Everything the tooltip needs is checked before Choice and Shadow change, so an icon is not
    // highlighted without its tooltip.
    if (!tips || !rt || !TopRight(*rt, corner)) {
        return;
    }
    ShowIf(Choice, true);
    ShowIf(Shadow, false);
    const hx::Vec2 offset = ViewScene::InScene(SceneNames::SampleScene) ? kBattleTipOffset : kMapTipOffset;
    auto* canvas = tips->getComponent<hx::ui::Canvas>();
    // The corner is in pixels but the offset is in units at 1080 lines, so only the offset is
    // scaled: at a factor of 2, 12 becomes 24 pixels.
    const float scale = canvas ? canvas->scaleFactor() : 1;
    tips->SetShow(ThisItem.Number, corner.x + offset.x * scale, corner.y + offset.y * scale, 0);
}

void ItemC::CloseTips() {
    ItemTipsC* tips = ViewScene::ItemTips();
    if (!tips) {
        return;
    }
    ShowIf(Choice, false);
    bool keepMark = false;
    if (ViewScene::InScene(SceneNames::Tower)) {
        // In the tower the highlight also marks an item chosen for sale, so it must outlast the
        // tooltip while IsChoice is set.
        const PataItemSellC* sell = getComponent<PataItemSellC>();
        keepMark = sell && sell->IsChoice;
        ShowIf(Choice, keepMark);
    }
    ShowIf(Shadow, !keepMark);
    tips->SetShow(0, 0, 0, 0);
}

void ItemC::AndroidShow() {
    if (!ViewScene::OnTouchDevice()) {
        return;
    }
    if (hx::Entity* e = hx::Entity::findWithTag(AndroidShowC::kTag)) {
        if (auto* preview = e->getComponent<AndroidShowC>()) {
            // Event 0 is none of the buy, sell and equip numbers, and no source entity is passed,
            // so there is no behaviour for the preview to act on.
            preview->InsItemShow(ThisItem, 0, nullptr);
        }
    }
}

void ItemC::onPointerEnter(const hx::PointerEvent&) {
    if (!ViewScene::OnTouchDevice()) {
        OpenTips();
    }
}

void ItemC::onPointerExit(const hx::PointerEvent&) {
    if (!ViewScene::OnTouchDevice()) {
        CloseTips();
    }
}

ItemC* ItemC::Create(hx::Entity& parent) {
    hx::Entity* e = ViewBuild::Child(parent, "ItemC", 0, 0, kSize, kSize);
    auto* rt = e->getComponent<hx::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    e->addComponent<LongTimePressedButtonController>();
    auto* shadow =
        ViewBuild::Picture(*e, "Shadow", std::string(kItemArchive) + "shadow.png", 0, 4, kSize, kSize);
    hx::Entity* body = ViewBuild::Child(*e, "ItemGo", 0, 0, kSize, kSize);
    auto* frame = ViewBuild::Picture(*body, "RareKuang", std::string(kItemArchive) + "frame_Normal.png", 0, 0,
                                     kSize, kSize);
    frame->raycastTarget = true; // the icon takes the pointer over its frame
    // Inset by 14 on each side, which leaves a 68 unit picture inside the 96 unit frame. The
    // highlight below does the reverse and sticks out by 6 on each side.
    auto* picture = ViewBuild::Picture(*body, "Tu", "", 14, 14, kSize - 28, kSize - 28);
    picture->preserveAspect = true;
    auto* choice = ViewBuild::Picture(*e, "Choice", std::string(kItemArchive) + "choice.png", -6, -6,
                                      kSize + 12, kSize + 12);
    choice->entity()->setActive(false);
    auto* icon = e->addComponent<ItemC>();
    icon->Tu = picture;
    icon->Choice = choice->entity();
    icon->Shadow = shadow->entity();
    icon->RareKuang = frame;
    icon->ItemGo = body;
    return icon;
}

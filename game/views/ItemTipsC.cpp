/*
 * Builds, fills and places the item tooltip. Create makes a screen canvas with one box of four
 * text lines; SetShow writes those lines, partly through EffectText and TalkText, then lays the
 * box out and clamps it to the screen. That order matters: the box's size follows from its text,
 * and the clamp needs the size.
 */
#include "game/views/ItemTipsC.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Globle.h"
#include "game/views/ViewBuild.h"

#include <algorithm>

namespace {

// For a scroll, HeroHealth holds the number of a hero row, not a health value. Any other item
// gives null, and the callers then use the item's own texts.
const heroDateBase::Hero* ScrollJob(const Globle& g, const ItemDateBase::Item& item) {
    return item.EquipType == TableEnums::EquipType::Scroll ? g.HeroRow(item.HeroHealth) : nullptr;
}

hx::ui::Text* Line(hx::Entity& box, const char* name, int size, hx::Color colour) {
    hx::Entity* e = box.createChild(name);
    e->addComponent<hx::ui::RectTransform>();
    auto* text = e->addComponent<hx::ui::Text>();
    text->fontSize = size;
    text->color = colour;
    text->lineSpacing = 1.1f;
    text->raycastTarget = false;
    // The fixed width makes long text wrap. It is kWidth less the box's padding of 18 on each
    // side: 400 - 36 = 364.
    e->addComponent<hx::ui::LayoutElement>()->preferredWidth = ItemTipsC::kWidth - 36;
    return text;
}

} // namespace

std::string ItemTipsC::EffectText(int ItemNumber) {
    const Globle* g = Globle::Ins();
    const ItemDateBase::Item* item = g ? g->ItemRow(ItemNumber) : nullptr;
    if (!item) {
        return {};
    }
    if (const heroDateBase::Hero* job = ScrollJob(*g, *item)) {
        if (g->NowHero.Level < job->Level || g->NowHero.IsIns) {
            const bool threeActs = g->ActNumber > 0 && !g->IsActTwo && job->IsDifferent;
            const std::array<int, 4> progress = g->ScrollNumberGet(item->HeroHealth);
            // Index 3 is the count reached and index 2 the count needed: 2 and 5 there end the
            // line with "(2/5)".
            return "仪式：" + (threeActs ? job->ActIIIActionTalk : job->ActionTalk) + "(" +
                   std::to_string(progress[3]) + "/" + std::to_string(progress[2]) + ")";
        }
        // A scroll whose job needs no ceremony line borrows the effect text of item 0, or stays
        // blank if that row does not exist.
        const ItemDateBase::Item* none = g->ItemRow(0);
        return none ? none->Result : std::string();
    }
    // With ActNumber 0 an item can have an effect text of its own; an empty PataResult falls back
    // to Result.
    return g->ActNumber == 0 && !item->PataResult.empty() ? item->PataResult : item->Result;
}

std::string ItemTipsC::TalkText(int ItemNumber) {
    const Globle* g = Globle::Ins();
    const ItemDateBase::Item* item = g ? g->ItemRow(ItemNumber) : nullptr;
    if (!item) {
        return {};
    }
    if (const heroDateBase::Hero* job = ScrollJob(*g, *item)) {
        return job->JobTalk;
    }
    return item->Talk;
}

void ItemTipsC::start() {
    if (!box_) {
        box_ = entity()->childCount() > 0 ? entity()->child(0) : nullptr;
    }
}

void ItemTipsC::SetShow(int ItemNumber, float Pos_x, float Pos_y, float) {
    // Same lookup as in start, repeated because SetShow can be called before start has run. A box
    // set by Create is kept.
    if (!box_ && entity()->childCount() > 0) {
        box_ = entity()->child(0);
    }
    if (ItemNumber == 0) {
        if (box_) {
            box_->setActive(false);
        }
        return;
    }
    const Globle* g = Globle::Ins();
    const ItemDateBase::Item* item = g ? g->ItemRow(ItemNumber) : nullptr;
    // An unknown item changes nothing: the tooltip stays as it was, shown or hidden.
    if (!item || !box_) {
        return;
    }
    box_->setActive(true);
    if (Name) {
        Name->text = "<b>" + item->Name + "</b>";
    }
    if (Type && g->ItemDateBase) {
        const std::string* type = g->ItemDateBase->ItemTypeDic.find(item->EquipType);
        Type->text = type ? *type : std::string();
    }
    if (Eff) {
        Eff->text = EffectText(ItemNumber);
    }
    if (talk) {
        talk->text = TalkText(ItemNumber);
    }
    auto* rt = box_->getComponent<hx::ui::RectTransform>();
    auto* canvas = getComponent<hx::ui::Canvas>();
    if (!rt || !canvas) {
        return;
    }
    // Lays out now, so that rect() below measures the new text and not the previous item's.
    rt->forceRebuild();
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    const hx::ui::UiRect screen = canvas->rootParentRect();
    // Canvas units from the bottom left; the box hangs from its top left corner, kept on the screen.
    float x = Pos_x / scale;
    float y = Pos_y / scale;
    const hx::ui::UiRect own = rt->rect();
    // The pivot is the top left corner, so x may run from 0 to screen width less box width, and y
    // from box height to screen height. On a 1920 wide canvas a 400 wide box asked for at x 1800
    // lands at 1520. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow, when the box is larger than the screen.
    x = std::clamp(x, 0.0f, std::max(0.0f, screen.w - own.w));
    y = std::clamp(y, own.h, std::max(own.h, screen.h));
    rt->anchoredPosition = {x, y};
}

ItemTipsC* ItemTipsC::Create() {
    using namespace hx::ui;
    hx::Entity* root = hx::Entity::create("ItemTipsC");
    root->addComponent<RectTransform>();
    auto* canvas = root->addComponent<Canvas>();
    canvas->referenceResolution = {1920, 1080};
    canvas->sortOrder = 80;
    hx::Entity* box = root->createChild("Box");
    auto* rt = box->addComponent<RectTransform>();
    // SetShow's arithmetic relies on this pair: anchored at the screen's bottom left, hung from
    // the box's top left.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 1};
    auto* skin = box->addComponent<Image>();
    skin->spriteName = "AB/ui.tu:skin/tooltip.png";
    skin->type = ImageType::Sliced;
    skin->raycastTarget = false;
    auto* column = box->addComponent<VerticalLayoutGroup>();
    column->padding = {18, 18, 16, 18};
    column->spacing = 6;
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    auto* fit = box->addComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    auto* tips = root->addComponent<ItemTipsC>();
    tips->Name = Line(*box, "Name", 28, ViewBuild::kInk);
    tips->Type = Line(*box, "Type", 19, {0.55f, 0.36f, 0.13f, 1});
    tips->Eff = Line(*box, "Eff", 22, {0.45f, 0.12f, 0.1f, 1});
    tips->talk = Line(*box, "talk", 20, {0.3f, 0.24f, 0.2f, 1});
    tips->box_ = box;
    // Only the box is switched off; the root with this component stays active.
    box->setActive(false);
    return tips;
}

/*
 * Builds a hidden tooltip box and, for each SetShow, fits it to a text and places it at a screen
 * point. Create makes a sliced picture with a column layout around one text line; the layout sizes
 * the box from the width SetShow writes into the line's LayoutElement. SetShow works in order:
 * show, measure, rebuild the layout, then place, since placing needs the finished size. Positions
 * arrive in pixels and are divided by the canvas scale.
 */
#include "game/map/MapGridTipsC.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "game/map/MapPanelKit.h"
#include "game/views/ViewBuild.h"

#include <algorithm>
#include <cmath>

void MapGridTipsC::Hide() {
    entity()->setActive(false);
}

void MapGridTipsC::SetShow(const std::string& talk, float Pos_x, float Pos_y, float) {
    if (talk.empty()) {
        Hide();
        return;
    }
    entity()->setActive(true);
    auto* rt = getComponent<hx::ui::RectTransform>();
    hx::ui::Canvas* canvas = entity()->getComponentInParent<hx::ui::Canvas>();
    // Without a canvas, or with a scale factor that is not positive, 1 is used, which keeps the
    // divisions below valid.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    if (Name) {
        Name->text = talk;
        if (auto* width = Name->getComponent<hx::ui::LayoutElement>()) {
            // Measured at the pixel size the text is drawn at: a box first shown at 1280x720 was
            // measured at another size and wrapped its last word onto a second line.
            const float wide = hx::ui::TextLayout::build(hx::ui::RichText::parse(talk), Name->fontSize, -1,
                                                         Name->lineSpacing, scale)
                                   .width;
            // Rounding up and adding one unit leaves slack so the last word does not wrap: 300.2
            // becomes 302. With the default MaxWidth a text 700 wide is held to 560 and wraps.
            width->preferredWidth = std::min(std::ceil(wide) + 1, MaxWidth);
        }
    }
    if (!rt || !canvas) {
        return;
    }
    // The rect read next must already have the new text's size; otherwise the box would be clamped
    // with its previous one.
    rt->forceRebuild();
    const hx::ui::UiRect screen = canvas->rootParentRect();
    const hx::ui::UiRect own = rt->rect();
    // The pivot point at the position, the whole box kept on the screen.
    const float left = std::clamp(Pos_x / scale - Pivot.x * own.w, 0.0f, std::max(0.0f, screen.w - own.w));
    // With scale 1, pivot y 1, a box 200 high and Pos_y 150, the bottom would be -50; it is
    // clamped to 0 and the pivot ends at 200.
    const float bottom = std::clamp(Pos_y / scale - Pivot.y * own.h, 0.0f, std::max(0.0f, screen.h - own.h));
    rt->anchoredPosition = {left + Pivot.x * own.w, bottom + Pivot.y * own.h};
}

MapGridTipsC* MapGridTipsC::Create(hx::Entity& canvas, const std::string& name, hx::Vec2 pivot,
                                   float maxWidth) {
    using namespace hx::ui;
    hx::Entity* box = canvas.createChild(name);
    auto* rt = box->addComponent<RectTransform>();
    // Both anchors sit at the canvas's bottom left because SetShow computes anchoredPosition from
    // that corner.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = pivot;
    auto* skin = box->addComponent<Image>();
    skin->spriteName = MapPanelKit::kTooltipSkin;
    skin->type = ImageType::Sliced;
    skin->raycastTarget = false;
    auto* column = box->addComponent<VerticalLayoutGroup>();
    column->padding = {18, 18, 14, 16};
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    auto* fit = box->addComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = FitMode::PreferredSize;
    hx::Entity* line = box->createChild("Name");
    line->addComponent<RectTransform>();
    auto* text = line->addComponent<Text>();
    text->fontSize = 22;
    text->color = ViewBuild::kInk;
    text->lineSpacing = 1.1f;
    text->raycastTarget = false;
    line->addComponent<LayoutElement>()->minWidth = 40;
    auto* tips = box->addComponent<MapGridTipsC>();
    tips->Name = text;
    tips->Pivot = pivot;
    tips->MaxWidth = maxWidth;
    box->setActive(false);
    return tips;
}

/*
 * Shows a hover text for an element of the top bar in the map's shared tips box. Entering the
 * element builds the text from ShowType and the run, then places the box; leaving or pressing
 * hides it. Box gives null outside the map scene, so there the pointer handlers do nothing.
 */
#include "game/map/TopTips.h"

#include "engine/ui/RectTransform.h"
#include "game/SceneNames.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"
#include "game/map/MapGridTipsC.h"

namespace {

MapGridTipsC* Box() {
    if (Globle::ActiveScene() != SceneNames::BigMap) {
        return nullptr;
    }
    BMapC* map = BMapC::Ins();
    return map ? map->TopFoodTipsC.get() : nullptr;
}

} // namespace

std::string TopTips::Talk(int ShowType, const Globle& g) {
    switch (ShowType) {
    case 0:
        // Three is the base cost of a step: an extra cost of 2 reads as 5.
        return "每走一格消耗" + std::to_string(g.GetFoodCost() + 3) + "点粮食";
    case 1:
        return "查看地图";
    case 2:
        return "查看所有卡牌";
    case 3:
        return "系统设置以及退出";
    case 4: {
        std::string lines;
        const std::vector<std::string>* talk = g.CardDateBase ? &g.CardDateBase->DifficultyTalk : nullptr;
        // Difficulties add up: at 2 the text lists entries 1 and 2. Entry 0 is skipped, so
        // difficulty 0 gives an empty text.
        for (int i = 1; talk && i <= g.NowDifficulty; ++i) {
            const std::string line = static_cast<std::size_t>(i) < talk->size()
                                         ? (*talk)[static_cast<std::size_t>(i)]
                                         : std::string();
            lines += "·" + line + "\n";
        }
        return lines;
    }
    case 5: {
        // The ranks are keyed from one below the hero's level; an unknown key leaves just the
        // caption.
        const std::string* rank =
            g.CardDateBase ? g.CardDateBase->CardRareDic.find(g.NowHero.Level - 1) : nullptr;
        return "英雄位阶：" + (rank ? *rank : std::string());
    }
    default:
        return {};
    }
}

void TopTips::OpenTips() {
    MapGridTipsC* box = Box();
    const Globle* g = Globle::Ins();
    if (!box || !g) {
        return;
    }
    // Just under the element's bottom left corner (3 pixels right and down).
    hx::Vec3 at = transform().position();
    if (const auto* rt = getComponent<hx::ui::RectTransform>()) {
        at = rt->worldCorners()[0];
    }
    std::string talk = Talk(ShowType, *g);
    if (!talk.empty() && talk.back() == '\n') {
        talk.pop_back(); // the last difficulty line's break would leave an empty line in the box
    }
    box->SetShow(talk, at + hx::Vec3{3, -3, 0});
}

void TopTips::onPointerEnter(const hx::PointerEvent&) {
    OpenTips();
}

void TopTips::onPointerExit(const hx::PointerEvent&) {
    if (MapGridTipsC* box = Box()) {
        box->Hide();
    }
}

// A press hides the box, and it stays hidden until the pointer enters again.
void TopTips::onPointerDown(const hx::PointerEvent& ev) {
    onPointerExit(ev);
}

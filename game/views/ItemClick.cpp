/*
 * Decides whether an item click acts at once or opens the touch preview, and whether a tutorial
 * page blocks it.
 */
#include "game/views/ItemClick.h"

#include "engine/core/Entity.h"
#include "engine/platform/Settings.h"
#include "game/data/Globle.h"
#include "game/views/AndroidShowC.h"
#include "game/views/ItemC.h"
#include "game/views/ViewScene.h"

namespace ItemClick {

void Route(hx::Component& source, int event, const std::function<void()>& act) {
    if (!ViewScene::OnTouchDevice() || hx::Settings::getInt("AndroidQuickChoiceItem", 0) != 0) {
        ViewScene::Sound(4);
        act();
        return;
    }
    hx::Entity* e = hx::Entity::findWithTag(AndroidShowC::kTag);
    auto* preview = e ? e->getComponent<AndroidShowC>() : nullptr;
    const ItemC* icon = source.entity()->getComponentInChildren<ItemC>(true);
    // Here act is not run or kept: the preview gets only the event number and the source entity.
    // Without a preview or an icon the click does nothing.
    if (preview && icon) {
        preview->InsItemShow(icon->ThisItem, event, source.entity());
    }
}

bool HeldByTutorial(int typeA, int typeB) {
    const Globle* g = Globle::Ins();
    if (!g || g->UnBlockTeach[1] != 1) {
        return false;
    }
    // With page type 7 up, the pair 3 and 4 is held, while 7 and 7 passes.
    return g->UnBlockTeach[2] != typeA && g->UnBlockTeach[2] != typeB;
}

} // namespace ItemClick

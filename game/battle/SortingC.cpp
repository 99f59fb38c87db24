#include "game/battle/SortingC.h"

#include "engine/core/Entity.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "game/minions/UnitSlotParts.h"

void SortingC::onStateEnter(hx::Animator&, std::string_view) {
    if (MinionC) {
        SetOrders(*MinionC->entity(), GroupSort, CanvasSort);
    } else if (EnemyC) {
        SetOrders(*EnemyC->entity(), GroupSort, CanvasSort);
    }
}

hx::StateBehaviour::Factory SortingC::Make(int canvasSort, int groupSort) {
    return [canvasSort, groupSort]() -> std::unique_ptr<hx::StateBehaviour> {
        auto s = std::make_unique<SortingC>();
        s->CanvasSort = canvasSort;
        s->GroupSort = groupSort;
        return s;
    };
}

void SortingC::SetOrders(hx::Entity& unit, int groupSort, int canvasSort) {
    if (auto* group = unit.getComponent<hx::SortingGroup>()) {
        // A unit under the pointer keeps its hover lift through an order change (an idle or attack state
        // entered, aiming begun or ended), so its open preview stays above its neighbours; the pointer's
        // exit takes the lift back.
        const bool lifted = group->sortingOrder >= UnitSlotParts::kHoverLift;
        group->sortingOrder = lifted ? groupSort + UnitSlotParts::kHoverLift : groupSort;
    }
    // The unit's own canvas; the hover panel and the card preview (drawn over every unit, at
    // kPreviewOrder and above) keep theirs, or an aim would put the caster's panel behind its targets.
    for (hx::ui::Canvas* canvas : unit.getComponentsInChildren<hx::ui::Canvas>(true)) {
        if (canvas->sortingOrder < UnitSlotParts::kPreviewOrder) {
            canvas->sortingOrder = canvasSort;
            break;
        }
    }
}

// BMapC: the act change. The map slides to the next region, a new map is generated there, the main
// city's record moves with the hero, a year passes, the deck is healed and the main city pays its year.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Entity.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Globle.h"
#include "game/map/BMEventC.h"
#include "game/map/BMHeroC.h"
#include "game/map/BMapC.h"
#include "game/map/CameraC.h"
#include "game/map/GotoNextActC.h"
#include "game/map/MapGridC.h"
#include "game/map/MapRules.h"

#include <algorithm>
#include <cmath>

namespace {

using Build = TableEnums::GridBuildType;

// The slide's animator: on the slide's own object when it has one, else on the map's.
hx::Animator* SlideAnimator(const BMapC& map) {
    // The first picture that is set, has a parent and finds an Animator on that parent decides.
    // Empty handles are skipped, so a partly filled GoNextSpr still works.
    for (const hx::Handle<hx::SpriteRenderer>& spr : map.GoNextSpr) {
        if (spr && spr->entity()->parent()) {
            if (auto* a = spr->entity()->parent()->getComponent<hx::Animator>()) {
                return a;
            }
        }
    }
    return map.getComponent<hx::Animator>();
}

// The slide's pictures fill the view at the distance where it is 1.38 units high: the slide stands there.
void FitSlide(const BMapC& map) {
    const hx::Camera* camera = hx::Camera::main();
    if (!camera || map.GoNextSpr.empty() || !map.GoNextSpr[0] || !map.GoNextSpr[0]->entity()->parent()) {
        return;
    }
    // Half the view height at distance d is d * tan(fov / 2), so a half height of 0.69 needs d =
    // 0.69 / tan(fov / 2). With a 60 degree field of view that is 0.69 / 0.577, about 1.2 units in
    // front.
    const float half = std::tan(camera->fieldOfView * 0.5f * hx::kDegToRad);
    if (half > 0) {
        map.GoNextSpr[0]->entity()->parent()->transform().setLocalPosition({0, 0, 0.69f / half});
    }
}

// Yields an empty name when the table is missing or the region has no picture, so callers need no
// check of their own.
std::string RegionPicture(const GridDateBase* table, int region) {
    if (!table || region < 0 || static_cast<std::size_t>(region) >= table->GotoNextMaps.size()) {
        return {};
    }
    return table->GotoNextMaps[static_cast<std::size_t>(region)].text();
}

} // namespace

// Compares cell numbers: true when the hero's cell has a higher number than the first main city
// cell. With the main city on 12 and the hero on 80 it is true. It is also true on a map without a
// main city, but false when there is one and the hero has no cell.
bool BMapC::JudgeGoBig() const {
    for (const Grid& cell : MapGrids) {
        if (cell.GridBuildType == Build::MainCity) {
            return NowGrid && cell.GridNumber < NowGrid->Number;
        }
    }
    return true;
}

// Must run while the old map still stands, because JudgeGoBig reads its cells. The new cells are
// made later, in GotoNextActRefresh.
void BMapC::GotoNextAct() {
    Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    // Stays set through the slide and the banner; GotoNextActRefresh clears it.
    IsOnEvent = true;
    if (BMEventC* events = Events()) {
        events->ToClose();
    }
    // Act 3 is the last: the number goes 1, 2, 3 and then stays.
    if (g->ActNumber == 1 || g->ActNumber == 2) {
        g->ActNumber += 1;
    }
    // The order matters: GoNextAnim reads GotoNextWay to pick the incoming picture and MapNumber
    // as the region being left, so the way is set before the call and the region after it. Without
    // a next region, the rebuild makes the current one again.
    if (const auto next = MapRules::NextRegionOf(g->MapNumber, JudgeGoBig())) {
        GotoNextWay = next->way;
        GoNextAnim(true, next->region);
        g->MapNumber = next->region;
        g->IsBack = next->isBack;
    }
    g->MovedGridNumber.clear();
    g->TempFightTimes = 0;
    if (EventsDateBase) {
        MapRules::ReleaseActEvents(g->UsedEvents, EventsDateBase->EventsDates);
    }
    if (GotoNextActC) {
        GotoNextActC->entity()->setActive(true);
        GotoNextActC->StartGotoNextAct();
    } else {
        // Without the banner nothing would call the rebuild: it runs at once.
        startTask(GotoNextActRefresh());
    }
    AddLogs(5);
}

void BMapC::GoNextAnim(bool IsStart, int NextMapNumber) {
    if (!IsStart) {
        for (const hx::Handle<hx::SpriteRenderer>& spr : GoNextSpr) {
            if (spr) {
                spr->entity()->setActive(false);
            }
        }
        return;
    }
    const Globle* g = Globle::Ins();
    const std::size_t way = static_cast<std::size_t>(GotoNextWay);
    // Slot 0 shows the region being left and slot `way` the one being entered.
    if (GoNextSpr.size() <= way || !GoNextSpr[0] || !GoNextSpr[way] || !g) {
        return;
    }
    FitSlide(*this);
    GoNextSpr[0]->entity()->setActive(true);
    GoNextSpr[way]->entity()->setActive(true);
    GoNextSpr[0]->spriteName = RegionPicture(GridDateBase.get(), g->MapNumber);
    GoNextSpr[way]->spriteName = RegionPicture(GridDateBase.get(), NextMapNumber);
    // The clips have no entry for slot 0, so they sit one lower than the pictures: way 2 plays
    // GoNextAni[1].
    if (hx::Animator* animator = SlideAnimator(*this); animator && way >= 1 && GoNextAni.size() >= way) {
        animator->play(GoNextAni[way - 1]);
    }
    startTask(EndAniHappen());
}

hx::Task BMapC::EndAniHappen() {
    float length = 0;
    if (hx::Animator* animator = SlideAnimator(*this); animator && !GoNextAni.empty() && animator->controller()) {
        if (const hx::AnimationClip* clip = animator->controller()->findClip(GoNextAni[0])) {
            length = clip->length;
        }
    }
    // The pictures go 0.2 seconds before the clip would end: a 1.5 second clip gives a wait of
    // 1.3. With no animator or clip the length stays 0 and the wait is zero.
    auto wait = hx::seconds(std::max(0.0f, length - 0.2f));
    co_await wait;
    GoNextAnim(false, 0);
}

hx::Task BMapC::GotoNextActRefresh() {
    Globle* g = Globle::Ins();
    if (!g) {
        co_return;
    }
    if (BMHero) {
        BMHero->entity()->setActive(false);
    }
    IsOnEvent = false;
    const int mainPos = GetCityPosNumberWithCityNumber(-1);
    const bool hasMain = mainPos >= 0;
    // Taken by value, since the clear below destroys the record. The year's pay further down is
    // read from this copy too.
    const CityDate main = hasMain ? CityDates[static_cast<std::size_t>(mainPos)] : CityDate{};
    CityDates.clear();
    CreatGrids();
    // From the second act on CreatGrids makes no main city record, so the old one is added here
    // under its new cell number. It comes after the refresh inside CreatGrids and so keeps its
    // stock and markets as they were.
    for (const hx::Handle<::MapGridC>& cell : Grids) {
        if (!cell || cell->TheGrid.EventNumber != 1 || cell->TheGrid.GridBuildType != Build::MainCity) {
            continue;
        }
        CityDate moved = main;
        moved.CityNumber = -1;
        moved.GridNumber = cell->Number;
        if (hasMain) {
            CityDates.push_back(moved);
        } else {
            hx::Log::error("BMapC: the act change found no main city record to carry over");
        }
        SetHeroPos(cell->Number);
    }
    // Comes after SetHeroPos, so that the camera goes to the hero's new cell.
    if (CameraC* camera = Camera()) {
        camera->SetHeroQuick();
    }
    g->Year += 1;
    g->AllDeckHealth(999, ::CardDateBase::NationType::No, false);
    if (hasMain) {
        g->ChangeMoney(main.MoneyForYear, false);
        g->ChangeFood(main.FoodForYear, false);
    }
    auto wait = hx::seconds(2);
    co_await wait;
    if (GotoNextActC) {
        GotoNextActC->entity()->setActive(false);
    }
    if (BMHero) {
        BMHero->entity()->setActive(true);
    }
    AddLogs(6);
    // Saved last, when the map, the year, the deck and the pay are all in their new state.
    g->BeSaveGame();
}

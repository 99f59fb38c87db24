/*
 * Plays the act banner's clips and, when the clip's event arrives through onAnimationEvent, starts
 * the map's rebuild as a task. StartGotoNextAct itself only sets the words and plays the clip, so
 * the region changes later than the call.
 */
#include "game/map/GotoNextActC.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/data/Globle.h"
#include "game/map/BMapC.h"

#include <string>

void GotoNextActC::awake() {
    if (!Animator) {
        Animator = getComponent<hx::Animator>();
    }
}

void GotoNextActC::StartGotoNextAct() {
    const Globle* g = Globle::Ins();
    if (Title && g) {
        static constexpr const char* kActs[] = {"一", "二", "三"};
        // Numbers outside 1 to 3 read as the first act, which keeps the index inside kActs; act 2
        // takes kActs[1].
        const int act = g->ActNumber >= 1 && g->ActNumber <= 3 ? g->ActNumber : 1;
        Title->text = std::string("第") + kActs[act - 1] + "幕";
    }
    if (Animator) {
        Animator->play(UpAni);
    }
}

void GotoNextActC::StartStart() {
    if (Animator) {
        Animator->play(StartAni);
    }
}

void GotoNextActC::AniHappen() {
    const Globle* g = Globle::Ins();
    if (!g || g->ActNumber <= 0) {
        return;
    }
    if (BMapC* map = BMapC::Ins()) {
        map->startTask(map->GotoNextActRefresh());
    }
}

void GotoNextActC::onAnimationEvent(std::string_view function, std::optional<int>) {
    if (function == "AniHappen") {
        AniHappen();
    }
}

/*
 * Shows one tip at a time on a panel and keeps the others in a queue. InsBigTips either hands a
 * tip to Show or appends it to Waiting; Show fills the panel and starts Countdown, which ends in
 * Close, and Close takes the next tip from the queue or hides the panel. NowNumber ties these
 * together: 0 or more means the panel is taken. Separately, lateUpdate picks among Places again
 * each frame, so that the panel keeps off what can be clicked.
 */
#include "game/map/BigTipsC.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/map/MapPanelKit.h"
#include "game/map/TopC.h"
#include "game/views/CardEvents.h"
#include "game/views/ViewBuild.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& list, int n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

const heroDateBase* Tables() {
    const Globle* g = Globle::Ins();
    return g ? g->HeroDateBase.get() : nullptr;
}

// The pixel rect of an interface object on a screen canvas.
bool ScreenRect(const hx::Entity& e, hx::ui::UiRect& out) {
    const auto* rt = e.getComponent<hx::ui::RectTransform>();
    const hx::ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->screenSpace()) {
        return false;
    }
    const auto c = rt->worldCorners();
    // Corners 0 and 2 are opposite ones. A flat rect is refused below, yet out is written by then,
    // so callers read it only on true.
    out = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    return out.w > 0 && out.h > 0;
}

// Where rects of keep overlap each other the shared part counts once for each, so this is a weight
// for comparing places, not a true area.
float Covered(const hx::ui::UiRect& place, const std::vector<hx::ui::UiRect>& keep) {
    float area = 0;
    for (const hx::ui::UiRect& k : keep) {
        const hx::ui::UiRect i = place.intersect(k);
        area += i.w * i.h;
    }
    return area;
}

} // namespace

bool BigTipsC::JudgeOpened(int number) {
    const Globle* g = Globle::Ins();
    return g && Contains(g->UnBlockTips, number);
}

// Asking again is harmless, so callers may do it every frame. The test against NowNumber is needed
// because a shown tip enters UnBlockTips only at kSeenAt seconds left: until then JudgeOpened is
// still false for it.
void BigTipsC::InsBigTips(int number) {
    if (JudgeOpened(number) || number == NowNumber || Contains(Waiting, number)) {
        return;
    }
    if (NowNumber >= 0) {
        hx::Log::info("BigTipsC::InsBigTips(%d): waits for tip %d", number, NowNumber);
        Waiting.push_back(number);
        return;
    }
    hx::Log::info("BigTipsC::InsBigTips(%d): shown", number);
    Show(number);
}

void BigTipsC::Show(int number) {
    const heroDateBase* table = Tables();
    const auto at = static_cast<std::size_t>(number);
    if (!table || number < 0 || at >= table->BigTipsDate.size()) {
        hx::Log::warning("BigTipsC: no tip %d in the hero table", number);
        return;
    }
    // Set before the panel is activated, because onEnable starts no countdown while this is
    // negative.
    NowNumber = number;
    if (Talk) {
        Talk->text = table->BigTipsDate[at];
    }
    if (Tu) {
        Tu->spriteName = at < table->BigTipsSpr.size() ? table->BigTipsSpr[at].text() : std::string();
        Tu->entity()->setActive(!Tu->spriteName.empty());
    }
    entity()->setActive(true);
    // Under a hidden top bar (a fight being launched) the countdown starts when the bar shows again.
    if (entity()->activeInHierarchy()) {
        // Stops a countdown still running, so that two never lower StartTime together.
        countdown_.stop();
        countdown_ = startTask(Countdown());
    }
}

// Insets are in canvas units and get scaled; size is in pixels already. On a 1920 x 1080 screen at
// scale 1, a 760 x 250 panel with corner {1, 0} and inset {24, 24} gets x = 1920 - 24 - 760 = 1136
// and y = 24.
hx::ui::UiRect BigTipsC::RectAt(const Place& place, hx::Vec2 screen, hx::Vec2 size, float scale) {
    const float x = place.corner.x < 0.5f ? place.inset.x * scale : screen.x - place.inset.x * scale - size.x;
    const float y = place.corner.y < 0.5f ? place.inset.y * scale : screen.y - place.inset.y * scale - size.y;
    return {x, y, size.x, size.y};
}

// Staying at a free current place keeps the panel from jumping home as soon as home is clear.
// Otherwise, with covered areas of 500, 200 and 200, the strict comparison keeps the earlier of
// the equal ones and the result is 1. Empty places also give 0, which is then no valid index.
std::size_t BigTipsC::Choose(const std::vector<hx::ui::UiRect>& places,
                             const std::vector<hx::ui::UiRect>& keep, std::size_t current) {
    if (places.empty()) {
        return 0;
    }
    if (current < places.size() && Covered(places[current], keep) <= 0) {
        return current;
    }
    std::size_t best = 0;
    float least = Covered(places[0], keep);
    for (std::size_t i = 1; i < places.size() && least > 0; ++i) {
        const float c = Covered(places[i], keep);
        if (c < least) {
            least = c;
            best = i;
        }
    }
    return best;
}

std::vector<hx::ui::UiRect> BigTipsC::Clickables() const {
    std::vector<hx::ui::UiRect> out;
    if (!hx::Engine::current()) {
        return out;
    }
    auto add = [&](const hx::Entity& e) {
        hx::ui::UiRect r;
        // The panel's own close button is left out, or the panel would cover it wherever it stood
        // and no place would count as free.
        if (!e.isChildOf(entity()) && ScreenRect(e, r)) {
            out.push_back(r);
        }
    };
    hx::SceneManager& scenes = hx::SceneManager::current();
    for (hx::Scene* scene : {&scenes.activeScene(), &scenes.keptScene()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            hx::Entity& root = *scene->root(i);
            for (const hx::ui::Button* b : root.getComponentsInChildren<hx::ui::Button>()) {
                if (b->interactable) {
                    add(*b->entity());
                }
            }
            for (const CardEvents* card : root.getComponentsInChildren<CardEvents>()) {
                add(*card->entity());
            }
        }
    }
    return out;
}

void BigTipsC::KeepClear() {
    auto* rt = getComponent<hx::ui::RectTransform>();
    hx::ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
    hx::Entity* parent = entity()->parent();
    const auto* parentRt = parent ? parent->getComponent<hx::ui::RectTransform>() : nullptr;
    if (Places.size() < 2 || !canvas || !parentRt) {
        return;
    }
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    const hx::ui::UiRect screenUnits = canvas->rootParentRect();
    const hx::Vec2 screen{screenUnits.w * scale, screenUnits.h * scale};
    const hx::Vec2 size{rt->sizeDelta.x * scale, rt->sizeDelta.y * scale};
    std::vector<hx::ui::UiRect> places;
    for (const Place& p : Places) {
        places.push_back(RectAt(p, screen, size, scale));
    }
    place_ = Choose(places, Clickables(), place_);
    // Stand there: the pivot at the bottom left, placed from the parent's bottom left.
    const hx::Vec3 origin = parentRt->worldCorners()[0];
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    // Back from pixels to canvas units: 300 pixels right of the parent's corner at scale 2 becomes
    // 150.
    rt->anchoredPosition = {(places[place_].x - origin.x) / scale, (places[place_].y - origin.y) / scale};
}

void BigTipsC::lateUpdate() {
    KeepClear();
}

void BigTipsC::onEnable() {
    // done() keeps a countdown that still runs from being doubled. A new one starts over at
    // kShowSeconds.
    if (NowNumber >= 0 && countdown_.done()) {
        countdown_ = startTask(Countdown());
    }
}

// The tip is recorded after three waits, when StartTime reaches 3; the calls at 2, 1 and 0 find it
// listed and do nothing. At 0 the next pass closes the panel without another wait.
hx::Task BigTipsC::Countdown() {
    StartTime = kShowSeconds;
    WriteTimes();
    for (;;) {
        if (StartTime <= 0) {
            Close();
            // Close may have started the next tip's countdown, so StartTime is no longer this
            // one's to change.
            co_return;
        }
        auto second = hx::seconds(1);
        co_await second;
        StartTime -= 1;
        WriteTimes();
        if (StartTime <= kSeenAt) {
            IntoDate();
        }
    }
}

void BigTipsC::WriteTimes() {
    if (!Times) {
        return;
    }
    const heroDateBase* table = Tables();
    const std::string word = table && !table->BigTipsText.empty() ? table->BigTipsText[0] : std::string();
    Times->text = word + std::to_string(StartTime);
}

void BigTipsC::IntoDate() {
    Globle* g = Globle::Ins();
    if (!g || NowNumber < 0 || Contains(g->UnBlockTips, NowNumber)) {
        return;
    }
    // Without a current profile the tip still counts as seen in UnBlockTips, but nothing is saved.
    g->UnBlockTips.push_back(NowNumber);
    if (FileDateNew* profile = g->NowProfile()) {
        profile->TipsList = g->UnBlockTips;
        g->SaveNowProfile();
    }
}

void BigTipsC::Close() {
    // Has to come before NowNumber is cleared, since that is the number it records.
    IntoDate();
    countdown_.stop();
    NowNumber = -1;
    while (!Waiting.empty()) {
        const int next = Waiting.front();
        Waiting.erase(Waiting.begin());
        // Checked again because a tip may have been recorded as seen while it waited.
        if (!JudgeOpened(next)) {
            Show(next);
            return;
        }
    }
    entity()->setActive(false);
}

BigTipsC* BigTipsC::Create(hx::Entity& bar) {
    using hx::ui::TextAnchor;
    constexpr float kW = 760, kH = 250;
    hx::Entity* e = bar.createChild("BigTipsC");
    auto* rt = e->addComponent<hx::ui::RectTransform>();
    // Start position only: the panel hangs from the bar's lower right corner until KeepClear first
    // moves it and rewrites anchors and pivot.
    rt->anchorMin = rt->anchorMax = {1, 0};
    rt->pivot = {1, 1};
    rt->anchoredPosition = {-24, -12};
    rt->sizeDelta = {kW, kH};
    auto* skin = e->addComponent<hx::ui::Image>();
    skin->spriteName = MapPanelKit::kPanelSkin;
    skin->type = hx::ui::ImageType::Sliced;
    // Only the close button takes the pointer: the tip shows over whatever window explains it, and a
    // click beside the button still reaches that window's buttons under it.
    skin->raycastTarget = false;
    auto* tips = e->addComponent<BigTipsC>();
    // Home under the bar's right end; then its left end, the bottom right and the bottom left.
    constexpr float kUnderBar = TopC::kBarHeight + 12;
    tips->Places = {
        {{1, 1}, {24, kUnderBar}}, {{0, 1}, {24, kUnderBar}}, {{1, 0}, {24, 24}}, {{0, 0}, {24, 24}}};
    hx::ui::Image* picture = ViewBuild::Picture(*e, "Tu", "", 34, 45, 160, 160);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    tips->Tu = picture;
    tips->Talk = MapPanelKit::Fitted(*e, "Talk", 220, 34, kW - 260, kH - 96, 26, MapPanelKit::kBody,
                                     TextAnchor::UpperLeft);
    tips->Talk->raycastTarget = false;
    tips->Times = ViewBuild::Label(*e, "Times", 220, kH - 58, kW - 420, 36, 22, MapPanelKit::kDim,
                                   TextAnchor::MiddleLeft);
    tips->Times->raycastTarget = false;
    const hx::Handle<BigTipsC> self(tips);
    MapPanelKit::Button(*e, "Close", kW - 184, kH - 70, 150, 50, "知道了", 24, [self] {
        if (self) {
            self->Close();
        }
    });
    e->setActive(false);
    return tips;
}

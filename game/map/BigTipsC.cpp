#include "game/map/BigTipsC.h"

#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/data/FileDateNew.h"
#include "game/data/Globle.h"
#include "game/map/MapPanelKit.h"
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

} // namespace

bool BigTipsC::JudgeOpened(int number) {
    const Globle* g = Globle::Ins();
    return g && Contains(g->UnBlockTips, number);
}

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
        countdown_.stop();
        countdown_ = startTask(Countdown());
    }
}

void BigTipsC::onEnable() {
    if (NowNumber >= 0 && countdown_.done()) {
        countdown_ = startTask(Countdown());
    }
}

hx::Task BigTipsC::Countdown() {
    StartTime = kShowSeconds;
    WriteTimes();
    for (;;) {
        if (StartTime <= 0) {
            Close();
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
    g->UnBlockTips.push_back(NowNumber);
    if (FileDateNew* profile = g->NowProfile()) {
        profile->TipsList = g->UnBlockTips;
        g->SaveNowProfile();
    }
}

void BigTipsC::Close() {
    IntoDate();
    countdown_.stop();
    NowNumber = -1;
    while (!Waiting.empty()) {
        const int next = Waiting.front();
        Waiting.erase(Waiting.begin());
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

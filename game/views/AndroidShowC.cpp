#include "game/views/AndroidShowC.h"

#include "game/data/Globle.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

#include <cstddef>

namespace {

const std::string* TextAt(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

} // namespace

void AndroidShowC::InsCardShow(const CardDateBase::Card& card, int EventNumber, ::CardEvents* cardEvents) {
    ShowIf(BlackDi, true);
    if (!ShowGo.empty()) {
        ShowIf(ShowGo[0], true);
    }
    if (CardC) {
        CardC->InsCard(card);
        CardC->ShowState();
    }
    NowCardEvent = EventNumber;
    CardEvents = cardEvents;
    const Globle* g = Globle::Ins();
    if (CardButtonText && g && g->EnemyDateBase) {
        if (const std::string* caption =
                TextAt(g->EnemyDateBase->AndroidCardButtonText, EventNumber != 0 ? 1 : 0)) {
            CardButtonText->text = *caption;
        }
    }
}

void AndroidShowC::CardButtonEvent() {
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(4);
    }
    Close();
}

void AndroidShowC::Close() {
    ShowIf(BlackDi, false);
    for (const auto& panel : ShowGo) {
        ShowIf(panel, false);
    }
}

#include "game/map/BMDeckShowC.h"

#include "engine/core/Lifecycle.h"
#include "game/data/Globle.h"
#include "game/map/CardPager.h"
#include "game/map/MapPanelKit.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"

namespace {
constexpr float kW = 1600, kH = 960;
} // namespace

void BMDeckShowC::CardRefresh() {
    if (List) {
        for (std::size_t i = List->childCount(); i-- > 0;) {
            hx::destroy(List->child(i));
        }
    }
    const Globle* g = Globle::Ins();
    if (!g) {
        return;
    }
    if (Title) {
        Title->text = "卡组（" + std::to_string(g->AllDeck.size()) + "）";
    }
    if (List) {
        for (const CardDateBase::Card& card : g->AllDeck) {
            CardC* face = CardC::Create(List.get());
            face->InsCard(card);
            face->getComponent<CardEvents>()->InsCardEvents(0);
        }
    }
    if (Pager) {
        Pager->First();
    }
}

void BMDeckShowC::ColseDeckShow() {
    entity()->setActive(false);
}

BMDeckShowC* BMDeckShowC::Create(hx::Entity& parent) {
    hx::ui::Text* title = nullptr;
    hx::Entity* win = MapPanelKit::Window(parent, "BMDeckShowC", kW, kH, 40, &title);
    auto* view = win->addComponent<BMDeckShowC>();
    view->Title = title;
    hx::Entity* list = MapPanelKit::CardGrid(*win, "List", 60, 96, kW - 120, 744, {256, 360}, {24, 24}, 5);
    view->List = list;
    view->Pager = CardPager::Create(*win, *list, kPerPage, 60, kH - 104, kW - 120);
    const hx::Handle<BMDeckShowC> self(view);
    hx::ui::Button* close = MapPanelKit::Button(*win, "Close", kW - 230, 26, 180, 56, "关闭", 26, [self] {
        if (self) {
            self->ColseDeckShow();
        }
    });
    MapPanelKit::Enlarges(*win, close);
    return view;
}

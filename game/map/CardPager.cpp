/*
 * Splits the children of List into pages by switching entities on and off; a turn neither moves
 * nor creates them. The two buttons call Turn, which like First changes Page and leaves the range
 * check and the display to Refresh. Refresh also has to run after entries are added or removed,
 * since nothing here watches the list.
 */
#include "game/map/CardPager.h"

#include "game/map/MapPanelKit.h"
#include "game/views/ViewBuild.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<hx::Entity*> Entries(hx::Entity* list) {
    std::vector<hx::Entity*> out;
    if (!list) {
        return out;
    }
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        hx::Entity* e = list->child(i);
        // An entity waiting to be destroyed is still a child and would take up a slot on a page.
        if (!e->destroyPending()) {
            out.push_back(e);
        }
    }
    return out;
}

} // namespace

int CardPager::Pages() const {
    const int n = static_cast<int>(Entries(List.get()).size());
    const int per = std::max(1, PerPage);
    // Rounds up: 7 entries at 3 per page give (7 + 2) / 3 = 3. An empty list still has one page.
    return std::max(1, (n + per - 1) / per);
}

void CardPager::Refresh() {
    const std::vector<hx::Entity*> entries = Entries(List.get());
    const int per = std::max(1, PerPage);
    const int pages = Pages();
    // Entries may have gone since the last call, leaving Page past the end.
    Page = std::clamp(Page, 0, pages - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i]->setActive(static_cast<int>(i) / per == Page);
    }
    if (PageText) {
        PageText->text = std::to_string(Page + 1) + " / " + std::to_string(pages);
    }
    if (Prev) {
        Prev->interactable = Page > 0;
    }
    if (Next) {
        Next->interactable = Page + 1 < pages;
    }
    const bool several = pages > 1;
    ViewBuild::ShowIf(Prev, several);
    ViewBuild::ShowIf(Next, several);
    ViewBuild::ShowIf(PageText, several);
}

void CardPager::First() {
    Page = 0;
    Refresh();
}

void CardPager::Turn(int by) {
    Page += by;
    Refresh();
}

// The caller has to run First or Refresh once, as the entries are not divided into pages here.
CardPager* CardPager::Create(hx::Entity& parent, hx::Entity& list, int perPage, float x, float y, float w) {
    hx::Entity* strip = ViewBuild::Child(parent, "Pages", x, y, w, 64);
    auto* pager = strip->addComponent<CardPager>();
    pager->List = &list;
    pager->PerPage = perPage;
    const hx::Handle<CardPager> self(pager);
    const float mid = w / 2;
    pager->Prev = MapPanelKit::Button(*strip, "Prev", mid - 260, 4, 180, 56, "上一页", 26, [self] {
        if (self) {
            self->Turn(-1);
        }
    });
    pager->Next = MapPanelKit::Button(*strip, "Next", mid + 80, 4, 180, 56, "下一页", 26, [self] {
        if (self) {
            self->Turn(1);
        }
    });
    pager->PageText = ViewBuild::Label(*strip, "PageText", mid - 70, 4, 140, 56, 28, MapPanelKit::kBody,
                                       hx::ui::TextAnchor::MiddleCenter);
    return pager;
}

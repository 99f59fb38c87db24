/*
 * Runs a preview overlay with a shared backdrop and one panel each for a card, an item and a tower
 * shop option, at ShowGo 0, 1 and 2. Each opener fills its panel and remembers what the panel's
 * button should act on: an event number with the matching item component, or the shop option with
 * a flag that the button only closes. The button handlers then carry out the stored action and
 * call Close, which hides everything. Captions and prices come from the tables reached through
 * Globle, and a missing table or widget is skipped.
 */
#include "game/views/AndroidShowC.h"

#include "game/data/Globle.h"
#include "game/tower/PataShopOption.h"
#include "game/views/CardC.h"
#include "game/views/CardEvents.h"
#include "game/views/ItemBuy.h"
#include "game/views/ItemC.h"
#include "game/views/ItemClick.h"
#include "game/views/ItemEquip.h"
#include "game/views/ItemSell.h"
#include "game/views/TalkMarkup.h"
#include "game/views/TalkTables.h"
#include "game/views/ViewScene.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

using ViewBuild::ShowIf;

namespace {

// Null for an index past the end, so a short caption table leaves the choice of fallback to the
// caller.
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
        // Event 0 takes the first caption and any other event the second; without an entry the
        // button keeps its previous text.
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
    // Hides every panel, whichever was open, so the openers don't need to track the current one.
    for (const auto& panel : ShowGo) {
        ShowIf(panel, false);
    }
}

void AndroidShowC::InsItemShow(const ItemDateBase::Item& item, int EventNumber, hx::Entity* ItemGo) {
    ShowIf(BlackDi, true);
    if (ShowGo.size() > 1) {
        ShowIf(ShowGo[1], true);
    }
    if (ItemC) {
        ItemC->InsItem(item.Number);
    }
    NowItemEvent = EventNumber;
    const Globle* g = Globle::Ins();
    if (ItemButtonText && g && g->EnemyDateBase) {
        if (const std::string* caption = TextAt(g->EnemyDateBase->AndroidItemButtonText,
                                                static_cast<std::size_t>(std::max(0, EventNumber)))) {
            ItemButtonText->text = *caption;
        }
    }
    if (ItemGo) {
        // Only the component matching the event is looked up; ItemButtonEvent checks the same
        // event number before it uses the handle.
        if (EventNumber == ItemClick::kEquip) {
            ItemEquip = ItemGo->getComponent<::ItemEquip>();
        } else if (EventNumber == ItemClick::kSell) {
            ItemSell = ItemGo->getComponent<::ItemSell>();
        } else if (EventNumber == ItemClick::kBuy) {
            ItemBuy = ItemGo->getComponent<::ItemBuy>();
        }
    }
    if (ItemName) {
        ItemName->text = item.Name;
    }
    if (ItemType && g && g->ItemDateBase) {
        const std::string* type = g->ItemDateBase->ItemTypeDic.find(item.EquipType);
        ItemType->text = type ? *type : std::string();
    }
    std::string eff = item.Result;
    std::string talk = item.Talk;
    // For a scroll, HeroHealth serves as the key of a hero row, whose ritual and job texts replace
    // the item's own. If no row is found, the item's texts stay.
    if (item.EquipType == TableEnums::EquipType::Scroll && g) {
        if (const heroDateBase::Hero* job = g->HeroRow(item.HeroHealth)) {
            // The Act III text needs a run with ActNumber above 0, IsActTwo off and a job marked
            // IsDifferent; otherwise the ordinary action text is used.
            const bool threeActs = g->ActNumber > 0 && !g->IsActTwo && job->IsDifferent;
            eff = "仪式：" + (threeActs ? job->ActIIIActionTalk : job->ActionTalk);
            talk = job->JobTalk;
        }
    }
    if (ItemEff) {
        ItemEff->text = eff;
    }
    if (ItemTalk) {
        ItemTalk->text = talk;
    }
}

void AndroidShowC::ItemButtonEvent() {
    ViewScene::Sound(4);
    // The handle is tested along with the event, so a preview opened on an object without that
    // component merely closes.
    if (NowItemEvent == ItemClick::kEquip && ItemEquip) {
        ItemEquip->Act();
    } else if (NowItemEvent == ItemClick::kSell && ItemSell) {
        ItemSell->Act();
    } else if (NowItemEvent == ItemClick::kBuy && ItemBuy) {
        ItemBuy->Buy();
    }
    Close();
}

// Derives the price state from the table row and the rank alone, touching no widget.
AndroidShowC::ShopLook AndroidShowC::LookOf(const heroDateBase::PataShopOptionDate& row, int rank) {
    ShopLook look;
    look.Rank = rank;
    const int texts = static_cast<int>(row.Talk.size());
    // The number of texts is the number of ranks: with two texts, rank 2 is maxed. A repeatable
    // option never maxes out, but a job lock does even if its row is marked repeatable.
    look.Maxed = row.IsJobLock ? rank >= texts : !row.IsRepeat && rank >= texts;
    if (!look.Maxed) {
        const int base = row.Cost.empty() ? 0 : row.Cost[0];
        if (row.IsRepeat) {
            // Each rank adds half the base price, multiplied before the integer division: base 5
            // costs 5, 7, 10, 12 at ranks 0 to 3.
            look.Cost = base + rank * base / 2;
        } else if (rank >= 0 && static_cast<std::size_t>(rank) < row.Cost.size()) {
            look.Cost = row.Cost[static_cast<std::size_t>(rank)];
        }
    }
    // Cost keeps its ShopLook default when the option is maxed or the row has no price for this
    // rank.
    return look;
}

std::string AndroidShowC::GetText(int DatePos, int NowRank) const {
    const TalkTables tables = TalkTables::FromGloble();
    if (!tables.Heroes || DatePos < 0 ||
        static_cast<std::size_t>(DatePos) >= tables.Heroes->PataShopOptionDates.size()) {
        return {};
    }
    return TalkMarkup::TowerShopText(tables.Heroes->PataShopOptionDates[static_cast<std::size_t>(DatePos)],
                                     NowRank, tables);
}

void AndroidShowC::InsPataShopShow(int DatePos, ::PataShopOption* pataShopOption) {
    ShowIf(BlackDi, true);
    if (ShowGo.size() > 2) {
        ShowIf(ShowGo[2], true);
    }
    PataShopDatePos = DatePos;
    PataShopOption = pataShopOption;
    const Globle* g = Globle::Ins();
    const TalkTables tables = TalkTables::FromGloble();
    if (!g || !tables.Heroes || DatePos < 0 ||
        static_cast<std::size_t>(DatePos) >= tables.Heroes->PataShopOptionDates.size()) {
        return;
    }
    const heroDateBase::PataShopOptionDate& row =
        tables.Heroes->PataShopOptionDates[static_cast<std::size_t>(DatePos)];
    // Row numbers count from 1 and the saved lists from 0, so Number 3 reads entry 2; a Number of
    // 0 also lands on entry 0.
    const std::size_t index = static_cast<std::size_t>(std::max(0, row.Number - 1));
    int rank = 0;
    if (row.IsJobLock) {
        rank = index < g->PataShopJobLock.size() ? g->PataShopJobLock[index] : 0;
    } else {
        // The saved value can carry a sign; only its size counts as the rank, so -2 is rank 2. An
        // entry past the list's end means rank 0.
        rank = index < g->PataShopOption.size() ? std::abs(g->PataShopOption[index]) : 0;
    }
    const ShopLook look = LookOf(row, rank);
    auto caption = [&](std::size_t i) {
        const std::string* text =
            g->EnemyDateBase ? TextAt(g->EnemyDateBase->AndroidPataShopShowText, i) : nullptr;
        return text ? *text : std::string();
    };
    if (PataShopTu && pataShopOption) {
        PataShopTu->spriteName = row.IsJobLock ? pataShopOption->BlockTu : pataShopOption->OptionTu;
    }
    if (PataShopName && pataShopOption) {
        const hx::Handle<hx::ui::Text>& name =
            row.IsJobLock ? pataShopOption->JobNameText : pataShopOption->OptionNameText;
        if (name) {
            PataShopName->text = name->text;
        }
    }
    ShowIf(PataShopCost, !look.Maxed);
    // With nothing left to buy, the "next" field shows the text of the last rank reached, the
    // current-effect block is hidden and the button only closes.
    if (look.Maxed) {
        ShowIf(NowGo, false);
        if (PataShopNextEff) {
            PataShopNextEff->text = GetText(DatePos, rank - 1);
        }
        if (PataShopButtonText) {
            PataShopButtonText->text = caption(0);
        }
        IsPataSopButtonClose = true;
        return;
    }
    // Points equal to the cost are enough: 40 points buy a cost of 40.
    const bool affordable = g->PataShopPoint >= look.Cost;
    if (PataShopCost) {
        PataShopCost->color = affordable ? hx::Color::white() : ViewBuild::kRed;
        PataShopCost->text = caption(2) + std::to_string(look.Cost);
    }
    if (PataShopButtonText) {
        PataShopButtonText->text = caption(affordable ? 1 : 0);
    }
    IsPataSopButtonClose = !affordable;
    if (PataShopNextEff) {
        // Text positions start at 0, so `rank` selects the effect the next purchase brings and
        // `rank - 1` the one already owned. At rank 0 nothing is owned, and the current-effect
        // block stays hidden.
        PataShopNextEff->text = GetText(DatePos, rank);
    }
    ShowIf(NowGo, rank >= 1);
    if (rank >= 1 && PataShopNowEff) {
        PataShopNowEff->text = GetText(DatePos, rank - 1);
    }
}

void AndroidShowC::PataShopButtonEvent() {
    // The flag set when the panel was filled decides here; the price is not compared again.
    if (!IsPataSopButtonClose && PataShopOption) {
        PataShopOption->ClickEvent();
    }
    Close();
}

#pragma once

// The touch preview (one per scene, found by the tag "AndroidShow"): on touch devices it stands in for
// the hover tooltips. A dark backdrop and one of three panels: [0] a card with its info panel, [1] an
// item with its texts and the button that buys, sells or equips it, [2] a tower meta-shop option.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/CardDateBase.h"
#include "game/data/ItemDateBase.h"
#include "game/data/heroDateBase.h"

#include <string>
#include <string_view>
#include <vector>

class CardC;
class CardEvents;
class ItemC;
class ItemBuy;
class ItemEquip;
class ItemSell;
class PataShopOption;

class AndroidShowC : public hx::Component {
    HX_COMPONENT(AndroidShowC)

public:
    static constexpr std::string_view kTag = "AndroidShow";

    std::vector<hx::Handle<hx::Entity>> ShowGo; // [0] card, [1] item, [2] tower shop option
    hx::Handle<hx::Entity> BlackDi;
    // Card part.
    hx::Handle<::CardC> CardC;
    hx::Handle<hx::ui::Text> CardButtonText;
    hx::Handle<::CardEvents> CardEvents;
    int NowCardEvent = 0;
    // Item part.
    hx::Handle<::ItemC> ItemC;
    hx::Handle<hx::ui::Text> ItemButtonText;
    int NowItemEvent = 0; // 0 look only, 1 buy, 2 sell, 3 equip
    hx::Handle<hx::ui::Text> ItemName;
    hx::Handle<hx::ui::Text> ItemType;
    hx::Handle<hx::ui::Text> ItemEff;
    hx::Handle<hx::ui::Text> ItemTalk;
    hx::Handle<::ItemBuy> ItemBuy;
    hx::Handle<::ItemEquip> ItemEquip;
    hx::Handle<::ItemSell> ItemSell;
    // Tower meta-shop part.
    hx::Handle<hx::ui::Image> PataShopTu;
    hx::Handle<hx::ui::Text> PataShopName;
    hx::Handle<hx::ui::Text> PataShopCost;
    hx::Handle<hx::ui::Text> PataShopNextEff;
    hx::Handle<hx::Entity> NowGo; // the current-level block
    hx::Handle<hx::ui::Text> PataShopNowTitle;
    hx::Handle<hx::ui::Text> PataShopNowEff;
    hx::Handle<hx::ui::Text> PataShopButtonText;
    hx::Handle<::PataShopOption> PataShopOption;
    int PataShopDatePos = 0;
    bool IsPataSopButtonClose = false; // the shop button only closes
    HX_FIELDS(ShowGo, BlackDi, CardC, CardButtonText, CardEvents, NowCardEvent, ItemC, ItemButtonText,
              NowItemEvent, ItemName, ItemType, ItemEff, ItemTalk, ItemBuy, ItemEquip, ItemSell, PataShopTu,
              PataShopName, PataShopCost, PataShopNextEff, NowGo, PataShopNowTitle, PataShopNowEff,
              PataShopButtonText, PataShopOption, PataShopDatePos, IsPataSopButtonClose)

    // Shows the card (face and info panel); the caption says "use" for a non-zero event, "close" for 0.
    void InsCardShow(const ::CardDateBase::Card& card, int EventNumber, ::CardEvents* cardEvents);
    // The card panel's button: sound 4, then Close.
    void CardButtonEvent();
    // Shows an item with its texts; the caption names the event (0 look, 1 buy, 2 sell, 3 equip); the
    // click behaviour of that event on ItemGo acts when the button is pressed.
    void InsItemShow(const ItemDateBase::Item& item, int EventNumber, hx::Entity* ItemGo);
    // The item panel's button: sound 4, the remembered behaviour acts, then Close.
    void ItemButtonEvent();
    // A tower meta-shop option: its rank, cost (red and a closing button when the points are short),
    // the next effect and the current one; a maxed option shows only its last effect.
    void InsPataShopShow(int DatePos, ::PataShopOption* pataShopOption);
    // The option text of rank NowRank.
    std::string GetText(int DatePos, int NowRank) const;
    // The shop button: buys through the option view unless it only closes, then Close.
    void PataShopButtonEvent();

    // The cost and rank rules of a shop option (for the preview and its tests).
    struct ShopLook {
        int Rank = 0;
        bool Maxed = false;
        int Cost = 0;
    };
    static ShopLook LookOf(const heroDateBase::PataShopOptionDate& row, int rank);

    // Hides the backdrop and every panel.
    void Close();
};

#pragma once

// The item icon: a rarity frame around the item's picture, a shadow under it and a highlight while its
// tooltip is open. Used by the markets, the bag and equipment panel, the reward panel, the tower market
// and the collection. A scene puts a click behaviour beside it (ItemBuy, ItemEquip, ItemSell).
//
// Placing one:
//     ItemC* icon = ItemC::Create(parent);   // 96 x 96 canvas units under an interface object
//     icon->IntoItem(number);                // 0 hides it

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/data/ItemDateBase.h"

#include <string>

class ItemC : public hx::Component {
    HX_COMPONENT(ItemC)

public:
    hx::Handle<hx::ui::Image> Tu;
    hx::Handle<hx::Entity> Choice;
    hx::Handle<hx::Entity> Shadow;
    hx::Handle<hx::ui::Image> RareKuang;
    hx::Handle<hx::Entity> ItemGo; // the icon's body (frame and picture)
    ItemDateBase::Item ThisItem;
    HX_FIELDS(Tu, Choice, Shadow, RareKuang, ItemGo, ThisItem)

    // Shows item `number` (item 0 is not hidden) and records it as seen.
    void InsItem(int number);
    // As InsItem, but 0 hides the icon (ThisItem still becomes row 0).
    void IntoItem(int number);
    // The collection: locked (IsBlock not 0) shows the frame around a grey empty picture; nothing is
    // recorded.
    void InsAllItem(int number, int IsBlock);
    // The tooltip of the open scene beside the icon ("BigMap", "tower", "SampleScene"; elsewhere none).
    void OpenTips();
    void CloseTips();
    // The long press on touch devices: the touch preview of the item, to look at only.
    void AndroidShow();

    void awake() override;
    void onPointerEnter(const hx::PointerEvent& ev) override;
    void onPointerExit(const hx::PointerEvent& ev) override;

    // The picture of an item: its own, or its type's icon while it has none; none for item 0.
    static std::string Picture(const ItemDateBase::Item& item);

    static ItemC* Create(hx::Entity& parent);
    static constexpr float kSize = 96;

private:
    // Copies the row, sets the frame; false for a number outside the table.
    bool Take(int number);
    // Item 0's picture in place of a scroll's whose job the hero can no longer take.
    std::string ScrollPicture(bool passedLevel) const;
};

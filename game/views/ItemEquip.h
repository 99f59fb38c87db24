#pragma once

// Equipping, taking off and using items from the hero stats panel (beside each equipment slot and bag
// view). The panel is the map's window 6 in a campaign, the tower's window 3 in a tower run.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/TableEnums.h"

class ItemC;
class BMStatsC;

class ItemEquip : public hx::Component {
    HX_COMPONENT(ItemEquip)

public:
    bool IsEquip = false; // an equipment slot (true) or a bag view
    TableEnums::EquipType EquipType = TableEnums::EquipType::Weapon;
    int IndexNumber = 0; // slot index or bag index
    hx::Handle<::ItemC> ItemC;
    hx::Handle<::BMStatsC> BMStatsC;
    HX_FIELDS(IsEquip, EquipType, IndexNumber, ItemC, BMStatsC)

    void awake() override;
    void start() override;
    void onPointerClick(const hx::PointerEvent& ev) override;
    // The click: held by a guided tutorial page unless it is of type 7, then acts now or through the
    // touch preview.
    void ClickEvent();
    void Act();
    // After a job change (1.2 s later): the top bar, the hero block and an open market.
    void HeroRefresh();

    // The equipment slot a bag item of `type` goes to: types Weapon..Ring their own slot 0..4; a Marvel
    // slot 5 when the same item is worn already, else the first empty of 5..8, else 5. -1 for others.
    static int SlotFor(TableEnums::EquipType type, int item, const std::vector<int>& equipped);

private:
    void Refresh();
    void UseScroll();
};

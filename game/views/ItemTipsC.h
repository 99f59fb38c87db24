#pragma once

// The item tooltip of a scene (one each, owned by BMapC, GameFightC and PataC): name, type, effect and
// description on a parchment box, on a screen canvas of its own above everything. Hidden at start.
//
// Placing one: ItemTipsC::Create() (a root object; wire the scene controller's ItemTipsC to it).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

class ItemTipsC : public hx::Component {
    HX_COMPONENT(ItemTipsC)

public:
    hx::Handle<hx::ui::Text> Name;
    hx::Handle<hx::ui::Text> Type;
    hx::Handle<hx::ui::Text> Eff;
    hx::Handle<hx::ui::Text> talk;
    HX_FIELDS(Name, Type, Eff, talk)

    // 0 hides the tooltip. Otherwise fills it for item ItemNumber and puts its top left corner at
    // (Pos_x, Pos_y) in screen pixels (from the bottom left), kept inside the screen; Pos_z is unused.
    void SetShow(int ItemNumber, float Pos_x, float Pos_y, float Pos_z);

    void start() override;

    // The effect line of an item as the tooltip shows it.
    static std::string EffectText(int ItemNumber);
    // The description line.
    static std::string TalkText(int ItemNumber);

    static ItemTipsC* Create();
    static constexpr float kWidth = 400;

private:
    hx::Handle<hx::Entity> box_;
};

#pragma once

// The reward fly-ins of a screen: cards taken into the deck (a face that shows for 3 seconds while a
// stream flies to CardEnd), a skill or stat gain and items (a stream to TtemEnd, items coloured by
// rarity) and money (a stream to MoneyEnd).
//
// Placing one: GetAniC::Create(parent) builds it with its templates and three targets as children at
// the screen's corners (world units of a 5.4-high orthographic view); a scene may move the targets onto
// its own top bar and panels.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <memory>
#include <vector>

class GetAniC : public hx::Component {
    HX_COMPONENT(GetAniC)

public:
    hx::Handle<hx::Entity> CardDi; // parent of the card fly-ins
    std::shared_ptr<hx::Template> CardGo;
    std::shared_ptr<hx::Template> HeroGo;
    std::shared_ptr<hx::Template> MoneyGo;
    std::shared_ptr<hx::Template> ItemGo;
    hx::Handle<hx::Entity> MoneyEnd;
    hx::Handle<hx::Entity> TtemEnd;
    hx::Handle<hx::Entity> CardEnd;
    HX_FIELDS(CardDi, CardGo, HeroGo, MoneyGo, ItemGo, MoneyEnd, TtemEnd, CardEnd)

    // Type 0: cards by OnlyNumber (a number without a deck card gets nothing); 1: one skill or stat
    // gain; 2: items by number; 3: money; any other type nothing.
    void GetObject(int Type, const std::vector<int>& Number);

    static GetAniC* Create(hx::Entity* parent);
    // Seconds a card fly-in stays.
    static constexpr float kCardSeconds = 3.0f;

private:
    hx::Entity* Fly(const std::shared_ptr<hx::Template>& tpl, hx::Entity* parent, hx::Entity* end);
};

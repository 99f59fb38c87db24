/*
 * Builds the templates for damage, heal and shield numbers and places copies of them in the world.
 * The two Show calls take the fight's template, or build one and store it in the fight so that
 * later numbers reuse it. Each then writes the number into the new copy, whose component turns it
 * into text.
 */
#include "game/hero/PopupTemplates.h"

#include "engine/core/Lifecycle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/GameFightC.h"
#include "game/hero/BeShield.h"
#include "game/hero/HurtC.h"

namespace {

constexpr hx::Color kDamage{1.0f, 0.36f, 0.3f, 1};
constexpr hx::Color kHeal{0.45f, 1.0f, 0.45f, 1};
constexpr hx::Color kShield{0.5f, 0.8f, 1.0f, 1};
// Numbers float a little above the unit's centre, over every unit.
constexpr hx::Vec3 kLift{0, 0.55f, 0};

// Order 40 puts the digits just above the damage backdrop at 39, on the same layer.
hx::TextRenderer* Label(hx::Entity& e, hx::Color colour, int size) {
    auto* text = e.addComponent<hx::TextRenderer>();
    text->fontSize = size;
    text->style = hx::TextStyle::Bold;
    text->color = colour;
    text->sortingLayerName = "UI";
    text->sortingOrder = 40;
    return text;
}

} // namespace

namespace PopupTemplates {

// The number is a child of its own beside the backdrop, and the root's HurtC holds both so it can
// fade them together.
std::shared_ptr<hx::Template> Hurt() {
    auto tpl = hx::Template::create("HurtGo");
    hx::Entity& root = tpl->root();
    hx::Entity* back = root.createChild("di");
    back->transform().setLocalScale({0.55f, 0.55f, 1});
    auto* spr = back->addComponent<hx::SpriteRenderer>();
    spr->spriteName = "AB/states.wenjian:hurt_back.png";
    spr->sortingLayerName = "UI";
    spr->sortingOrder = 39;
    hx::Entity* number = root.createChild("Text");
    auto* hurt = root.addComponent<HurtC>();
    hurt->Text = Label(*number, kDamage, 52);
    hurt->di = spr;
    return tpl;
}

std::shared_ptr<hx::Template> Gain(bool health) {
    auto tpl = hx::Template::create(health ? "BeHealthGo" : "BeShieldGo");
    hx::Entity& root = tpl->root();
    auto* gain = root.addComponent<BeShield>();
    // Here the text sits on the root itself, as there is no backdrop to draw behind it.
    gain->Text = Label(root, health ? kHeal : kShield, 46);
    return tpl;
}

hx::Entity* ShowHurt(hx::Vec3 position, int number) {
    GameFightC* fight = GameFightC::Ins();
    // Without a running fight there is nowhere to store the template, so it is built for this call
    // alone.
    std::shared_ptr<hx::Template> tpl = fight && fight->HurtGo ? fight->HurtGo : Hurt();
    if (fight && !fight->HurtGo) {
        fight->HurtGo = tpl;
    }
    hx::Entity* e = hx::instantiate(*tpl, position + kLift);
    if (auto* hurt = e->getComponent<HurtC>()) {
        hurt->Number = number;
    }
    return e;
}

hx::Entity* ShowGain(hx::Entity& unit, int number, bool health) {
    GameFightC* fight = GameFightC::Ins();
    std::shared_ptr<hx::Template>* slot = nullptr;
    if (fight) {
        // The flag chooses both the slot and, in Gain, the colour, so heal and shield templates
        // are kept apart.
        slot = health ? &fight->BeHealthGo : &fight->BeShieldGo;
    }
    std::shared_ptr<hx::Template> tpl = slot && *slot ? *slot : Gain(health);
    if (slot && !*slot) {
        *slot = tpl;
    }
    // Made a child of the unit, so the number moves along with it, unlike the damage number.
    hx::Entity* e = hx::instantiate(*tpl, unit.transform().position() + kLift, {}, &unit);
    if (auto* gain = e->getComponent<BeShield>()) {
        gain->Number = number;
    }
    return e;
}

} // namespace PopupTemplates

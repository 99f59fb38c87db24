/*
 * Builds the scene objects and motion a unit slot is made of, and adjusts its draw order. Sprite
 * and Text create children in the "Units" layer, and Badge pairs one of each. Toward turns a
 * target position into the offset that Lunge plays as a clip on the child path "Body". Shatter is
 * a coroutine working on a copy of the picture, so it needs nothing from the slot once it has
 * started waiting.
 */
#include "game/minions/UnitSlotParts.h"

#include "engine/core/Lifecycle.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteShatter.h"
#include "engine/ui/Canvas.h"
#include "game/data/Globle.h"

#include <algorithm>

namespace UnitSlotParts {

hx::SpriteRenderer* Sprite(hx::Entity& parent, const char* name, hx::Vec3 at, float scale,
                           const std::string& pic, int order) {
    hx::Entity* e = parent.createChild(name);
    e->transform().setLocalPosition(at);
    e->transform().setLocalScale({scale, scale, 1});
    auto* spr = e->addComponent<hx::SpriteRenderer>();
    spr->spriteName = pic;
    spr->sortingLayerName = "Units";
    spr->sortingOrder = order;
    return spr;
}

hx::TextRenderer* Text(hx::Entity& parent, const char* name, hx::Vec3 at, int size, int order) {
    hx::Entity* e = parent.createChild(name);
    e->transform().setLocalPosition(at);
    auto* text = e->addComponent<hx::TextRenderer>();
    text->fontSize = size;
    text->style = hx::TextStyle::Bold;
    text->sortingLayerName = "Units";
    text->sortingOrder = order;
    return text;
}

void Badge(hx::Entity& body, const char* name, const char* textName, hx::Vec3 at, const char* icon,
           hx::Handle<hx::Entity>& badge, hx::Handle<hx::TextRenderer>& text) {
    hx::SpriteRenderer* spr = Sprite(body, name, at, 0.62f, std::string("AB/ui.tu:") + icon, 20);
    // Darkened, so the number on it reads in every colour (a red number on the red heart too).
    spr->color = {0.5f, 0.5f, 0.5f, 1};
    badge = spr->entity();
    // The number hangs on the body, not on the icon, so the icon's 0.62 scale doesn't shrink it;
    // order 22 puts it over the icon's 20.
    text = Text(body, textName, at + hx::Vec3{0, -0.02f, 0}, 30, 22);
    // A red number (below the card's value) on the red heart needs its own edge to be read.
    text->outlineWidth = 2;
    text->outlineColor = {0.08f, 0.05f, 0.04f, 1};
}

// The result is a local offset: with the target 10 units away and a slot scale of 2, the body
// moves 6.2 / 2 = 3.1. A scale of zero or less skips the division.
hx::Vec3 Toward(hx::Vec3 from, hx::Vec3 to, float scale) {
    const hx::Vec3 d = (to - from) * 0.62f;
    return scale > 0 ? d / scale : d;
}

hx::AnimationClip Lunge(const std::string& name, hx::Vec3 offset, const char* hitEvent) {
    hx::AnimationClip c(name, 0.55f);
    c.addPosition("Body", 0, {});
    c.addPosition("Body", 0.08f, offset * -0.08f);
    // Full reach, peak scale and the hit event share the time 0.22; move them together or the blow
    // lands off its picture.
    c.addPosition("Body", 0.22f, offset);
    c.addPosition("Body", 0.32f, offset * 0.85f);
    c.addPosition("Body", 0.55f, {});
    c.addScale("Body", 0, {1, 1, 1});
    c.addScale("Body", 0.22f, {1.12f, 1.12f, 1});
    c.addScale("Body", 0.55f, {1, 1, 1});
    c.addEvent(0.22f, hitEvent);
    return c;
}

hx::Task Shatter(hx::Handle<hx::SpriteRenderer> picture, hx::Vec3 pushFrom) {
    if (Globle* g = Globle::Ins()) {
        g->ClickAudio(5);
    }
    if (!picture || !picture->sprite()) {
        co_return;
    }
    hx::Entity* copy = hx::instantiate(*picture->entity(), picture->transform().position());
    // The copy may be destroyed during the waits below, so it is checked through a handle
    // afterwards instead of through the raw pointer.
    hx::Handle<hx::Entity> held = copy;
    auto* shatter = copy->addComponent<hx::SpriteShatter>();
    shatter->pieces = 9;
    shatter->force = 2.5f;
    shatter->scalePerFrame = 0.95f; // per frame, not per second: a slow frame rate shrinks them less
    shatter->duration = 0.3f;
    shatter->shatter(copy->transform().position() + pushFrom);
    co_await hx::seconds(0.3);
    co_await hx::nextFrame();
    if (held) {
        hx::destroy(held.get());
    }
}

void RaiseForHover(hx::Entity& unit, bool on) {
    auto* group = unit.getComponent<hx::SortingGroup>();
    if (!group) {
        return;
    }
    // The order itself tells whether the lift is on: 5 becomes 105, a second enter leaves 105
    // alone, and the exit restores 5. Resting orders must therefore stay below kRaisedOrder.
    if (on && group->sortingOrder < kRaisedOrder) {
        group->sortingOrder += kHoverLift;
    } else if (!on && group->sortingOrder >= kHoverLift) {
        group->sortingOrder -= kHoverLift;
    }
}

void PreviewInFront(hx::Entity& preview) {
    if (auto* canvas = preview.getComponent<hx::ui::Canvas>()) {
        canvas->sortingOrder = kPreviewOrder;
    }
}

::CardDateBase::Card LiveCard(::CardDateBase::Card card, const LiveStats& now) {
    card.NowHealth = std::max(0, now.health);
    // Keeps the maximum from falling below the current health: 7 of 5 is shown as 7 of 7.
    card.Health = std::max(card.NowHealth, now.maxHealth);
    card.Attack = now.attack;
    card.Shield = now.shield;
    card.Magic = now.magic;
    return card;
}

} // namespace UnitSlotParts

/*
 * Reads and writes visibility, pictures, tints, labels and draw order on objects that may be null
 * and may carry world or interface components. Nothing is cached: each call looks the component up
 * again and uses the first kind it finds. Without a fitting component the writers change nothing
 * and the readers return a neutral value.
 */
#include "game/hero/HeroVisuals.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/SortingC.h"

namespace HeroVisuals {

// Compares with the object's own flag, so a repeated call does not activate it again; a hidden
// parent is not taken into account.
void Show(hx::Entity* e, bool shown) {
    if (e && e->activeSelf() != shown) {
        e->setActive(shown);
    }
}

bool Shown(const hx::Entity* e) {
    return e && e->activeSelf();
}

void SetPicture(hx::Entity* e, const std::string& sprite) {
    if (!e) {
        return;
    }
    if (auto* spr = e->getComponent<hx::SpriteRenderer>()) {
        spr->spriteName = sprite;
    } else if (auto* img = e->getComponent<hx::ui::Image>()) {
        img->spriteName = sprite;
    } else if (auto* mask = e->getComponent<hx::SpriteMask>()) {
        // Masks take a picture but have no branch in SetTint; this one serves the ring masks of a
        // skill button.
        mask->spriteName = sprite;
    }
}

void SetTint(hx::Entity* e, hx::Color tint) {
    if (!e) {
        return;
    }
    if (auto* spr = e->getComponent<hx::SpriteRenderer>()) {
        spr->color = tint;
    } else if (auto* img = e->getComponent<hx::ui::Image>()) {
        img->color = tint;
    }
}

hx::Color Tint(const hx::Entity* e) {
    if (!e) {
        return hx::Color::white();
    }
    if (auto* spr = e->getComponent<hx::SpriteRenderer>()) {
        return spr->color;
    }
    if (auto* img = e->getComponent<hx::ui::Image>()) {
        return img->color;
    }
    return hx::Color::white();
}

void SetLabel(hx::Entity* e, const std::string& text, std::optional<hx::Color> colour) {
    if (!e) {
        return;
    }
    if (auto* t = e->getComponent<hx::TextRenderer>()) {
        t->text = text;
        // Without a colour the text keeps the one it has.
        if (colour) {
            t->color = *colour;
        }
    } else if (auto* u = e->getComponent<hx::ui::Text>()) {
        u->text = text;
        if (colour) {
            u->color = *colour;
        }
    }
}

std::string Label(const hx::Entity* e) {
    if (!e) {
        return {};
    }
    if (auto* t = e->getComponent<hx::TextRenderer>()) {
        return t->text;
    }
    if (auto* u = e->getComponent<hx::ui::Text>()) {
        return u->text;
    }
    return {};
}

void SetDrawOrder(hx::Entity* unit, int canvasOrder, int groupOrder) {
    if (unit) {
        // SetOrders takes the group order first, so the two numbers change places here.
        SortingC::SetOrders(*unit, groupOrder, canvasOrder);
    }
}

} // namespace HeroVisuals

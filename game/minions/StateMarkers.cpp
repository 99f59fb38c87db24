/*
 * Builds, finds, places and destroys the icons that stand for states on minions and enemies. Make
 * uses the content's templates, or draws in code when they cannot be had, and either way binds a
 * PSRankC to the state type. That component is the key for later work: IndexOf finds a marker by
 * its StateType, and Rebind goes through IndexOf. The lists of markers belong to the callers.
 */
#include "game/minions/StateMarkers.h"

#include "engine/core/Lifecycle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/GameFightC.h"
#include "game/data/Globle.h"
#include "game/data/StatesDate.h"
#include "game/hero/PSRankC.h"
#include "game/hero/effects/EffectLibrary.h"

#include <string>

namespace {

constexpr float kIconScale = 0.6f;
// The badge drawn when the table has no picture for a type.
constexpr const char* kPlainBadge = "AB/states.wenjian:state_plain.png";
constexpr const char* kPlainMark = "AB/states.wenjian:mark.png";
// The marker every state without a template of its own is made from: its "Icon" takes the state's picture.
constexpr const char* kMarkerTemplate = "AB/states.wenjian:marker.json";

// The result may name a picture or a template, which IsTemplate tells apart by its ending. A
// missing table, a type outside it and an empty entry all give the plain badge.
std::string PictureOf(const StatesDate* table, int type) {
    if (table && type >= 0 && static_cast<std::size_t>(type) < table->StatesEffects.size()) {
        const AssetRef& ref = table->StatesEffects[static_cast<std::size_t>(type)];
        if (!ref.empty()) {
            return ref.text();
        }
    }
    return kPlainBadge;
}

bool IsTemplate(const std::string& ref) {
    return ref.size() > 5 && ref.compare(ref.size() - 5, 5, ".json") == 0;
}

// The marker from the content: the state's own template, or the common one showing the state's picture.
hx::Entity* FromTemplate(hx::Entity& owner, int type, const std::string& ref) {
    const bool own = IsTemplate(ref);
    std::shared_ptr<hx::Template> tpl = EffectLibrary::Get(own ? ref : std::string(kMarkerTemplate));
    if (!tpl) {
        return nullptr;
    }
    // State 42 gets no parent, so it stands on its own where it was made, and Layout passes over
    // it.
    hx::Entity* marker = hx::instantiate(*tpl, owner.transform().position(), {}, type == 42 ? nullptr : &owner);
    if (!own) {
        hx::Entity* icon = marker->findChild("Icon");
        if (auto* spr = icon ? icon->getComponent<hx::SpriteRenderer>() : nullptr) {
            spr->spriteName = ref;
        }
    }
    return marker;
}

void AddLabel(hx::Entity& parent, const char* name, hx::Vec3 at, int size, hx::Color colour, int order) {
    hx::Entity* e = parent.createChild(name);
    e->transform().setLocalPosition(at);
    auto* text = e->addComponent<hx::TextRenderer>();
    text->fontSize = size;
    text->style = hx::TextStyle::Bold;
    text->color = colour;
    text->sortingLayerName = "Units";
    text->sortingOrder = order;
}

} // namespace

namespace StateMarkers {

const StatesDate* Table() {
    // The fight's own table wins; without one the table under Globle is used, and the result is
    // null when there is neither.
    if (const GameFightC* fight = GameFightC::Ins(); fight && fight->StatesDate) {
        return fight->StatesDate.get();
    }
    const Globle* g = Globle::Ins();
    return g ? g->entity()->getComponentInChildren<StatesDate>(true) : nullptr;
}

hx::Entity* Make(hx::Entity& owner, int type, int pos, bool isEnemy) {
    const std::string ref = PictureOf(Table(), type);
    if (hx::Entity* marker = FromTemplate(owner, type, ref)) {
        marker->setName("State" + std::to_string(type));
        // A template may bring its own PSRankC; one is added otherwise, since IndexOf cannot find
        // a marker without it.
        auto* rank = marker->getComponent<PSRankC>();
        if (!rank) {
            rank = marker->addComponent<PSRankC>();
        }
        rank->IntoStateDate(type, pos, isEnemy);
        return marker;
    }
    // Without the content's templates (an archive not open) the marker is drawn in code.
    hx::Entity* marker = type == 42 ? hx::Entity::create("State" + std::to_string(type))
                                    : owner.createChild("State" + std::to_string(type));
    marker->transform().setPosition(owner.transform().position());
    marker->transform().setLocalScale({kIconScale, kIconScale, 1});
    auto* icon = marker->addComponent<hx::SpriteRenderer>();
    // A template name can get this far when its template could not be loaded, and it is no use as
    // a sprite.
    icon->spriteName = IsTemplate(ref) ? kPlainBadge : ref;
    icon->sortingLayerName = "Units";
    icon->sortingOrder = 30;
    AddLabel(*marker, "Rank", {0.36f, -0.3f, 0}, 34, hx::Color::white(), 31);
    auto* rank = marker->addComponent<PSRankC>();
    rank->IntoStateDate(type, pos, isEnemy);
    return marker;
}

int IndexOf(const std::vector<hx::Handle<hx::Entity>>& markers, int type) {
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const hx::Entity* m = markers[i].get();
        const PSRankC* r = m ? m->getComponent<PSRankC>() : nullptr;
        if (r && r->StateType == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Rebind(const std::vector<hx::Handle<hx::Entity>>& markers, int type, int pos, bool isEnemy) {
    const int i = IndexOf(markers, type);
    if (i < 0) {
        return;
    }
    // The marker itself needs no null test, as IndexOf returns only positions whose handle is set.
    if (auto* r = markers[static_cast<std::size_t>(i)]->getComponent<PSRankC>()) {
        r->IntoStateDate(type, pos, isEnemy);
    }
}

void DestroyAll(std::vector<hx::Handle<hx::Entity>>& markers) {
    for (auto& m : markers) {
        if (m) {
            hx::destroy(m.get());
        }
    }
    markers.clear();
}

// The counter covers only the markers placed, so skipped ones leave no gap. With 4 per row the
// sixth has n at 5 and goes to column 1 of row 1, both counted from 0. perRow is a divisor and
// must not be 0.
void Layout(const std::vector<hx::Handle<hx::Entity>>& markers, hx::Vec3 first, hx::Vec2 step, int perRow) {
    int n = 0;
    for (const auto& m : markers) {
        // Markers about to be destroyed give up their place at once, and one without a parent has
        // no owner to be placed against.
        if (!m || m->destroyPending() || !m->parent()) {
            continue;
        }
        const int col = n % perRow;
        const int row = n / perRow;
        m->transform().setLocalPosition({first.x + step.x * static_cast<float>(col),
                                         first.y + step.y * static_cast<float>(row), first.z});
        ++n;
    }
}

hx::Entity* MakeMarkIcon(hx::Entity& owner) {
    hx::Entity* icon = owner.createChild("MarkGo");
    icon->transform().setLocalScale({kIconScale, kIconScale, 1});
    auto* spr = icon->addComponent<hx::SpriteRenderer>();
    const StatesDate* table = Table();
    // The plain mark stands in when there is no table or the table names no picture for it.
    spr->spriteName = table && !table->MarkGo.empty() ? table->MarkGo.text() : kPlainMark;
    spr->sortingLayerName = "Units";
    spr->sortingOrder = 30;
    return icon;
}

} // namespace StateMarkers

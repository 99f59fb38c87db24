/*
 * Prepares the battle scene's effects while the scene is being built. Place first runs through the
 * effect archives, so that their templates are already read when the fight asks for one, then
 * fills the fight's template fields from the card table. Last it hangs a debug object with a
 * hidden text label under the fight's entity. The templates come from EffectLibrary::Get, under
 * references of the form archive:object.
 */
#include "game/hero/effects/EffectsInScene.h"

#include "engine/core/Entity.h"
#include "engine/platform/Archive.h"
#include "engine/platform/Archives.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/GameFightC.h"
#include "game/data/CardDateBase.h"
#include "game/data/Globle.h"
#include "game/hero/effects/EffectDebugKeys.h"
#include "game/hero/effects/EffectLibrary.h"
#include "game/hero/effects/EffectShowcase.h"

#include <string>

void EffectsInScene::Place(GameFightC& fight) {
    Preload();
    TakeTemplates(fight);
    hx::Entity* keys = fight.entity()->createChild("EffectDebugKeys");
    hx::Entity* label = keys->createChild("Label");
    // Over the board's top edge, clear of the units and the waiting-enemy badge.
    label->transform().setPosition({5.6f, 5.18f, 0});
    auto* text = label->addComponent<hx::TextRenderer>();
    text->fontSize = 22;
    text->color = {1, 0.95f, 0.7f, 1};
    text->sortingLayerName = "UI";
    text->sortingOrder = 60;
    label->setActive(false);
    keys->addComponent<EffectShowcase>();
    keys->addComponent<EffectDebugKeys>()->Label = text;
}

void EffectsInScene::TakeTemplates(GameFightC& fight) {
    const Globle* g = Globle::Ins();
    // Without the global data or its card table the fight keeps the templates it has.
    const CardDateBase* table = g ? g->CardDateBase.get() : nullptr;
    if (!table) {
        return;
    }
    auto take = [](GameFightC::TemplateRef& field, const AssetRef& ref) {
        // A template set in the scene wins over the table's.
        if (!field) {
            field = EffectLibrary::Get(ref);
        }
    };
    take(fight.HurtGo, table->HurtGo);
    take(fight.DefenceGo, table->DefenceGo);
    take(fight.BeShieldGo, table->BeShieldGo);
    take(fight.BeHealthGo, table->BeHealthGo);
    take(fight.EatGo, table->EatGo);
    take(fight.Bow, table->Bow);
    take(fight.Through, table->Through);
    take(fight.Sweep, table->Sweep);
    take(fight.Boom, table->Boom);
}

void EffectsInScene::Preload() {
    for (const char* name : kArchives) {
        const hx::Archive* archive = hx::Archives::get(name);
        if (!archive) {
            continue;
        }
        for (const std::string& object : archive->names()) {
            // The length test keeps the subtraction from wrapping round and skips a bare ".json":
            // "a.json" has 6 characters and passes.
            if (object.size() > 5 && object.compare(object.size() - 5, 5, ".json") == 0) {
                EffectLibrary::Get(std::string(name) + ":" + object);
            }
        }
    }
}

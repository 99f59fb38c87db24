/*
 * Loads effect templates by reference and caches them in a store that pairs the component registry
 * with the results. Get asks Find for the library under Globle, which is created on first use, and
 * Lookup then answers from the map or loads once. With no Globle, Get builds a throwaway store and
 * caches nothing; Read does the same for bytes already in hand.
 */
#include "game/hero/effects/EffectLibrary.h"

#include "engine/backend/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/TemplateLoader.h"
#include "engine/platform/Log.h"
#include "game/data/Globle.h"
#include "game/hero/effects/EffectComponents.h"

#include <unordered_map>

// Defined only here: the header holds it through a shared_ptr, which accepts an incomplete type,
// so the registry and map types stay out of the header.
struct EffectLibrary::Store {
    hx::ComponentRegistry registry;
    // Null entries remember a reference that did not load, so it is reported once.
    std::unordered_map<std::string, std::shared_ptr<hx::Template>> templates;

    Store() { RegisterComponents(registry); }
};

void EffectLibrary::RegisterComponents(hx::ComponentRegistry& registry) {
    hx::registerEngineComponents(registry);
    EffectComponents::Register(registry);
}

std::shared_ptr<hx::Template> EffectLibrary::Read(std::string_view bytes, std::string_view fileName,
                                                  std::string* error) {
    Store store;
    return hx::TemplateLoader(store.registry).read(bytes, fileName, error);
}

EffectLibrary* EffectLibrary::Find() {
    Globle* g = Globle::Ins();
    if (!g) {
        return nullptr;
    }
    hx::Entity* holder = g->entity()->findChild("EffectLibrary");
    if (!holder) {
        holder = g->entity()->createChild("EffectLibrary");
    }
    EffectLibrary* library = holder->getComponent<EffectLibrary>();
    if (!library) {
        library = holder->addComponent<EffectLibrary>();
    }
    // Lookup uses store_ without a check, so the store has to exist before the library is handed
    // out.
    if (!library->store_) {
        library->store_ = std::make_shared<Store>();
    }
    return library;
}

std::shared_ptr<hx::Template> EffectLibrary::Lookup(const std::string& ref) {
    if (auto it = store_->templates.find(ref); it != store_->templates.end()) {
        return it->second;
    }
    std::string error;
    std::shared_ptr<hx::Template> tpl = hx::TemplateLoader(store_->registry).load(ref, &error);
    if (!tpl) {
        hx::Log::warning("effect template %s: %s", ref.c_str(), error.c_str());
    }
    // Stored even when null, so a failed reference answers null from then on and is not tried
    // again while this store lives.
    store_->templates.emplace(ref, tpl);
    return tpl;
}

std::shared_ptr<hx::Template> EffectLibrary::Get(const AssetRef& ref) {
    return ref.empty() ? nullptr : Get(ref.text());
}

std::shared_ptr<hx::Template> EffectLibrary::Get(std::string_view ref) {
    if (ref.empty()) {
        return nullptr;
    }
    if (EffectLibrary* library = Find()) {
        return library->Lookup(std::string(ref));
    }
    Store store;
    std::string error;
    std::shared_ptr<hx::Template> tpl = hx::TemplateLoader(store.registry).load(ref, &error);
    if (!tpl) {
        // A string_view need not end in a null character, hence the explicit length. Nothing is
        // remembered on this path, so a bad reference is logged on each call.
        hx::Log::warning("effect template %.*s: %s", static_cast<int>(ref.size()), ref.data(), error.c_str());
    }
    return tpl;
}

#pragma once

// The effect templates of the content pack, read from their archives ("AB/havetarget.wenjian:fx_bow.json")
// with the component types effects may use, and kept for the rest of the game: a per-number script names
// the template of its card, skill or state and gets the same object tree every time. The library lives
// under the game-state object (Globle); without one (the packer, a bare test) each call reads afresh.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/data/AssetRef.h"

#include <memory>
#include <string>
#include <string_view>

namespace hx {
class ComponentRegistry;
}

class EffectLibrary : public hx::Component {
    HX_COMPONENT(EffectLibrary)

public:
    // The template of `ref`, or null when the reference is empty, its archive is not open, the object
    // is missing or its file does not read (logged once per reference).
    static std::shared_ptr<hx::Template> Get(const AssetRef& ref);
    static std::shared_ptr<hx::Template> Get(std::string_view ref);

    // Every component type an effect template may name: the engine's (render, physics, animation,
    // audio) and the game's effect components.
    static void RegisterComponents(hx::ComponentRegistry& registry);

    // Reads one template file with those types; null and a message naming the place on failure.
    static std::shared_ptr<hx::Template> Read(std::string_view bytes, std::string_view fileName,
                                              std::string* error);

private:
    struct Store;
    static EffectLibrary* Find();
    std::shared_ptr<hx::Template> Lookup(const std::string& ref);

    std::shared_ptr<Store> store_;
};

#pragma once

// The start menu's torch decoration: puts the flicker clips named by `Controller` (an animator
// controller in an archive, "AB/ui.tu:fx/torch_fire.json") on the Animator of its object. The template
// (the table's TorchFire) carries the pictures, their places and this component.

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace hx {
class ComponentRegistry;
class Template;
} // namespace hx

class TorchFireC : public hx::Component {
    HX_COMPONENT(TorchFireC)

public:
    std::string Controller;
    HX_FIELDS(Controller)

    void start() override;

    // The component types the decoration's template may name: the engine's and this one.
    static void RegisterComponents(hx::ComponentRegistry& registry);
    // Reads the template of `ref` ("AB/ui.tu:fx/TorchFire.json"); null (logged) when it cannot.
    static std::shared_ptr<hx::Template> Load(const std::string& ref);
};

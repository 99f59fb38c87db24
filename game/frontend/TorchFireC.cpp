/*
 * Reads the decoration's template through a registry that knows the engine's component types and
 * this one, and at start hands the clips of Controller to an Animator on the same object.
 */
#include "game/frontend/TorchFireC.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/backend/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/TemplateLoader.h"
#include "engine/platform/Log.h"

void TorchFireC::start() {
    // An empty Controller leaves the object as the template made it, with no Animator added.
    if (Controller.empty()) {
        return;
    }
    auto* animator = getComponent<hx::Animator>();
    // An Animator in the template is reused, so its controller is replaced; otherwise one is
    // added.
    if (!animator) {
        animator = entity()->addComponent<hx::Animator>();
    }
    animator->setController(hx::AnimatorController::load(Controller));
}

void TorchFireC::RegisterComponents(hx::ComponentRegistry& registry) {
    hx::registerEngineComponents(registry);
    registry.registerType<TorchFireC>("TorchFireC");
}

std::shared_ptr<hx::Template> TorchFireC::Load(const std::string& ref) {
    if (ref.empty()) {
        return nullptr;
    }
    hx::ComponentRegistry registry;
    RegisterComponents(registry);
    std::string error;
    std::shared_ptr<hx::Template> tpl = hx::TemplateLoader(registry).load(ref, &error);
    if (!tpl) {
        hx::Log::warning("the menu decoration %s cannot be read: %s", ref.c_str(), error.c_str());
    }
    return tpl;
}

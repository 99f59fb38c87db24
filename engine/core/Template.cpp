/*
 * Builds a template with a tagged root; make_shared could not reach the private constructor.
 */
#include "engine/core/Template.h"

namespace hx {

std::shared_ptr<Template> Template::create(std::string name) {
    std::shared_ptr<Template> t(new Template());
    t->root_ = std::make_unique<Entity>(std::move(name), Entity::TemplateTag{});
    return t;
}

} // namespace hx

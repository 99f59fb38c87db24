#include "engine/anim/StateBehaviour.h"

#include <map>

namespace hx {

namespace {
// A function-local static is built on first use, so types can be registered during static
// initialisation of other files.
std::map<std::string, StateBehaviour::Factory, std::less<>>& registry() {
    static std::map<std::string, StateBehaviour::Factory, std::less<>> types;
    return types;
}
} // namespace

// Registering a name again replaces its factory.
void StateBehaviour::registerType(std::string name, Factory factory) {
    registry()[std::move(name)] = std::move(factory);
}

std::unique_ptr<StateBehaviour> StateBehaviour::create(std::string_view name) {
    // An empty factory counts as unregistered, since calling it would throw.
    auto it = registry().find(name);
    return it != registry().end() && it->second ? it->second() : nullptr;
}

} // namespace hx

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace hx {

class Entity;
class HandleRemap;
class Scene;

// Deep-copies object trees for hx::instantiate: names, tags, layers, active flags, placements,
// children in order and components with their fields; handles inside the tree are remapped to the
// copies. The copy is built detached, then placed, and only then do its creation callbacks run.
class Instantiator {
public:
    struct WorldPlacement {
        Vec3 position;
        Quat rotation;
    };

    static Entity* instantiate(const Entity& source, Entity* parent, std::optional<WorldPlacement> placement);

private:
    static std::unique_ptr<Entity> copyTree(const Entity& source, Scene* scene, HandleRemap& remap,
                                            std::vector<Entity*>& created);
};

} // namespace hx

#pragma once

// The pieces of scene "BigMap" around the map itself, built in code as a scene file would: the hero panel
// in the top left corner, the window switcher's restore button and tutorial overlay, the act banner, the
// starvation effect, the act change's slide in front of the camera and the level-up effect of the hero
// figure. Pictures and clips come from AB/bigmap.tu, AB/bmhero.wenjian and AB/ui.tu.

#include "engine/core/Template.h"

#include <memory>

namespace hx {
class Entity;
}
class BMEventC;
class BMapC;
class GotoNextActC;
class HeroC;

class MapHud {
public:
    // The hero's portrait (a click opens the hero stats) with health, attack, magic and shield beside it,
    // on a screen canvas in the top left corner.
    static HeroC* PlaceHeroPanel();
    // The restore button (bottom right, hidden) and the tutorial overlay (hidden), wired into `events`.
    static void PlaceWindowButtons(BMEventC& events);
    // The act banner (hidden until an act change).
    static GotoNextActC* PlaceActBanner();
    // The starvation effect (hidden until a step finds no food).
    static hx::Entity* PlaceFoodDamage();
    // The act change's slide: the old region's picture and one per direction, in front of `camera`.
    static void PlaceSlide(BMapC& map, hx::Entity& camera);
    // The sparkle the item views show on the figure after a job change.
    static std::shared_ptr<hx::Template> LevelUpEffect();
};

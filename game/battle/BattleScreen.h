#pragma once

// The battle screen's layout beside the board: the minion and enemy slots, the hand with its drag arrow,
// the three piles with their counters and the card trail, the badge of waiting enemies, the turn banner
// and the fight's end panel. World units at the battle camera's orthographic size 5.4 (19.2 x 10.8 on
// screen, one unit 100 pixels at 1080 lines); the board sits on the right, x 2.4 .. 8.8.
//
// Lanes run left to right: minion slots 2 and 0 face enemy slots 0 and 2 on the upper lane, minion
// slots 3 and 1 face enemy slots 1 and 3 on the lower one; slots 0 and 1 are the front rows.

#include "engine/core/Math.h"

#include <array>

namespace hx {
class Entity;
}
class GameFightC;
class DeckC;
class HandDeckC;
class UIC;

class BattleScreen {
public:
    static constexpr std::array<hx::Vec3, 4> kMinionSlots = {
        {{-3.25f, 2.55f, 0}, {-3.25f, -0.45f, 0}, {-5.3f, 2.55f, 0}, {-5.3f, -0.45f, 0}}};
    static constexpr std::array<hx::Vec3, 4> kEnemySlots = {
        {{-1.0f, 2.55f, 0}, {-1.0f, -0.45f, 0}, {1.05f, 2.55f, 0}, {1.05f, -0.45f, 0}}};
    static constexpr hx::Vec3 kDrawPile{-8.55f, -4.35f, 0};
    static constexpr hx::Vec3 kDeathPile{6.95f, -4.35f, 0};
    static constexpr hx::Vec3 kFoldPile{8.6f, -4.35f, 0};
    static constexpr hx::Vec3 kMoreEnemy{0.02f, 4.8f, 0};
    // The hand's card faces are drawn at this scale.
    static constexpr float kHandScale = 0.8f;

    // The four minion slots (layer 8, with their colliders) and the four enemy slots, wired into `fight`.
    static void PlaceSlots(GameFightC& fight, hx::Entity& fightObject);
    // The hand object with its ten faces (layer 5) and the drag arrow.
    static HandDeckC* PlaceHand(DeckC& piles);
    // The three piles with their counters, and the trail template.
    static void PlacePiles(DeckC& piles, UIC* ui);
    // The badge counting the waiting enemies (child "Text").
    static hx::Entity* PlaceMoreEnemy();
    // The turn banner: an interface overlay with its picture child "Zi" and its animator, hidden.
    static hx::Entity* PlaceTurnBanner();
    // The tutorial overlay (its pages come with the front end): hidden, with its page area "TeachDi".
    static hx::Entity* PlaceTeach();
    // The panel the fight's end shows, hidden: a dark cover with a title child "Title".
    static hx::Entity* PlaceWinChoose();
};

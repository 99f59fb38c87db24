#pragma once

// The battle HUD's objects (UIC), as the battle scene lays them out: a screen canvas (order 10) with the
// dark overlay, the pile list window (frame, a scrolled grid of card faces, a close button), the three
// streak badges along the top of the field, the panels of the two info buttons; and the two info buttons
// themselves on the field below the board (FightInfoC, FightMapC). World and canvas units at the battle
// camera (19.2 x 10.8 world units, 1920 x 1080 canvas units).

class UIC;

class UICView {
public:
    static UIC* Build();
    // The badge states of the content's badge controller, in the order UIC plays them.
    static constexpr const char* kBadgeController = "AB/ui.tu:battle/count_badge.json";
};

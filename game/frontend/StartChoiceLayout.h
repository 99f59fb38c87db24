#pragma once

// The layout of the new-game panel (window 0): two paper tabs over one sheet, the job buttons down the
// left, the job's and the country's pictures with the country buttons under them, the heading and the
// description on the right, the difficulty, the two-act toggle (campaign) or the best tower result and
// the tower shop (tower), and the confirm and back buttons. Texts on the paper are ink.

namespace hx {
class Entity;
}
class StartChoice;
class StartMenuC;

class StartChoiceLayout {
public:
    static StartChoice* Build(hx::Entity& canvas, StartMenuC& menu);
};

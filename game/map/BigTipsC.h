#pragma once

// The one-time tips panel of the top bar. A tip (a text and a picture of the hero table) is shown the
// first time the game asks for it in a profile: it counts down from 6 seconds, is recorded as seen in
// the profile at 3 seconds left (or at once when the player closes it) and closes itself at 0.
//
// The panel keeps the number of the tip it shows and records that number (two tips may share a
// picture). A tip asked while another one is up waits in a queue and is shown after it, each tip once.
//
// While it shows, the panel stands at the first of its places that covers no button or card of the
// open windows (the window a tip explains stays usable), else where it covers the least of them.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

#include <vector>

class BigTipsC : public hx::Component {
    HX_COMPONENT(BigTipsC)

public:
    hx::Handle<hx::ui::Text> Talk;  // the tip's text
    hx::Handle<hx::ui::Image> Tu;   // its picture
    hx::Handle<hx::ui::Text> Times; // the countdown
    int StartTime = 6;              // seconds left
    int NowNumber = -1;             // the tip on the panel, -1 while none is
    std::vector<int> Waiting;       // tips asked while one was up, in order

    // A place of the panel: its corner `corner` (0 or 1 per axis, from the bottom left) stands at the
    // same corner of the screen, `inset` canvas units inwards.
    struct Place {
        hx::Vec2 corner;
        hx::Vec2 inset;
        HX_FIELDS(corner, inset)
    };
    std::vector<Place> Places; // the first is its home
    HX_FIELDS(Talk, Tu, Times, StartTime, NowNumber, Waiting, Places)

    static constexpr int kShowSeconds = 6;
    static constexpr int kSeenAt = 3; // recorded once this many seconds are left

    // Shows tip `number` unless the profile has seen it; while another tip is up it waits its turn.
    void InsBigTips(int number);
    // True when Globle.UnBlockTips holds `number`.
    static bool JudgeOpened(int number);
    // Records the shown tip and hides the panel, then shows the next waiting tip (the close button).
    void Close();
    // Records the shown tip as seen and rewrites the profile (once per tip).
    void IntoDate();

    void onEnable() override;
    void lateUpdate() override;

    // ---- Rules, usable without a scene ----
    // The panel's rect (pixels from the bottom left) at `place` on a screen of `screen` pixels, the
    // panel `size` pixels large, `scale` pixels per canvas unit.
    static hx::ui::UiRect RectAt(const Place& place, hx::Vec2 screen, hx::Vec2 size, float scale);
    // Which of `places` to stand at: `current` while it covers none of `keep`, else the first that
    // covers none, else the one covering the least area of them.
    static std::size_t Choose(const std::vector<hx::ui::UiRect>& places,
                              const std::vector<hx::ui::UiRect>& keep, std::size_t current);

    // The panel under the top bar's right end, hidden, as a child of `bar` (an interface object).
    static BigTipsC* Create(hx::Entity& bar);

private:
    void Show(int number);
    // Moves the panel off the buttons and cards of the open windows.
    void KeepClear();
    std::vector<hx::ui::UiRect> Clickables() const;
    hx::Task Countdown();
    void WriteTimes();

    hx::TaskHandle countdown_;
    std::size_t place_ = 0;
};

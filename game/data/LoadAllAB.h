#pragma once

// The controller of the loading screen, the first scene of the game. On desktop it opens the content
// archives one after another in the background while the bar grows and the status line steps through
// TalkDate, runs the one-time upgrade of old files after the fourth archive, keeps the screen up for at
// least three seconds and then opens "Start". On Android everything is built in and "Start" opens at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

class LoadAllAB : public hx::Component {
    HX_COMPONENT(LoadAllAB)

public:
    hx::Handle<hx::ui::Text> Talk;           // the status line
    hx::Handle<hx::ui::Scrollbar> Scrollbar; // its handle size (0..1) is the progress
    std::vector<std::string> TalkDate;       // the status texts; entries 0 to 7 are shown
    bool Waitting = true;                    // still inside the minimum display time
    HX_FIELDS(Talk, Scrollbar, TalkDate, Waitting)

    // The archives in the order they are opened; every later scene relies on all of them being open.
    static constexpr std::array<const char*, 28> ArchiveOrder = {"AB/country.tu",
                                                                 "AB/bgm.tu",
                                                                 "AB/winlose.tu",
                                                                 "AB/teach.tu",
                                                                 "AB/cardtu.tu",
                                                                 "AB/herotu.tu",
                                                                 "AB/skill.tu",
                                                                 "AB/states.wenjian",
                                                                 "AB/shieldhealth.wenjian",
                                                                 "AB/ridercharge.wenjian",
                                                                 "AB/oneshot.wenjian",
                                                                 "AB/havetarget.wenjian",
                                                                 "AB/attacktype.wenjian",
                                                                 "AB/eff01.wenjian",
                                                                 "AB/eff02.wenjian",
                                                                 "AB/item.tu",
                                                                 "AB/bigmap.tu",
                                                                 "AB/build.wenjian",
                                                                 "AB/citytu.tu",
                                                                 "AB/event.tu",
                                                                 "AB/mapicon.tu",
                                                                 "AB/flag.tu",
                                                                 "AB/anic.tu",
                                                                 "AB/anit.tu",
                                                                 "AB/aniz.tu",
                                                                 "AB/tides.wenjian",
                                                                 "AB/bg.tu",
                                                                 "AB/chess.wenjian"};
    static constexpr double MinimumSeconds = 3.0;

    // The TalkDate entry shown when archive `index` (0-based) starts, or -1 when the line stays as it is.
    static int TalkAt(int index);
    // How much the bar grows once archive `index` - 1 has loaded, just before archive `index` starts
    // (index 28: after the last one).
    static float GrowthBefore(int index);

    // True when the stored setting "FileNumber" exists and is not 0 (a profile is chosen).
    static bool IsFileReadNow();

    void start() override;

    // Archives whose load has finished so far (0..28), for the screen's observers.
    int LoadedCount() const { return loaded_; }
    // The archive being opened now, or null before the first and after the last.
    const char* Opening() const { return opening_; }

private:
    hx::Task loadAB();
    hx::Task WaitTime();
    void ShowTalk(int entry);
    void GrowBar(float by);

    int loaded_ = 0;
    const char* opening_ = nullptr;
};

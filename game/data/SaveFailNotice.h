#pragma once

// The notice that the game's progress could not be written (a read-only data folder, a full disk).
//
// Writes happen behind the frame (hx::Files); their outcomes come back as reports, which this component
// takes every frame without waiting for anything. The first failed write of a run save, a profile or the
// slot index shows a short notice over whatever scene is open, for ShowSeconds of real time and at least
// ShowFrames drawn frames (a scene load or a stalled machine right after the failure must not use up the
// time before the player has seen it); another failure shows it again only after a write of those files
// has succeeded in between, so a folder that stays read-only does not flash the notice at every move.
// The notice says what went wrong and where the log file is, for the player to attach when reporting it.
//
// It lives under the kept Globle object (Place), so every scene has it; it never takes the pointer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/Files.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {
class Entity;
namespace ui {
class Text;
}
} // namespace hx

class SaveFailNotice : public hx::Component {
    HX_COMPONENT(SaveFailNotice)

public:
    hx::Handle<hx::Entity> Panel;
    hx::Handle<hx::ui::Text> Message;
    float ShowSeconds = 12.0f;
    int ShowFrames = 120;
    HX_FIELDS(Panel, Message, ShowSeconds, ShowFrames)

    // The notice with its own screen canvas, under `owner`, hidden.
    static SaveFailNotice* Place(hx::Entity* owner);

    // The rules, apart from the object: which files count, which report shows the notice, its text.
    static bool IsProgressFile(std::string_view path);
    // The report to show among `reports` (oldest first), given whether the notice may show (`armed`,
    // updated: cleared by a shown failure, set again by a successful write of a progress file).
    static std::optional<hx::Files::WriteReport> ToShow(const std::vector<hx::Files::WriteReport>& reports,
                                                        bool& armed);
    static std::string TextFor(const hx::Files::WriteReport& failure, const std::string& logFile);

    void update() override;
    bool Showing() const;

private:
    bool armed_ = true;
    double shownSince_ = -1;
    int framesShown_ = 0;
};

#pragma once

// The tutorial overlay of the map and battle scenes. The scenes decide when a page is due and call
// InsTeachDate; the overlay shows the page's box (or its full-screen cover) in TeachDi, lifts the page's
// targets above everything through their TeachGoC markers, steps through reading pages on any key or
// click, and ends the tutorial (EndTeach). Globle.UnBlockTeach tells the rest of the game which page is
// up: {0, 1, type, number} while a guided page shows.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "game/data/heroDateBase.h"
#include "game/frontend/TeachHighlight.h"

#include <cstdint>
#include <vector>

class GameFightC;
class TeachGoC;

class TeachC : public hx::Component {
    HX_COMPONENT(TeachC)

public:
    hx::Handle<hx::Entity> TeachDi; // the page area: the page's box and the interface elements it lifts
    int nowTeachType = 0;           // the requested page
    int nowTeachPage = 0;
    std::vector<hx::Handle<TeachGoC>> NowTeachGo; // what the current page lifted
    HX_FIELDS(TeachDi, nowTeachType, nowTeachPage, NowTeachGo)

    // The overlay's screen canvas draws over the map's windows, the top bar and the battle's result
    // panel (below the one-time tips and the settings).
    static constexpr int kCanvasOrder = 50;

    // Puts a TeachC on `overlay` with its page area TeachDi (a stretched child, hidden until a page opens)
    // and returns it.
    static TeachC* Attach(hx::Entity& overlay);

    // Shows page (TeachType, TeachPage), replacing the current one (a page the table lacks shows row 0).
    void InsTeachDate(int TeachType, int TeachPage);
    // Steps on from the current page: closes the last guided battle page,
    // and shows the next row after a reading page. An action page waits.
    void NextPage();
    // Ends the tutorial: everything put back, UnBlockTeach {1, 0, 0, 0} written into the profile, the
    // tutorial's campaign save deleted, the start menu opened.
    void EndTeach();
    // Row index of the requested page, or 0.
    int GetTeachDatePos() const;
    // Lifts the targets of a row: the tagged objects that list the page, or the built-in ones.
    void InsTeachGo(int TeachDatePos);

    // The frames on the current page's targets.
    const TeachHighlight& Highlight() const { return highlight_; }

    void update() override;

private:
    static const std::vector<heroDateBase::TeachDate>* Rows();
    void PutBack(bool lastFirst);
    void ClearPageArea();
    void ShowBox(const heroDateBase::TeachDate& row, bool cover);
    static void PassPointer(hx::Entity& box);
    // Every target of the page is an interface element lifted into the page area.
    bool AsksOnlyForLiftedElements() const;
    void LiftTagged();
    void LiftBuiltIn();
    void Lift(TeachGoC* marker);
    // Marks what the page asks for beyond its lifted targets: the card to place, the slots that take it,
    // the skill slot (with the dim around it), the hero's skill.
    void MarkPageTargets();
    // Where the things the page talks about show, for its box to leave them in view.
    std::vector<TeachRules::Area> SubjectAreas() const;
    // Moves the page's box off its targets and subjects when it covers any (and a free spot exists).
    void KeepBoxClear();
    // A press beside the targets of an action page: the page says again what to do.
    void Remind();
    bool OnActionPage() const { return nowTeachPage == 0 && nowTeachType != 0; }
    // A page that waits for a skill keeps the board still, so it makes that skill ready.
    static void ReadyMinionSkill(GameFightC& fight, int slot);
    static void ReadyHeroSkill(GameFightC& fight);

    std::int64_t shownFrame_ = -1; // the press that opened a page does not step past it
    int skillSlot_ = -1;           // the minion slot a skill page shows clear of its dim, or -1
    TeachHighlight highlight_;     // the frames on the page's targets
    hx::Handle<hx::Entity> box_;   // the page's box (not a cover)
    float remindUntil_ = -1;       // the box pulses until then after a press beside the targets
};

#pragma once

// The quest-scroll progress view on the hero's stat block: one line per job quest (ritual) of the quest
// scrolls in the bag that still lead somewhere, "(progress/need)" before the ritual's text, or the
// finished prefix once it is done. The hero block calls InsScrollShow at every refresh.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class Globle;

class ScrollShowC : public hx::Component {
    HX_COMPONENT(ScrollShowC)

public:
    hx::Handle<hx::ui::Text> Name;            // the heading
    hx::Handle<hx::Entity> Di;                // holds the lines
    std::shared_ptr<hx::Template> ShowTextPf; // one line (a Text on its root)
    HX_FIELDS(Name, Di, ShowTextPf)

    // What the view shows for a run: the heading, its colour and the lines.
    struct Listing {
        bool Any = false; // a quest is listed (white heading 0), else the red heading 1
        std::string Heading;
        std::vector<std::string> Lines;
        bool AnyDone = false; // a listed quest is done (tip 12)
    };
    // The rule, without a scene: the quests of the bag's scrolls in bag order, a scroll for a job level
    // the hero has passed (and him not in a first job) left out.
    static Listing List(const Globle& g);

    // Rebuilds the lines from Globle (the live-count quests are recounted first).
    void InsScrollShow();

    // The view as an interface object under `parent`, w wide, at (x, y) from its top left.
    static ScrollShowC* Create(hx::Entity& parent, float x, float y, float w);
};

#pragma once

// The marks a tutorial page puts on what it asks the player to use: a pulsing gold frame around each
// target (map markers, board pieces, minion slots, hand cards and lifted interface elements alike, drawn
// on the overlay's canvas over everything), and for a skill page a dim over the whole view but its slot.
// It also knows where those targets show, for the page's box to keep clear of them and for a press
// elsewhere to be told what to do.

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/frontend/TeachRules.h"

#include <array>
#include <optional>
#include <vector>

namespace hx::ui {
class Canvas;
}

class TeachHighlight {
public:
    using Area = TeachRules::Area;

    // Forgets the marks of the last page; `pageArea` is the overlay's page area (its children, the
    // marks among them, are destroyed by the overlay when a page changes).
    void Reset(hx::Entity* pageArea);
    // A frame around `target`, following it while it moves.
    void Mark(hx::Entity& target);
    // A dim over the view with `target` left clear.
    void DimAround(hx::Entity& target);
    // Follows the targets and pulses the frames; call once a frame.
    void Update(float time);

    bool Empty() const { return marks_.empty(); }
    std::size_t Count() const { return marks_.size(); }
    // The frames shown now: what each frames and where it shows (overlay canvas units).
    struct Shown {
        hx::Entity* target;
        Area area;
    };
    std::vector<Shown> ShownMarks() const;
    // Where the marked targets show now, in the overlay's canvas units.
    std::vector<Area> TargetAreas() const;
    // Whether a press at screen pixel `pixel` is on (or just around) a marked target.
    bool Hits(hx::Vec2 pixel) const;

    // Where `e` shows in the canvas units of `overlay` (from its bottom left): an interface element by its
    // rectangle, a world object by its collider or its sprite (else its drawn children); none when it
    // draws nothing.
    static std::optional<Area> AreaOf(const hx::Entity& e, const hx::ui::Canvas& overlay);
    // The overlay's view in its own units.
    static Area ViewOf(const hx::ui::Canvas& overlay);

private:
    struct Marked {
        hx::Handle<hx::Entity> target;
        hx::Handle<hx::Entity> frame;
    };
    const hx::ui::Canvas* Overlay() const;
    hx::Entity* NewImage(const char* name, const char* sprite);
    static void Place(hx::Entity& e, const Area& a);

    hx::Handle<hx::Entity> area_;
    std::vector<Marked> marks_;
    hx::Handle<hx::Entity> dimTarget_;
    std::array<hx::Handle<hx::Entity>, 4> dim_;
};

#pragma once

// The tutorial marker of an object a tutorial page may highlight (a minion slot, a board piece, the
// hand, a map marker): which pages lift it, and how to lift it above the tutorial's cover and put it
// back. While it is lifted (IsOnTeach) the board, the hand and the map accept the pointer only there.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class TeachGoC : public hx::Component {
    HX_COMPONENT(TeachGoC)

public:
    // Entry k names one page (type, number) on which the object is lifted; set in the scene.
    std::vector<int> nowTeachType;
    std::vector<int> nowTeachPage;
    hx::Handle<hx::Entity> ShowGo;         // the object whose drawing is changed
    hx::Handle<hx::Entity> PrentTransform; // an interface element's parent before it was lifted
    int childcount = 0;                    // and its place among that parent's children
    std::string SortingName;               // ShowGo's drawing layer before it was lifted
    bool IsOnTeach = false;
    HX_FIELDS(nowTeachType, nowTeachPage, ShowGo, PrentTransform, childcount, SortingName, IsOnTeach)

    // The drawing layer lifted sprites and sorting groups go to.
    static constexpr const char* kTeachLayer = "Teach";

    // Makes `e` a target of the tagged tutorial pages `pages` ({type, number} each): the tag "Teach" and a
    // marker (added when missing) that lifts `e` itself. Returns the marker.
    static TeachGoC* Mark(hx::Entity& e, const std::vector<std::array<int, 2>>& pages);

    // Lifts the object into the tutorial container `teachC`: a sprite or sorting group moves to the
    // tutorial layer (a sprite also gets the outline), an interface element moves into `teachC` keeping
    // its place on screen.
    void InsTeachGo(hx::Entity* teachC);
    // Undoes InsTeachGo.
    void BackToParent();

private:
    // An interface element's placement in its own parent, restored when it goes back.
    struct Placement {
        hx::Vec2 position;
        hx::Vec2 size;
        hx::Vec3 scale;
    };
    std::optional<Placement> kept_;

    void LiftElement(hx::Entity* teachC);
    void ReturnElement();
    void SetParentGridEnabled(bool on);
};

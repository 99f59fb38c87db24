#pragma once

// The look of a card face: every widget of CardFace laid out on a 256 x 360 face, the pictures of
// AB/cardtu.tu, and the info panel beside it.

#include "engine/core/Entity.h"
#include "game/views/CardFace.h"

class LongTimePressedButtonController;

class CardFaceTemplate {
public:
    // Builds the face on `root` (a template root or a live object) with a Face component (CardC or
    // AllCardShow) and returns it. ownCanvas: the root is a world canvas of its own (scaled to 100
    // units per world unit); otherwise it lays out inside its parent's canvas.
    template <class Face> static Face* Build(hx::Entity& root, bool ownCanvas) {
        Prepare(root, ownCanvas);
        auto* face = root.addComponent<Face>();
        Wire(root, ownCanvas, *face);
        return face;
    }

    static constexpr const char* kArchive = "AB/cardtu.tu";
    // "AB/cardtu.tu:face/<object>"
    static std::string Picture(const std::string& object);

private:
    // What must exist before the face component is added (its rectangle, the long press).
    static void Prepare(hx::Entity& root, bool ownCanvas);
    static void Wire(hx::Entity& root, bool ownCanvas, CardFace& face);
};

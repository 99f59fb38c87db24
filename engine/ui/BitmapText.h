#pragma once

#include "engine/ui/BitmapFont.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>

namespace hx::ui {

// One line of text in a bitmap font (the game's number font), scaled so a line is `size` canvas
// units high and aligned in its rectangle. Characters the font lacks are skipped.
class BitmapText : public Graphic {
    HX_COMPONENT(BitmapText)
public:
    std::string text;
    float size = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HX_FIELDS_EXTEND(Graphic, text, size, alignment)
    std::shared_ptr<const BitmapFont> font;

    void paint(UiPainter& painter, const UiRect& rect) override;
    float preferredSize(int axis) override;
};

} // namespace hx::ui

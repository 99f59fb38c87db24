#pragma once

#include "engine/ui/Graphic.h"

namespace hx::ui {

class InputField;

// Draws an input field's selection and blinking caret over its text (added to the text's object by
// the field; it takes no pointer hits).
class InputCaret : public Graphic {
    HX_COMPONENT(InputCaret)
public:
    Handle<InputField> field;
    HX_FIELDS_EXTEND(Graphic, field)

    InputCaret() { raycastTarget = false; }
    void paint(UiPainter& painter, const UiRect& rect) override;
};

} // namespace hx::ui

/*
 * Paints the selection band and then the caret of a focused field, taking the offsets from the
 * field and their x positions from the Text on the same object. It draws nothing while the field
 * is unfocused or either one is missing.
 */
#include "engine/ui/InputCaret.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace hx::ui {

void InputCaret::paint(UiPainter& painter, const UiRect& rect) {
    InputField* f = field.get();
    Text* t = getComponent<Text>();
    if (!f || !t || !f->isFocused()) {
        return;
    }
    float lineH = static_cast<float>(FontMetrics::lineHeight(t->fontSize));
    // The height left over by the line is shared out by the alignment: 40 high with a 20 line and
    // a fraction of 0.5 puts the top 10 below the upper edge.
    float top = rect.yMax() - (rect.h - lineH) * anchorFromTop(t->alignment);
    float a = t->caretX(rect, f->selectionAnchor()), b = t->caretX(rect, f->caret());
    if (a != b) {
        painter.quad(nullptr, {std::min(a, b), top - lineH, std::fabs(b - a), lineH}, {0, 1}, {1, 0},
                     f->selectionColor);
    }
    // Blink at 1.06 s a cycle, shown first.
    if (std::fmod(Time::unscaledTimeAsDouble(), 1.06) < 0.53) {
        painter.quad(nullptr, {b - 1, top - lineH, 2, lineH}, {0, 1}, {1, 0}, f->caretColor);
    }
}

} // namespace hx::ui

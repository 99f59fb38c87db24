#pragma once

// The battle's tooltip box (one per battle, GameFightC::TipsC): a framed text on a world canvas that the
// board pieces and the hero's skill buttons move to the thing under the pointer. It is never hidden,
// only parked out of sight.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

#include <string>

class TipsC : public hx::Component {
    HX_COMPONENT(TipsC)

public:
    // Where the box waits while nothing is shown, outside every view.
    static constexpr float kParkedY = 400.0f;
    // Where callers put the box from the centre of what the pointer rests on; near the top of the view
    // the frame hangs the same height below that centre instead.
    static constexpr hx::Vec3 kCallerOffset{1.2f, 0.8f, 0};

    hx::Handle<hx::ui::Text> text; // the first text element among the children, taken at start
    HX_FIELDS(text)

    void start() override;

    // false: parks the box. true: the box goes to `pos` (world) and shows `talk` between a small blank
    // line above and below; its frame is fitted to the text in the same frame.
    void SetShow(bool IsShow, hx::Vec3 pos, std::string talk);

    // The text as the box shows it for `talk`.
    static std::string Framed(const std::string& talk);

private:
    void TakeText();
    void KeepInView();
};

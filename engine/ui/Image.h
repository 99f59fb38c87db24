#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace hx::ui {

enum class ImageType { Simple, Sliced, Filled };
HX_ENUM_NAMES(ImageType, Simple, Sliced, Filled)
enum class FillMethod { Horizontal, Vertical, Radial360 };
HX_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial360)

// A picture (or a plain colour without one) filling its rectangle.
// Simple: stretched (or fitted keeping its aspect with preserveAspect). Sliced: nine parts, corners at
// their pixel size (one canvas unit per pixel), edges and middle stretched; borders larger than the
// rectangle shrink to fit. Filled: only fillAmount of it shows: from the left (Horizontal), from the
// bottom (Vertical), or a pie from the top, clockwise (Radial360; fillClockwise false runs the other
// way). The sprite is given by name (UiSprites, so sidecar borders apply) or set in code.
class Image : public Graphic {
    HX_COMPONENT(Image)
public:
    std::string spriteName;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    HX_FIELDS_EXTEND(Graphic, spriteName, type, fillMethod, fillAmount, fillClockwise, fillCenter,
                     preserveAspect)

    void setSprite(std::shared_ptr<Sprite> sprite);
    // The picture drawn (loaded from spriteName on first use), or nullptr.
    std::shared_ptr<Sprite> sprite();

    void paint(UiPainter& painter, const UiRect& rect) override;
    float preferredSize(int axis) override;

private:
    void paintSimple(UiPainter& p, UiRect r, const Sprite* s, Color c);
    void paintSliced(UiPainter& p, const UiRect& r, const Sprite& s, Color c);
    void paintFilled(UiPainter& p, const UiRect& r, const Sprite* s, Color c);

    std::shared_ptr<Sprite> sprite_;
    std::string loadedName_;
};

} // namespace hx::ui

#pragma once

#include "engine/core/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace hx {

enum class SpriteMaterial { Default, Outline };
HX_ENUM_NAMES(SpriteMaterial, Default, Outline)
enum class SpriteDrawMode { Simple, Sliced };
HX_ENUM_NAMES(SpriteDrawMode, Simple, Sliced)
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
HX_ENUM_NAMES(MaskInteraction, None, VisibleInsideMask, VisibleOutsideMask)
enum class SpriteFill { None, Radial };
HX_ENUM_NAMES(SpriteFill, None, Radial)

// Draws a sprite at its object, tinted by `color` (alpha included), in the object's xy plane.
//   flipX / flipY mirror the picture about the pivot.
//   Outline material: an outline of outlineColor, outlineWidth pixels wide, around the opaque pixels
//   (made once on the CPU and shared).
//   Sliced: nine-slice over `size` (world units) using the sprite's borders; masks and fills apply to
//   simple sprites only.
//   Masks: see SpriteMask; the masked picture is composited on the CPU and kept until the sprite, the
//   masks or their placement relative to each other change.
//   Radial fill: only fillAmount (0..1) of the picture shows, as a pie around its centre that grows
//   clockwise from the top.
class SpriteRenderer : public Renderer {
    HX_COMPONENT(SpriteRenderer)
public:
    std::string spriteName;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteMaterial material = SpriteMaterial::Default;
    Color outlineColor = Color::white();
    int outlineWidth = 2;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};
    MaskInteraction maskInteraction = MaskInteraction::None;
    SpriteFill fill = SpriteFill::None;
    float fillAmount = 1.0f;
    HX_FIELDS_EXTEND(Renderer, spriteName, color, flipX, flipY, material, outlineColor, outlineWidth,
                     drawMode, size, maskInteraction, fill, fillAmount)

    // A sprite made in code; spriteName, when set, takes over again once it changes.
    void setSprite(std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> sprite() const;

    void emit(DrawList& list, const RenderContext& context) override;

    // The picture a simple draw uses: the sprite's image, its outlined copy or its masked composite,
    // the pixel rectangle in it and the rectangle's corners in local units (before flipping).
    struct Source {
        std::shared_ptr<const Image> image;
        int x = 0, y = 0, w = 0, h = 0;
        Vec2 localMin, localMax;
        float pixelsPerUnit = 100;
    };
    // Empty image: nothing to draw (for instance inside a mask that is not there).
    Source source(const RenderContext& context);

private:
    Source baseSource(const Sprite& s);
    bool applyMasks(Source& src, const RenderContext& context);
    void emitQuad(DrawList& list, const WorldPlacement& p, const Source& src) const;
    void emitRadial(DrawList& list, const WorldPlacement& p, const Source& src) const;
    void emitSliced(DrawList& list, const WorldPlacement& p, const Sprite& s) const;

    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string loadedName_;
    std::vector<float> maskKey_;
    std::shared_ptr<const Image> masked_;
};

} // namespace hx

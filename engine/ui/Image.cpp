/*
 * Draws a rectangle as a stretched picture, a nine-part picture, or a partly revealed one. A paint
 * first resolves the sprite, reloading it if its name has changed, and treats an invalid one as no
 * sprite, which leaves a plain colour. It then picks one of three painters by type. They all
 * describe points as fractions of the sprite counted from its bottom left, and one helper turns
 * those into texture coordinates, so a rectangle and its picture are cut by the same numbers.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hx::ui {

namespace {

// Texture coordinates (v down) of a point at fraction (fx, fy) of the sprite, from its bottom left.
Vec2 uvAt(const Sprite* s, float fx, float fy) {
    if (!s || !s->image) {
        return {fx, 1 - fy};
    }
    float iw = static_cast<float>(s->image->width()), ih = static_cast<float>(s->image->height());
    // The sprite's y counts down from the top of the picture, so fy is flipped. A 16 x 16 sprite
    // at (32, 0) in a 64 x 64 picture has its bottom left at u = 32/64 = 0.5, v = 16/64 = 0.25.
    return {(s->x + fx * s->w) / iw, (s->y + (1 - fy) * s->h) / ih};
}

std::shared_ptr<const hx::Image> imageOf(const Sprite* s) {
    return s ? s->image : nullptr;
}

} // namespace

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Marks the current name as already loaded, otherwise the next sprite() call could replace
    // this sprite with the named one. A later change of spriteName still wins.
    loadedName_ = spriteName;
}

std::shared_ptr<Sprite> Image::sprite() {
    if (loadedName_ != spriteName) {
        // Recorded before the lookup, so a name that yields no sprite is not looked up again on
        // each call, until the name changes. An empty name drops the sprite.
        loadedName_ = spriteName;
        sprite_ = spriteName.empty() ? nullptr : UiSprites::get(spriteName);
    }
    return sprite_;
}

float Image::preferredSize(int axis) {
    auto s = sprite();
    if (!s || !s->valid()) {
        return 0;
    }
    return static_cast<float>(axis == 0 ? s->w : s->h);
}

void Image::paint(UiPainter& p, const UiRect& rect) {
    auto s = sprite();
    const Sprite* sp = s && s->valid() ? s.get() : nullptr;
    Color c = color * tint;
    switch (type) {
    case ImageType::Sliced:
        // Without borders there are no corners to keep, so the picture is drawn as Simple,
        // preserveAspect included.
        if (sp && sp->borderLeft + sp->borderRight + sp->borderTop + sp->borderBottom > 0) {
            paintSliced(p, rect, *sp, c);
        } else {
            paintSimple(p, rect, sp, c);
        }
        break;
    case ImageType::Filled:
        paintFilled(p, rect, sp, c);
        break;
    case ImageType::Simple:
        paintSimple(p, rect, sp, c);
        break;
    }
}

void Image::paintSimple(UiPainter& p, UiRect r, const Sprite* s, Color c) {
    if (preserveAspect && s && s->w > 0 && s->h > 0 && r.w > 0 && r.h > 0) {
        float aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
        // The rectangle is wider than the picture, so the width shrinks and the rest is split
        // between both sides. A square sprite in 100 x 50 becomes 50 wide and moves right by 25.
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) * 0.5f;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) * 0.5f;
            r.h = h;
        }
    }
    p.quad(imageOf(s), r, uvAt(s, 0, 0), uvAt(s, 1, 1), c);
}

void Image::paintSliced(UiPainter& p, const UiRect& r, const Sprite& s, Color c) {
    float bl = s.borderLeft, br = s.borderRight, bb = s.borderBottom, bt = s.borderTop;
    // Borders that do not fit shrink together so the corners still meet.
    float kx = bl + br > r.w && bl + br > 0 ? r.w / (bl + br) : 1.0f;
    // Borders of 10 and 30 in a length of 20 give a factor of 0.5, so they take 5 and 15 and the
    // middle has no size left.
    float ky = bb + bt > r.h && bb + bt > 0 ? r.h / (bb + bt) : 1.0f;
    const float xs[4] = {r.x, r.x + bl * kx, r.xMax() - br * kx, r.xMax()};
    const float ys[4] = {r.y, r.y + bb * ky, r.yMax() - bt * ky, r.yMax()};
    const float fw = static_cast<float>(s.w), fh = static_cast<float>(s.h);
    // These fractions use the full border, not the shrunk one, so a squeezed corner still shows
    // its whole artwork.
    const float fxs[4] = {0, bl / fw, 1 - br / fw, 1};
    const float fys[4] = {0, bb / fh, 1 - bt / fh, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) {
                continue;
            }
            UiRect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            p.quad(s.image, part, uvAt(&s, fxs[i], fys[j]), uvAt(&s, fxs[i + 1], fys[j + 1]), c);
        }
    }
}

void Image::paintFilled(UiPainter& p, const UiRect& r, const Sprite* s, Color c) {
    const float amount = clamp01(fillAmount);
    if (amount <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        // The texture range is cut by the same amount as the rectangle, so the picture is
        // uncovered rather than squashed.
        p.quad(imageOf(s), {r.x, r.y, r.w * amount, r.h}, uvAt(s, 0, 0), uvAt(s, amount, 1), c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        p.quad(imageOf(s), {r.x, r.y, r.w, r.h * amount}, uvAt(s, 0, 0), uvAt(s, 1, amount), c);
        return;
    }
    // A fan from the centre, starting at the top, sweeping amount x 360 degrees, points on the rim of
    // the rectangle (so a full fill is the whole picture).
    const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
    const float dir = fillClockwise ? 1.0f : -1.0f;
    std::vector<Vec2> pts{{0.5f, 0.5f}};
    for (int i = 0; i <= steps; ++i) {
        float a = amount * 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        float dx = std::sin(a) * dir, dy = std::cos(a);
        // Stretches the direction until its larger part is 0.5, which puts the point on the rim of
        // the unit square. At 45 degrees both parts are about 0.707, k is about 0.707 and the
        // point is the corner (1, 1). Sine and cosine are not zero together, so the division
        // holds.
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        pts.push_back({0.5f + dx * k, 0.5f + dy * k});
    }
    // The centre and two neighbouring rim points make one triangle, so steps + 1 rim points give
    // as many triangles as steps.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        const Vec2 f[3] = {pts[0], pts[i], pts[i + 1]};
        Vec2 pos[3], uv[3];
        for (int k = 0; k < 3; ++k) {
            pos[k] = {r.x + f[k].x * r.w, r.y + f[k].y * r.h};
            uv[k] = uvAt(s, f[k].x, f[k].y);
        }
        p.polygon(imageOf(s), pos, uv, c);
    }
}

} // namespace hx::ui

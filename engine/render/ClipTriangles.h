#pragma once

// Cutting triangles to the target before they reach the software rasteriser, which computes in fixed
// point and overflows (and can crash) on coordinates tens of thousands of pixels outside the target: a
// picture zoomed far past the screen, such as the map as the camera narrows onto the hero.

#include "engine/render/DrawList.h"

#include <vector>

namespace hx {

struct ClipBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// True when a vertex of the `count` indexed ones lies outside `box`.
bool AnyVertexOutside(const std::vector<DrawVertex>& vertices, const int* indices, int count, ClipBox box);

// Appends to `out`, as a plain triangle list, the part of each indexed triangle (`count` a multiple of 3)
// inside `box`. Colours and texture coordinates are interpolated along the cut edges, linearly as the
// rasteriser interpolates them across a triangle, so what shows is drawn as before; a triangle wholly
// outside gives nothing.
void ClipTriangles(const std::vector<DrawVertex>& vertices, const int* indices, int count, ClipBox box,
                   std::vector<DrawVertex>& out);

} // namespace hx

#pragma once

// The drag arrow: a quadratic curve from the dragged card or slot to the pointer.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

class TestLine : public hx::Component {
    HX_COMPONENT(TestLine)

public:
    hx::Handle<hx::LineRenderer> lineRenderer;
    hx::Vec3 StartPoint;
    hx::Vec3 p1; // the bend point; nothing moves it from the origin
    hx::Vec3 EndPoint;
    hx::Vec3 result;
    float timeLerp = 0;
    int endnumber = 20;
    HX_FIELDS(lineRenderer, StartPoint, p1, EndPoint, result, timeLerp, endnumber)

    void start() override;
    void DrawLine(hx::Vec3 startpoint, hx::Vec3 endpoint);
};

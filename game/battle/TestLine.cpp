#include "game/battle/TestLine.h"

#include "game/battle/NotBuiltYet.h"

void TestLine::start() {}

void TestLine::DrawLine(hx::Vec3, hx::Vec3) {
    NotBuiltYet("TestLine::DrawLine: the drag arrow");
}

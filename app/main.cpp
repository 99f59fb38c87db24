#include "engine/platform/Log.h"

int main() {
    hx::Log::info("Hexmarch");
    return 0;
}

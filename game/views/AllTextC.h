#pragma once

// A holder of texts placed in some scenes; nothing reads it and its operations do nothing.

#include "engine/core/Component.h"

#include <string>
#include <vector>

class AllTextC : public hx::Component {
    HX_COMPONENT(AllTextC)

public:
    std::vector<std::string> Alltxt;
    std::vector<int> Number;
    int Type = 0;
    HX_FIELDS(Alltxt, Number, Type)
};

#pragma once

// A rack of guns, one for each target of the skill that made it: before its first frame the first
// `Number` of its hidden guns show (at most four; none for 0 or less). The creator waits 0.8 seconds
// and removes it.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <vector>

class GunNumber : public hx::Component {
    HX_COMPONENT(GunNumber)

public:
    int Number = 0;
    std::vector<hx::Handle<hx::Entity>> Gun;
    HX_FIELDS(Number, Gun)

    static constexpr int kMaxGuns = 4;

    void start() override;

    // How many guns a Number shows.
    static int Shown(int number);
};

#pragma once

// Army training (map window 5). Seam: what the window switcher calls; the panel comes with the city
// services.

#include "engine/core/Component.h"
#include "game/NotBuiltYet.h"

#include <vector>

class BMTrainAmyC : public hx::Component {
    HX_COMPONENT(BMTrainAmyC)

public:
    void InsTrainAmy(int CityNumber, int TrainType, const std::vector<int>& CardsNumber) {
        NotBuiltYet("BMTrainAmyC::InsTrainAmy(%d, %d, %zu cards): army training is not built yet", CityNumber,
                    TrainType, CardsNumber.size());
    }
};

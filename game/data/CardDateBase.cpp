#include "game/data/CardDateBase.h"

#include "engine/platform/Numeric.h"

bool CardDateBase::applyCreationStep() {
    if (creationStepDone_) {
        return false;
    }
    creationStepDone_ = true;
    for (std::size_t i = 0; i < CardDate.size(); ++i) {
        // Records are values: take a copy, change it, put it back in place.
        Card card = CardDate[i];
        const int health = hx::truncToInt(static_cast<float>(card.Health) * 1.5f);
        const int shield = hx::truncToInt(static_cast<float>(card.Shield) * 1.2f);
        card.Health = health;
        card.NowHealth = health;
        card.Shield = shield;
        CardDate[i] = std::move(card);
    }
    return true;
}

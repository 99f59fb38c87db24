#include "game/views/CardC.h"

#include "engine/core/Entity.h"
#include "engine/platform/Log.h"

void CardC::InsCard(const ::CardDateBase::Card& ThisCard) {
    TheCard = ThisCard;
    static bool said = false;
    if (!said) {
        said = true;
        hx::Log::warning("CardC::InsCard: the card face's drawing is not built yet");
    }
}

void CardC::SetLayer(int layer) {
    hx::Vec3 p = transform().position();
    p.z = static_cast<float>(layer) / 10.0f;
    transform().setPosition(p);
}

void CardC::SetChoice(int) {
    static bool said = false;
    if (!said) {
        said = true;
        hx::Log::warning("CardC::SetChoice: the card face's highlight is not built yet");
    }
}

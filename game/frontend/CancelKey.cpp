#include "game/frontend/CancelKey.h"

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct State {
    std::vector<hx::Handle<hx::Entity>> layers; // oldest first
    // Who took this frame's press. The handle keeps a press from counting as taken in another engine
    // run whose frame numbers start again (the taker is gone with it).
    hx::Handle<hx::Entity> taker;
    std::int64_t takenFrame = -1;
};

State& st() {
    static State s;
    return s;
}

void Forget(const hx::Entity* layer) {
    auto& layers = st().layers;
    layers.erase(std::remove_if(layers.begin(), layers.end(),
                                [&](const hx::Handle<hx::Entity>& h) { return !h || h.get() == layer; }),
                 layers.end());
}

bool TakenThisFrame() {
    return st().takenFrame == hx::Time::frameCount() && st().taker;
}

bool Claim(hx::Entity& taker) {
    if (!hx::Input::getButtonDown("Cancel") || TakenThisFrame()) {
        return false;
    }
    st().taker = &taker;
    st().takenFrame = hx::Time::frameCount();
    return true;
}

} // namespace

void CancelKey::Opened(hx::Entity* layer) {
    if (!layer) {
        return;
    }
    Forget(layer);
    st().layers.emplace_back(layer);
}

void CancelKey::Closed(hx::Entity* layer) {
    Forget(layer);
}

hx::Entity* CancelKey::Top() {
    auto& layers = st().layers;
    // A layer hidden since (or gone) no longer counts; it registers again when shown.
    layers.erase(
        std::remove_if(layers.begin(), layers.end(),
                       [](const hx::Handle<hx::Entity>& h) { return !h || !h->activeInHierarchy(); }),
        layers.end());
    return layers.empty() ? nullptr : layers.back().get();
}

bool CancelKey::Take(hx::Entity& layer) {
    return hx::Input::getButtonDown("Cancel") && Top() == &layer && Claim(layer);
}

bool CancelKey::TakeUnlayered(hx::Entity& asker) {
    return hx::Input::getButtonDown("Cancel") && Top() == nullptr && Claim(asker);
}

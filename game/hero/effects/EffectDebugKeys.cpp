/*
 * Polls the keys each update and keeps one index into EffectShowcase::Kinds. The label is switched
 * before the early return, so leaving test mode hides it, and its text is written after the paging
 * keys, so it names the new choice in the same frame. Return then plays that choice through the
 * EffectShowcase on the same entity.
 */
#include "game/hero/effects/EffectDebugKeys.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "game/data/Globle.h"
#include "game/hero/effects/EffectShowcase.h"

#include <string>

std::string EffectDebugKeys::LabelText() const {
    const auto& kinds = EffectShowcase::Kinds();
    // Chosen is zero-based and must lie inside the list; the label counts from 1.
    return "效果 " + std::to_string(Chosen + 1) + "/" + std::to_string(kinds.size()) + " " +
           std::string(kinds[static_cast<std::size_t>(Chosen)].name) + " · PgUp/PgDn 选择 · Enter 生成";
}

void EffectDebugKeys::update() {
    const Globle* g = Globle::Ins();
    const bool on = g && g->IsTest;
    if (hx::TextRenderer* label = Label.get()) {
        label->entity()->setActive(on);
    }
    if (!on) {
        return;
    }
    const int count = static_cast<int>(EffectShowcase::Kinds().size());
    if (hx::Input::getKeyDown(hx::Key::PageDown)) {
        Chosen = (Chosen + 1) % count;
    }
    if (hx::Input::getKeyDown(hx::Key::PageUp)) {
        // Adding count - 1 steps back without going negative: with 5 kinds, 0 becomes 4 % 5 = 4
        // and 3 becomes 7 % 5 = 2.
        Chosen = (Chosen + count - 1) % count;
    }
    if (hx::TextRenderer* label = Label.get()) {
        label->text = LabelText();
    }
    if (hx::Input::getKeyDown(hx::Key::Return)) {
        if (auto* showcase = getComponent<EffectShowcase>()) {
            showcase->Play(Chosen);
        }
    }
}

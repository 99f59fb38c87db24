/*
 * Flips an on/off state, shows it through a graphic and, when a toggle in a group goes on,
 * switches the others off. Toggles enter the group's list themselves through joinGroup. notifyOn
 * turns the others off with setIsOn(false), which does not call notifyOn again, so the exchange
 * ends there.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace hx::ui {

void ToggleGroup::notifyOn(Toggle& on) {
    // Works on a copy: setIsOn reaches joinGroup, which can edit members_ during the loop.
    for (Toggle* t : toggles()) {
        if (t != &on && t->isOn()) {
            t->setIsOn(false);
        }
    }
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : members_) {
        // A toggle moved to another group stays in members_, so its current group decides.
        if (Toggle* t = h.get(); t && t->group.get() == this) {
            out.push_back(t);
        }
    }
    return out;
}

void Toggle::onEnable() {
    joinGroup();
}

void Toggle::start() {
    joinGroup();
}

void Toggle::joinGroup() {
    if (ToggleGroup* g = group.get()) {
        auto& m = g->members_;
        std::erase_if(m, [](const Handle<Toggle>& h) { return !h; });
        if (std::find(m.begin(), m.end(), Handle<Toggle>(this)) == m.end()) {
            m.emplace_back(this);
        }
    }
}

void Toggle::setIsOn(bool on, bool notify) {
    joinGroup(); // the group is usually set after the component was enabled
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    if (Graphic* g = graphic.get()) {
        g->setEnabled(on);
    }
    if (on) {
        if (ToggleGroup* g = group.get()) {
            g->notifyOn(*this);
        }
    }
    // The event comes last, after the state is set and the others have been switched off.
    if (notify) {
        onValueChanged.invoke(on);
    }
}

void Toggle::onPointerClick(const PointerEvent& ev) {
    if (ev.button != 0 || !isInteractable()) {
        return;
    }
    ToggleGroup* g = group.get();
    if (isOn_ && g && !g->allowSwitchOff) {
        return;
    }
    setIsOn(!isOn_);
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) {
        g->setEnabled(isOn_);
    }
}

} // namespace hx::ui

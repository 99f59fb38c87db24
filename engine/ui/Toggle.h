#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace hx::ui {

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, the one that is on cannot be
// clicked off.
class ToggleGroup : public Component {
    HX_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;
    HX_FIELDS(allowSwitchOff)

    // Turns off every other toggle of this group.
    void notifyOn(Toggle& on);
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    std::vector<Handle<Toggle>> members_;
};

// An on/off switch: a click flips it (raising onValueChanged), and `graphic` is shown only while on.
class Toggle : public Selectable {
    HX_COMPONENT(Toggle)
public:
    Handle<Graphic> graphic;
    Handle<ToggleGroup> group;
    HX_FIELDS_EXTEND(Selectable, graphic, group, isOn_)
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on, bool notify = true);

    void onEnable() override;
    void start() override;
    void onPointerClick(const PointerEvent& ev) override;
    void lateUpdate() override;

private:
    void joinGroup();

    bool isOn_ = true;
};

} // namespace hx::ui

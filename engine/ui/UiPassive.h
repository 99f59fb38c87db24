#pragma once

namespace hx::ui {

// Marks interface components that only draw or lay out (images, texts, groups). A pointer hit on an
// element goes to the nearest object, itself or above, that has a component without this mark, so a
// click on a button's label reaches the button.
class UiPassive {
public:
    virtual ~UiPassive() = default;
};

} // namespace hx::ui

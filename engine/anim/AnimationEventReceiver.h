#pragma once

#include <optional>
#include <string_view>

namespace hx {

// A component that takes animation events ("AttackAnimation" at a clip's hit frame). Every receiver on
// the animated object gets every event of its animator, in component order; it picks the functions it
// knows by name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(std::string_view function, std::optional<int> arg) = 0;
    // Whether this receiver acts on `function`. Only used to report events nobody handles; receivers
    // that take every name can keep the default.
    virtual bool handlesAnimationEvent(std::string_view /*function*/) const { return true; }
};

} // namespace hx

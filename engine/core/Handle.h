#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace hx {

class HandleRemap;

// A weak reference to a scene object or component. It never owns its target and reads as empty
// (null) once the target has been destroyed; keep handles, never raw pointers, across frames.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            anchor_ = static_cast<const Object*>(target)->anchor();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (!anchor_ || !anchor_->object) {
            return nullptr;
        }
        // The anchor only ever holds an object of type T (or derived): set from a T* or remapped to the
        // clone of the same object.
        return static_cast<T*>(anchor_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the handle once pointed at something that is gone now (as opposed to never set).
    bool expired() const { return anchor_ && !anchor_->object; }
    void reset() { anchor_.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }
    void setAnchor(std::shared_ptr<detail::Anchor> anchor) { anchor_ = std::move(anchor); }

private:
    std::shared_ptr<detail::Anchor> anchor_;
};

template <class T> Handle(T*) -> Handle<T>;

} // namespace hx

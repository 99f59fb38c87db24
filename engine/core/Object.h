#pragma once

#include <memory>

namespace hx {

class Object;

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed, so handles read
// as empty afterwards without owning anything.
struct Anchor {
    Object* object = nullptr;
};
} // namespace detail

// Base of everything a handle can point at: scene objects (Entity) and their components.
class Object {
public:
    Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
    // A copy is a different object: it gets an anchor of its own.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { anchor_->object = nullptr; }

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

protected:
    // Makes every handle to this object read as empty, ahead of the memory going.
    void clearAnchor() { anchor_->object = nullptr; }

private:
    friend class Lifecycle;
    std::shared_ptr<detail::Anchor> anchor_;
};

} // namespace hx

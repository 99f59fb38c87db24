#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace hx::ui {

// A list of listeners (onClick, onValueChanged). Listeners added or removed while the event is being
// raised take effect from the next raise.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::uint32_t addListener(Listener fn) {
        listeners_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void removeListener(std::uint32_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) {
            if (e.fn) {
                e.fn(args...);
            }
        }
    }

private:
    struct Entry {
        std::uint32_t id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::uint32_t next_ = 0;
};

} // namespace hx::ui

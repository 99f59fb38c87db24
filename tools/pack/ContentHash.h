#pragma once

// A 64-bit FNV-1a digest of everything an archive is built from, to skip unchanged archives.

#include <cstdint>
#include <string>
#include <string_view>

namespace hexpack {

class ContentHash {
public:
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            state_ = (state_ ^ c) * 1099511628211ull;
        }
        // A separator so ("ab","c") and ("a","bc") differ.
        state_ = (state_ ^ 0xffu) * 1099511628211ull;
    }
    void add(uint64_t value) { add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value)); }
    uint64_t value() const { return state_; }
    std::string hex() const;

private:
    uint64_t state_ = 14695981039346656037ull;
};

} // namespace hexpack

#pragma once

// A row of numbers used all over the tables: per-level increments, enemy groups, day ranges.

#include "engine/core/Fields.h"

#include <cstddef>
#include <vector>

struct CustomArrays {
    std::vector<int> Array;

    CustomArrays() : Array(4, 0) {}
    explicit CustomArrays(std::size_t count) : Array(count, 0) {}

    // No bounds handling beyond the vector's own, as the tables' readers expect.
    int& operator[](std::size_t i) { return Array[i]; }
    int operator[](std::size_t i) const { return Array[i]; }

    friend bool operator==(const CustomArrays&, const CustomArrays&) = default;

    HX_FIELDS(Array)
};

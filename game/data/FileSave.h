#pragma once

// The slot index ("/DangAn.filedate"): the three save slots with their profile names and play times.

#include "engine/core/Fields.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct FileSave {
    static constexpr std::string_view IndexFile = "/DangAn.filedate";

    // "" for an empty slot.
    std::vector<std::string> FileName = {"", "", ""};
    // 1..3 for a slot that holds a profile, 0 for an empty one.
    std::vector<int> FileNumber = {0, 0, 0};
    // Play time of each slot: hours, minutes.
    std::vector<std::array<int, 2>> AllTime = {{0, 0}, {0, 0}, {0, 0}};

    friend bool operator==(const FileSave&, const FileSave&) = default;
    HX_FIELDS(FileName, FileNumber, AllTime)
};

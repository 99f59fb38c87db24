#pragma once

// Every packed picture on one labelled sheet, to judge the art as a whole (docs/contact-sheet.png).

#include <string>
#include <vector>

namespace hexart {

class ContactSheet {
public:
    struct Entry {
        std::string label;
        std::string png;
    };
    // Returns the sheet as PNG bytes; pictures are scaled down to fit their cell, never up past 2x.
    static std::string render(const std::vector<Entry>& entries, const std::string& fontFamily);
};

} // namespace hexart

#pragma once

// One problem found in table content: which file (or archive object), which row, which field, and what.

#include <string>

struct TableIssue {
    std::string file;
    int row = -1; // -1: not about one row
    std::string field;
    std::string message;

    // "file: row N: field F: message", the form the packer's diagnostics use too.
    std::string text() const {
        std::string line = file;
        if (row >= 0) {
            line += ": row " + std::to_string(row);
        }
        if (!field.empty()) {
            line += ": field " + field;
        }
        return line + ": " + message;
    }
};

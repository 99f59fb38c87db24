#pragma once

// Shared vocabulary of the content packer (tools/pack): what goes into which archive, which assets
// exist, and how problems are reported. The packer fails the build when any error was reported.

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hexpack {

// One object to store: archive as the game names it ("AB/date.date"), object name inside it, bytes.
struct PackedObject {
    std::string archive;
    std::string name;
    std::string bytes;
};

// Every "archive:object" the pack will contain, so references between content can be checked.
class AssetIndex {
public:
    void add(std::string_view archive, std::string_view object) {
        names_.insert(std::string(archive) + ":" + std::string(object));
    }
    bool contains(std::string_view reference) const { return names_.count(std::string(reference)) != 0; }
    bool contains(std::string_view archive, std::string_view object) const {
        return contains(std::string(archive) + ":" + std::string(object));
    }
    const std::set<std::string>& all() const { return names_; }

private:
    std::set<std::string> names_;
};

// Collects problems as "file: row N: field F: message" lines.
class Diagnostics {
public:
    void error(std::string_view file, int row, std::string_view field, std::string_view message) {
        std::string line(file);
        if (row >= 0) {
            line += ": row " + std::to_string(row);
        }
        if (!field.empty()) {
            line += ": field " + std::string(field);
        }
        line += ": " + std::string(message);
        errors_.push_back(std::move(line));
    }
    void error(std::string_view file, std::string_view message) { error(file, -1, {}, message); }

    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    void print(FILE* out = stderr) const {
        for (const auto& e : errors_) {
            std::fprintf(out, "error: %s\n", e.c_str());
        }
    }

private:
    std::vector<std::string> errors_;
};

} // namespace hexpack

/*
 * Decides whether an absent field is worth reporting and gathers the findings of one read as
 * counted texts. unknownKey() and missingKey() both end in note(), which appends the place from
 * the path that enter() and leave() keep, so those calls must stay paired.
 */
#include "engine/platform/StoredKeys.h"

#include <algorithm>

namespace hx {

bool KeyRules::alwaysWritten(const void* type, std::string_view field) const {
    auto it = optional_.find(type);
    if (it == optional_.end()) {
        return true;
    }
    return std::find(it->second.begin(), it->second.end(), field) == it->second.end();
}

void KeyAudit::unknownKey(std::string_view key) {
    note("unknown key \"" + std::string(key) + "\"");
}

void KeyAudit::missingKey(const void* type, std::string_view field) {
    if (rules_.alwaysWritten(type, field)) {
        note("missing key \"" + std::string(field) + "\"");
    }
}

void KeyAudit::note(std::string text) {
    if (!path_.empty()) {
        text += " in ";
        for (std::size_t i = 0; i < path_.size(); ++i) {
            text += i ? "." : "";
            text += path_[i];
        }
    }
    // The place is part of the text, so only equal findings at the same path share a count.
    // Repeats still count once the list is full.
    for (auto& [seen, count] : findings_) {
        if (seen == text) {
            ++count;
            return;
        }
    }
    // A file can be wrong in thousands of places (every card of every log); the first few tell enough.
    constexpr std::size_t kMaxDistinct = 64;
    if (findings_.size() < kMaxDistinct) {
        findings_.emplace_back(std::move(text), 1);
    }
}

// With 9 findings it shows 6 and ends in "and 3 more"; that number covers distinct findings kept,
// not repeats.
std::string KeyAudit::summary() const {
    constexpr std::size_t kShown = 6;
    std::string out;
    for (std::size_t i = 0; i < findings_.size() && i < kShown; ++i) {
        out += i ? "; " : "";
        out += findings_[i].first;
        if (findings_[i].second > 1) {
            out += " (x" + std::to_string(findings_[i].second) + ")";
        }
    }
    if (findings_.size() > kShown) {
        out += "; and " + std::to_string(findings_.size() - kShown) + " more";
    }
    return out;
}

} // namespace hx

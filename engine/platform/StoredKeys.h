#pragma once

// Which keys a record file of ours carries, checked while it is read.
//
// The reader takes records by name and tolerates what it does not expect: a key it does not know is
// skipped, a key that is absent keeps the field's current value. That is right for files of older and
// newer builds, but it also lets one flipped bit in a key ("fileLogs" read as "fileLogr") drop a whole
// field without a word. So loads of the game's own files audit the keys: a key no record declares, or
// the absence of a key every build has always written, is reported, and the caller keeps a copy of the
// file before anything rewrites it (see loadRecordFile).
//
// What "always written" means per record type is one line of KeyRules; by default it is every field the
// type declares. A type that older files were written without some of its fields says so:
//
//     hx::KeyRules()
//         .olderForm<Profile, OldProfile>()     // old profiles lack what OldProfile does not declare
//         .addedLater<Profile>({"Badges"})       // files of the build before lack it
//
// Unknown keys are always reported: a newer build's file read by this one loses them on the next write,
// which is worth a copy too.

#include "engine/core/Fields.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

// One address per type, the same in every translation unit.
template <class T> inline constexpr char typeTag = 0;
template <class T> constexpr const void* typeKey() {
    return &typeTag<T>;
}

class KeyRules {
public:
    // T's files may lack the fields listed (all others are always written).
    template <HasFields T> KeyRules& addedLater(std::initializer_list<std::string_view> names) {
        std::vector<std::string>& list = optional_[typeKey<T>()];
        list.insert(list.end(), names.begin(), names.end());
        return *this;
    }
    // T's files may be of the older form Old, read as T: the fields of T that Old does not declare (by
    // name) may be missing.
    template <HasFields T, HasFields Old> KeyRules& olderForm() {
        std::vector<std::string>& list = optional_[typeKey<T>()];
        const T current{};
        const Old old{};
        forEachField(current, [&](const char* name, const auto&) {
            bool shared = false;
            forEachField(old, [&](const char* oldName, const auto&) {
                shared = shared || !std::strcmp(name, oldName);
            });
            if (!shared) {
                list.emplace_back(name);
            }
        });
        return *this;
    }

    bool alwaysWritten(const void* type, std::string_view field) const;

private:
    std::map<const void*, std::vector<std::string>> optional_;
};

// The findings of one read, gathered by the record reader (JsonOptions::keyAudit).
class KeyAudit {
public:
    explicit KeyAudit(const KeyRules& rules) : rules_(rules) {}

    // Called by the reader: the field whose value is being read, for the place of a finding.
    void enter(std::string_view field) { path_.push_back(field); }
    void leave() { path_.pop_back(); }
    void unknownKey(std::string_view key);
    void missingKey(const void* type, std::string_view field);

    bool clean() const { return findings_.empty(); }
    // "unknown key "fileLogr"; missing key "Fix" in DeckForSave (x40)" - the first few, with counts.
    std::string summary() const;

private:
    void note(std::string text);

    const KeyRules& rules_;
    std::vector<std::string_view> path_;
    std::vector<std::pair<std::string, int>> findings_; // in order of first sight
};

} // namespace hx

#pragma once

// A reference from a table field to a picture, sound, template, clip or material in an archive:
// archive + object name, written in content and packed tables as one string "AB/cardtu.tu:Card016".
// The empty string means none.

#include "engine/platform/RecordJson.h"

#include <string>
#include <string_view>

struct AssetRef {
    std::string archive;
    std::string object;

    bool empty() const { return archive.empty() && object.empty(); }
    std::string text() const { return empty() ? std::string() : archive + ":" + object; }

    // "" gives none; otherwise both parts must be non-empty, split at the first ':'.
    static bool parse(std::string_view text, AssetRef& out) {
        if (text.empty()) {
            out = AssetRef{};
            return true;
        }
        std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
            return false;
        }
        out.archive.assign(text.substr(0, colon));
        out.object.assign(text.substr(colon + 1));
        return true;
    }

    // True when the archive is open and holds the object. Content is checked against the archives that
    // are open at the time; an empty reference resolves trivially.
    bool resolves() const;
    // True when the archive of this reference is open (so resolves() can give a verdict).
    bool archiveOpen() const;

    friend bool operator==(const AssetRef&, const AssetRef&) = default;
};

template <> struct hx::JsonCodec<AssetRef> {
    static void write(JsonWriter& out, const AssetRef& ref, const JsonOptions&) { out.string(ref.text()); }
    static bool read(JsonReader& in, AssetRef& ref, const JsonOptions&) {
        std::string_view text;
        if (!in.readStringView(text)) {
            return false;
        }
        if (!AssetRef::parse(text, ref)) {
            return in.failAt(in.valueOffset(),
                             "not an asset reference \"archive:object\": \"" + std::string(text) + "\"");
        }
        return true;
    }
};

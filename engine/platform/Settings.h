#pragma once

// The player's settings: a small typed key-value store (integers, decimals, strings) that survives
// restarts as "settings.json" in the data folder.
//
// The file is read on first use. Changes mark the store dirty; save() writes it through the file queue
// (the engine calls it at the end of a frame and at quit). Asking for a key stored with another type gives
// the default, as does asking for a missing key. An unreadable file (also a pipe, a device or a folder in
// its place, or a file over 1 MiB) is moved aside (Files::moveAside) and the store starts empty; single
// entries of a wrong shape are skipped with a warning.
//
// File shape, one object per type so that 1 and 1.0 stay apart:
//     { "version": 1, "ints": { "Volume": 7 }, "floats": { "Speed": 1.5 }, "strings": { "Name": "x" } }
// Decimals are written with the shortest text that reads back bit-equal; NaN and infinities, which JSON
// cannot spell as numbers, are written as the strings "nan", "inf", "-inf".
//
// Main thread only.

#include <string>
#include <string_view>

namespace hx {

class Settings {
public:
    static int getInt(const std::string& key, int def = 0);
    static void setInt(const std::string& key, int v);
    static float getFloat(const std::string& key, float def = 0.0f);
    static void setFloat(const std::string& key, float v);
    static std::string getString(const std::string& key, const std::string& def = "");
    static void setString(const std::string& key, const std::string& v);

    static bool has(const std::string& key);
    static void remove(const std::string& key);
    static void removeAll();

    // Queues the file write if anything changed since the last save.
    static void save();
    static bool dirty();

    // Forgets the in-memory state (unsaved changes included); the next call reads the file again.
    static void reset();

    // Replaces the in-memory state with the parsed bytes, without touching the disk. On unreadable bytes
    // the store is left empty and false is returned (the reason is logged).
    static bool parseForTests(std::string_view bytes);
    // The file text save() would write for the current state.
    static std::string serializeForTests();
};

} // namespace hx

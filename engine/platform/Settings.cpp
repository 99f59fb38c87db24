/*
 * Holds settings in one in-memory map that is filled from a JSON file on first use and written
 * back as a whole. Getters and setters reach the map through loaded(), which reads the file once;
 * changes that alter something set the dirty flag, and save() renders and queues the file only
 * when that flag is set. Reading runs parser events through SettingsReader into a fresh map, which
 * replaces the store only if the whole parse succeeds. Entries the reader drops are counted, so
 * that loaded() can keep a copy of the file before a rewrite loses them.
 */
#include "engine/platform/Settings.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Numeric.h"
#include "engine/platform/Paths.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

namespace hx {
namespace {

using Value = std::variant<int, float, std::string>;
using Store = std::map<std::string, Value, std::less<>>;

constexpr int kFileVersion = 1;
constexpr const char* kFileName = "settings.json";
// A few dozen keys make a few kilobytes; anything near this is not a settings file of ours.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// dirty is only set once loaded is true, and reset() clears both. An empty path means no file
// location has been worked out yet; save() then asks Paths for it.
struct SettingsState {
    Store values;
    bool loaded = false;
    bool dirty = false;
    std::string path;
};

// Built on the first call, so the order in which static objects of other source files start up
// does not matter.
SettingsState& state() {
    static SettingsState s;
    return s;
}

enum class Section { None, Ints, Floats, Strings };

// Reads the file shape above straight from the parser's events: the float handler gets the number's own
// text, so decimals read back exactly without a detour through double.
class SettingsReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit SettingsReader(Store& out) : out_(out) {}

    const std::string& error() const { return error_; }
    // How many keys and entries were not taken (each logged): a rewrite of the file would lose them.
    int dropped() const { return dropped_; }

    bool null() override { return scalar("null"); }
    bool boolean(bool) override { return scalar("a boolean"); }
    // Skipping must be tested first: inside a skipped value, depth_ and section_ still describe
    // the place around it. Whole numbers are also taken in "floats", so 7 there reads as 7.0.
    bool number_integer(number_integer_t v) override {
        if (skipping()) {
            return true;
        }
        if (depth_ == 1) {
            return topLevelNumber(v);
        }
        if (depth_ == 2 && section_ == Section::Ints) {
            // Checked before the cast, which would change the value: 2147483648 is one past the
            // largest 32-bit int, so that entry is skipped and the others still load.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return skipEntry("the integer does not fit");
            }
            out_[key_] = static_cast<int>(v);
            return true;
        }
        if (depth_ == 2 && section_ == Section::Floats) {
            out_[key_] = static_cast<float>(v);
            return true;
        }
        return scalar("an integer");
    }
    // The parser sends non-negative integers here and negative ones to number_integer(). Values
    // that fit the signed type are passed on to it; larger ones, from 9223372036854775808 up, are
    // settled here because the cast would turn them negative. "floats" still takes them, rounded.
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<number_integer_t>::max())) {
            if (skipping()) {
                return true;
            }
            if (depth_ == 2 && section_ == Section::Floats) {
                out_[key_] = static_cast<float>(v);
                return true;
            }
            return depth_ == 2 ? skipEntry("the integer does not fit") : scalar("an integer");
        }
        return number_integer(static_cast<number_integer_t>(v));
    }
    // The parser's own double is ignored. A number too large even for double, such as 1e400, does
    // not arrive here but through parse_error(), which fails the whole file.
    bool number_float(number_float_t, const string_t& text) override {
        if (skipping()) {
            return true;
        }
        if (depth_ == 2 && section_ == Section::Floats) {
            float f = 0;
            if (!parseFloat(text, f)) {
                return skipEntry("the number is out of range for a decimal");
            }
            out_[key_] = f;
            return true;
        }
        return scalar("a decimal");
    }
    bool string(string_t& v) override {
        if (skipping()) {
            return true;
        }
        if (depth_ == 2 && section_ == Section::Strings) {
            out_[key_] = std::move(v);
            return true;
        }
        // The way back for the quoted non-finite values that floatText() writes. Other text is
        // taken too if parseFloat() accepts it.
        if (depth_ == 2 && section_ == Section::Floats) {
            float f = 0;
            if (!parseFloat(v, f)) {
                return skipEntry("the text is not a number");
            }
            out_[key_] = f;
            return true;
        }
        return scalar("a string");
    }
    bool binary(binary_t&) override { return scalar("binary data"); }

    // The top object moves depth_ from 0 to 1 and a known section from 1 to 2. Deeper objects
    // leave depth_ alone and count in skipDepth_: for "ints": {"a": {"b": {}}} the entry "a" is
    // reported once, skipDepth_ goes 1, 2, 1, 0, and reading resumes in "ints".
    bool start_object(std::size_t) override {
        if (skipping()) {
            return enterSkipped();
        }
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        if (depth_ == 1) {
            if (section_ == Section::None) {
                return beginSkip("unknown top-level key");
            }
            depth_ = 2;
            return true;
        }
        skipEntry("an object is not a setting value");
        return enterSkipped();
    }
    // A skipped object must not touch depth_, since its start did not raise it either.
    bool end_object() override {
        if (skipping()) {
            return leaveSkipped();
        }
        --depth_;
        section_ = Section::None;
        return true;
    }
    // A list in place of a known section fails the whole file, because all entries of that section
    // would be gone; under an unknown key only that value is skipped.
    bool start_array(std::size_t) override {
        if (skipping()) {
            return enterSkipped();
        }
        if (depth_ == 0) {
            return fail("the file is not a JSON object");
        }
        if (depth_ == 1) {
            if (section_ != Section::None) {
                return fail("section \"" + topKey_ + "\" is not an object");
            }
            return beginSkip("unknown top-level key");
        }
        skipEntry("a list is not a setting value");
        return enterSkipped();
    }
    // start_array() either fails or begins skipping, so a list's end is met here only while
    // skipping.
    bool end_array() override { return skipping() ? leaveSkipped() : fail("unexpected end of list"); }

    // Keys inside a skipped value are passed over, so topKey_ and key_ go on naming the entry
    // around it. If a key appears twice in a section, the later accepted value overwrites the
    // earlier.
    bool key(string_t& k) override {
        if (skipping()) {
            return true;
        }
        if (depth_ == 1) {
            // Copied, not moved: the comparisons below still read k.
            topKey_ = k;
            section_ = k == "ints"      ? Section::Ints
                       : k == "floats"  ? Section::Floats
                       : k == "strings" ? Section::Strings
                                        : Section::None;
            return true;
        }
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        return fail(ex.what());
    }

private:
    static constexpr int kMaxSkipDepth = 256;

    bool skipping() const { return skipDepth_ > 0; }

    // Entered a nested value that is being skipped (or the first level of one).
    bool enterSkipped() {
        // 256 nested levels pass and the 257th fails the file, which bounds how deep ignored data
        // may go.
        if (++skipDepth_ > kMaxSkipDepth) {
            return fail("values nested too deep");
        }
        return true;
    }
    bool leaveSkipped() {
        --skipDepth_;
        return true;
    }
    // Only for objects and lists directly under the top object. The value counts as one drop
    // however much it holds, as its contents then pass in silence until skipDepth_ is back at 0.
    bool beginSkip(const char* why) {
        if (topKey_ != "version") {
            Log::warning("Settings: ignoring %s \"%s\"", why, topKey_.c_str());
            ++dropped_;
        }
        return enterSkipped();
    }

    // Returns true so that parsing goes on with the next entry. For an object or list the caller
    // must also call enterSkipped(), or its contents would be read as entries of the section.
    bool skipEntry(const char* why) {
        Log::warning("Settings: skipping entry \"%s\" in \"%s\": %s", key_.c_str(), topKey_.c_str(), why);
        ++dropped_;
        return true;
    }

    bool topLevelNumber(number_integer_t v) {
        if (section_ != Section::None) {
            return fail("section \"" + topKey_ + "\" is not an object");
        }
        // Another version is no reason to reject the file, but it counts as a drop: with
        // "version": 2 the caller keeps a copy before a rewrite stamps the file with version 1.
        if (topKey_ == "version" && v != kFileVersion) {
            Log::warning("Settings: file version %lld, expected %d; reading what is understood",
                         static_cast<long long>(v), kFileVersion);
            ++dropped_;
        } else if (topKey_ != "version") {
            Log::warning("Settings: ignoring unknown top-level key \"%s\"", topKey_.c_str());
            ++dropped_;
        }
        return true;
    }

    // A scalar outside a recognised place.
    bool scalar(const char* what) {
        // null(), boolean() and binary() come here without a check of their own, so this one keeps
        // skipped contents from being reported.
        if (skipping()) {
            return true;
        }
        if (depth_ == 0) {
            return fail("the file is not a JSON object");
        }
        if (depth_ == 1) {
            if (section_ != Section::None) {
                return fail("section \"" + topKey_ + "\" is not an object");
            }
            Log::warning("Settings: ignoring unknown top-level key \"%s\"", topKey_.c_str());
            ++dropped_;
            return true;
        }
        Log::warning("Settings: skipping entry \"%s\" in \"%s\": %s is the wrong type", key_.c_str(),
                     topKey_.c_str(), what);
        ++dropped_;
        return true;
    }

    // Returning false makes the parser stop. The first reason is kept, as it is the one nearest
    // the cause.
    bool fail(std::string why) {
        if (error_.empty()) {
            error_ = std::move(why);
        }
        return false;
    }

    // The caller's map, which must outlive the reader. After a failed parse it may hold part of
    // the entries.
    Store& out_;
    int depth_ = 0;     // 1: inside the top object, 2: inside a section
    int skipDepth_ = 0; // > 0 while inside a value that is skipped
    int dropped_ = 0;
    Section section_ = Section::None;
    std::string topKey_;
    std::string key_;
    std::string error_;
};

// On failure out keeps its old contents and only error is set; on success error is left alone.
// Text after the closing brace also counts as a failure.
bool parseInto(std::string_view bytes, Store& out, std::string& error, int* dropped = nullptr) {
    Store parsed;
    SettingsReader reader(parsed);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reader);
    } catch (const std::exception& ex) {
        // The parser reports through the reader; this only guards the boundary.
        error = ex.what();
        return false;
    }
    if (!ok) {
        error = reader.error().empty() ? "not valid JSON" : reader.error();
        return false;
    }
    out = std::move(parsed);
    if (dropped) {
        *dropped = reader.dropped();
    }
    return true;
}

// Keys and text values both pass through here, which adds the quotes and escapes. With the
// library's default handler, invalid UTF-8 would throw instead.
std::string quoted(const std::string& text) {
    // Strings are written as UTF-8; invalid bytes become U+FFFD rather than an unreadable file.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string floatText(float v) {
    if (!std::isfinite(v)) {
        return std::isnan(v) ? "\"nan\"" : (v > 0 ? "\"inf\"" : "\"-inf\"");
    }
    std::string text = formatFloat(v);
    // "1" or "-0" would come back as an integer (and -0 as 0): keep it a decimal.
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// Walks the map once per type. The map is sorted by key, so equal contents give identical text
// whatever the order of the set calls.
std::string render(const Store& values) {
    std::string out = "{\n  \"version\": " + std::to_string(kFileVersion);
    // format returns false for values of another type, which are left to their own section. first
    // places the commas and also picks the ending, so a section without entries becomes {}.
    auto section = [&](const char* name, auto&& format) {
        out += ",\n  \"";
        out += name;
        out += "\": {";
        bool first = true;
        for (const auto& [key, value] : values) {
            std::string text;
            if (!format(value, text)) {
                continue;
            }
            out += first ? "\n    " : ",\n    ";
            first = false;
            out += quoted(key);
            out += ": ";
            out += text;
        }
        out += first ? "}" : "\n  }";
    };
    section("ints", [](const Value& v, std::string& text) {
        if (const int* i = std::get_if<int>(&v)) {
            text = std::to_string(*i);
            return true;
        }
        return false;
    });
    section("floats", [](const Value& v, std::string& text) {
        if (const float* f = std::get_if<float>(&v)) {
            text = floatText(*f);
            return true;
        }
        return false;
    });
    section("strings", [](const Value& v, std::string& text) {
        if (const std::string* s = std::get_if<std::string>(&v)) {
            text = quoted(*s);
            return true;
        }
        return false;
    });
    out += "\n}\n";
    return out;
}

// loaded is set before the read, so a missing or unreadable file is tried once and not again on
// each access.
SettingsState& loaded() {
    SettingsState& s = state();
    if (s.loaded) {
        return s;
    }
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    s.path = Paths::dataPath(kFileName);
    const Files::ReadResult file = Files::load(s.path, kMaxFileBytes);
    if (file.status == Files::ReadStatus::Missing || file.status == Files::ReadStatus::Failed) {
        return s; // first run, or a read error Files logged: the file stays for the next start
    }
    // Preset for the cases where nothing is parsed. When the status is Ok, parseInto() runs and
    // replaces this text if it fails.
    std::string error = file.status == Files::ReadStatus::NotAFile ? "not a regular file" : "too large";
    int dropped = 0;
    if (file.status != Files::ReadStatus::Ok || !parseInto(file.bytes, s.values, error, &dropped)) {
        Log::error("Settings: %s is unreadable (%s); starting with empty settings", s.path.c_str(),
                   error.c_str());
        Files::moveAside(s.path);
        s.values.clear();
    } else if (dropped > 0) {
        // One flipped bit in a section name drops the whole section. The copy keeps what the next
        // rewrite would lose; the rewrite comes at once, so later starts read a clean file and keep no
        // further copies.
        const std::string copy = Files::keepCopy(s.path, file.bytes);
        Log::warning("Settings: %s has %d entries this game does not read; kept a copy as %s", s.path.c_str(),
                     dropped, copy.c_str());
        s.dirty = true;
    }
    return s;
}

// Null for a missing key and for one of another type. The pointer leads into the map, so it must
// not be kept across a change to the store; the getters copy the value at once.
template <class T> const T* find(const std::string& key) {
    SettingsState& s = loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// The type is compared first, so the later std::get cannot throw, and int 1 and float 1.0 count as
// different.
bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* f = std::get_if<float>(&a)) {
        // Bit-wise, so that -0 replaces 0 and a NaN does not mark the store dirty every frame.
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// A key has one value of one type: setting a float over an int replaces it and moves the key to
// "floats" in the file. Setting an equal value leaves the store clean, so repeated calls cause no
// writes.
void store(const std::string& key, Value v) {
    SettingsState& s = loaded();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (sameValue(it->second, v)) {
            return;
        }
        it->second = std::move(v);
    } else {
        s.values.emplace(key, std::move(v));
    }
    s.dirty = true;
}

} // namespace

int Settings::getInt(const std::string& key, int def) {
    const int* v = find<int>(key);
    return v ? *v : def;
}

void Settings::setInt(const std::string& key, int v) {
    store(key, v);
}

float Settings::getFloat(const std::string& key, float def) {
    const float* v = find<float>(key);
    return v ? *v : def;
}

void Settings::setFloat(const std::string& key, float v) {
    store(key, v);
}

// Returns a copy, so the result stays valid when the store changes later.
std::string Settings::getString(const std::string& key, const std::string& def) {
    const std::string* v = find<std::string>(key);
    return v ? *v : def;
}

void Settings::setString(const std::string& key, const std::string& v) {
    store(key, v);
}

// True for a value of any type, so getInt() can still give its default for a key that exists.
bool Settings::has(const std::string& key) {
    return loaded().values.count(key) != 0;
}

void Settings::remove(const std::string& key) {
    SettingsState& s = loaded();
    if (s.values.erase(key) != 0) {
        s.dirty = true;
    }
}

void Settings::removeAll() {
    SettingsState& s = loaded();
    if (!s.values.empty()) {
        s.values.clear();
        s.dirty = true;
    }
}

// Uses state(), not loaded(): if nothing was read, nothing can have changed, and saving must not
// cause a read.
void Settings::save() {
    SettingsState& s = state();
    if (!s.loaded || !s.dirty) {
        return;
    }
    if (s.path.empty()) { // filled by parseForTests, which stays off the disk
        s.path = Paths::dataPath(kFileName);
    }
    Files::write(s.path, render(s.values));
    s.dirty = false;
}

bool Settings::dirty() {
    return state().dirty;
}

// Clearing path matters when parseForTests() comes next: it sets none, and save() would otherwise
// reuse the old one.
void Settings::reset() {
    SettingsState& s = state();
    s.values.clear();
    s.loaded = false;
    s.dirty = false;
    s.path.clear();
}

// Marks the store loaded even on failure, so that later getters do not read the real file over it.
// Dropped entries are logged but do not make the store dirty.
bool Settings::parseForTests(std::string_view bytes) {
    SettingsState& s = state();
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    std::string error;
    if (!parseInto(bytes, s.values, error)) {
        Log::error("Settings: unreadable settings (%s)", error.c_str());
        s.values.clear();
        return false;
    }
    return true;
}

std::string Settings::serializeForTests() {
    return render(loaded().values);
}

} // namespace hx

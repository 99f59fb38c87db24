#pragma once

// JSON straight from and into declared records (HX_FIELDS): saves, profiles, slot indexes and content
// tables. There is no document tree in between - the writer appends to a string while walking the
// record, the reader pulls tokens and stores them into the fields - so a multi-megabyte profile can be
// rewritten at the end of every move.
//
//     std::string text = hx::toJson(profile);
//     if (auto loaded = hx::parseRecord<Profile>(text)) { profile = std::move(*loaded); }
//
// Reading rules:
//   - fields are matched by name, in any order (the writer uses declared order, which is the fast path);
//   - a field missing from the text keeps the value the record already had (callers default-construct);
//   - unknown fields are skipped, or are an error with JsonOptions::rejectUnknownFields (the packer);
//   - a key given twice: the last one wins;
//   - any wrong shape, out-of-range number, truncation or trailing garbage fails the whole read. The
//     record may then be half filled, so read into a fresh record and keep it only on success -
//     parseRecord() does exactly that.
//
// Built-in kinds: bool, every integer type (range-checked on read), float and double (bit-exact round
// trip; NaN and the infinities as strings), std::string, enums (numbers by default; with enumsAsNames
// written by value name; read from a name or a number either way, and a number must be a declared
// value when the enum declares names), HX_FIELDS records, std::vector, std::array (exactly N elements),
// std::optional (nullopt is null), hx::OrderedMap and std::map keyed by strings, integers or enums
// (written as an object in iteration order) - and any nesting of these.
//
// Making another type serialisable (a handle, a colour, an asset reference): specialise hx::JsonCodec
// before the first use of the type, e.g.
//
//     template <> struct hx::JsonCodec<Colour> {
//         static void write(JsonWriter& out, const Colour& c, const JsonOptions&) { out.string(c.hex()); }
//         static bool read(JsonReader& in, Colour& c, const JsonOptions&) {
//             std::string_view text;
//             if (!in.readStringView(text)) { return false; }
//             if (!Colour::parse(text, c)) { return in.failAt(in.valueOffset(), "not a colour"); }
//             return true;
//         }
//     };
//
// write() must emit exactly one JSON value; read() must consume exactly one value, and on failure
// report why through the reader (fail/failAt) and return false. Every built-in kind goes through the
// same JsonCodec dispatch, so codecs nest freely (a std::vector<Colour> just works).

#include "engine/core/Fields.h"
#include "engine/core/OrderedMap.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"
#include "engine/platform/StoredKeys.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace hx {

struct JsonOptions {
    bool pretty = false;
    bool enumsAsNames = false;
    bool rejectUnknownFields = false;
    // Reading: unknown keys and absent always-written keys of every record read are reported here.
    KeyAudit* keyAudit = nullptr;
    // loadRecordFile: audit the file's keys by these rules and keep a copy of a file that fails them.
    const KeyRules* keyRules = nullptr;
};

struct ReadResult {
    bool ok = false;
    // "offset N: message", or "field a.b[2].c: message (offset N)" when the failing field is known.
    std::string error;
    explicit operator bool() const { return ok; }
};

// The customisation point (see the top of this file). The primary template is empty: a type without a
// codec is not serialisable and fails to compile with a clear message.
template <class T> struct JsonCodec {};

template <class T>
concept JsonSerialisable = requires(JsonWriter& writer, JsonReader& reader, const T& in, T& out,
                                    const JsonOptions& options) {
    JsonCodec<T>::write(writer, in, options);
    { JsonCodec<T>::read(reader, out, options) } -> std::convertible_to<bool>;
};

// Building blocks for code that nests values in its own JSON (content tables, templates).
template <class T> void appendJson(JsonWriter& writer, const T& value, const JsonOptions& options = {}) {
    static_assert(JsonSerialisable<T>, "no hx::JsonCodec for this type: declare HX_FIELDS or specialise one");
    JsonCodec<T>::write(writer, value, options);
}

template <class T> bool readJson(JsonReader& reader, T& value, const JsonOptions& options = {}) {
    static_assert(JsonSerialisable<T>, "no hx::JsonCodec for this type: declare HX_FIELDS or specialise one");
    bool ok = JsonCodec<T>::read(reader, value, options);
    if (!ok && reader.ok()) {
        // A custom codec said no without saying why.
        reader.failAt(reader.valueOffset(), "value rejected");
    }
    return ok && reader.ok();
}

template <class T> std::string toJson(const T& value, const JsonOptions& options = {}) {
    // The same record types get written again and again at similar sizes (the profile at every move):
    // remember the last size per type so the buffer is allocated once.
    static std::atomic<std::size_t> sizeHint{0};
    std::string out;
    std::size_t hint = sizeHint.load(std::memory_order_relaxed);
    out.reserve(hint + hint / 8 + 64);
    JsonWriter writer(out, options.pretty);
    appendJson(writer, value, options);
    if (options.pretty) {
        out += '\n';
    }
    sizeHint.store(out.size(), std::memory_order_relaxed);
    return out;
}

template <class T> ReadResult fromJson(std::string_view text, T& value, const JsonOptions& options = {}) {
    // Editors like to put a byte order mark in front of hand-written content.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    JsonReader reader(text);
    readJson(reader, value, options);
    reader.finish();
    if (reader.ok()) {
        return {true, {}};
    }
    return {false, reader.describeError()};
}

// The safe way to load: parses into a fresh record and hands it out only if the whole read succeeded.
template <class T>
std::optional<T> parseRecord(std::string_view text, const JsonOptions& options = {},
                             std::string* error = nullptr) {
    std::optional<T> record(std::in_place);
    ReadResult result = fromJson(text, *record, options);
    if (!result) {
        if (error) {
            *error = std::move(result.error);
        }
        return std::nullopt;
    }
    return record;
}

// ---------------------------------------------------------------------------------------------------
// Built-in codecs.

template <> struct JsonCodec<bool> {
    static void write(JsonWriter& out, bool value, const JsonOptions&) { out.boolean(value); }
    static bool read(JsonReader& in, bool& value, const JsonOptions&) { return in.readBool(value); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
    static void write(JsonWriter& out, T value, const JsonOptions&) {
        if constexpr (std::is_signed_v<T>) {
            out.integer(static_cast<std::int64_t>(value));
        } else {
            out.unsignedInteger(static_cast<std::uint64_t>(value));
        }
    }
    static bool read(JsonReader& in, T& value, const JsonOptions&) {
        if constexpr (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)) {
            std::int64_t wide;
            if (!in.readInt64(wide)) {
                return false;
            }
            if (!std::in_range<T>(wide)) {
                return in.failAt(in.valueOffset(), "integer " + std::to_string(wide) + " out of range " +
                                                       std::to_string(std::numeric_limits<T>::min()) + ".." +
                                                       std::to_string(std::numeric_limits<T>::max()));
            }
            value = static_cast<T>(wide);
            return true;
        } else {
            std::uint64_t wide;
            if (!in.readUint64(wide)) {
                return false;
            }
            value = static_cast<T>(wide);
            return true;
        }
    }
};

template <> struct JsonCodec<float> {
    static void write(JsonWriter& out, float value, const JsonOptions&) { out.number(value); }
    static bool read(JsonReader& in, float& value, const JsonOptions&) { return in.readFloat(value); }
};

template <> struct JsonCodec<double> {
    static void write(JsonWriter& out, double value, const JsonOptions&) { out.number(value); }
    static bool read(JsonReader& in, double& value, const JsonOptions&) { return in.readDouble(value); }
};

template <> struct JsonCodec<std::string> {
    static void write(JsonWriter& out, const std::string& value, const JsonOptions&) { out.string(value); }
    static bool read(JsonReader& in, std::string& value, const JsonOptions&) { return in.readString(value); }
};

namespace json_detail {

template <class E> bool isDeclaredValue(E value) {
    if constexpr (HasEnumNames<E>) {
        return enumName(value).has_value();
    } else {
        return true;
    }
}

template <class E> bool enumFromText(JsonReader& in, E& value) {
    std::string_view name;
    if (!in.readStringView(name)) {
        return false;
    }
    if constexpr (HasEnumNames<E>) {
        if (auto found = enumFromName<E>(name)) {
            value = *found;
            return true;
        }
        return in.failAt(in.valueOffset(), "unknown value name \"" + std::string(name) + "\"");
    } else {
        return in.failAt(in.valueOffset(), "expected a number (this enumeration has no value names)");
    }
}

} // namespace json_detail

template <class E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
    using Underlying = std::underlying_type_t<E>;

    static void write(JsonWriter& out, E value, const JsonOptions& options) {
        if constexpr (HasEnumNames<E>) {
            if (options.enumsAsNames) {
                // A value without a name (a combination of flags, say) still round-trips as a number.
                if (auto name = enumName(value)) {
                    out.string(*name);
                    return;
                }
            }
        }
        JsonCodec<Underlying>::write(out, static_cast<Underlying>(value), options);
    }

    static bool read(JsonReader& in, E& value, const JsonOptions& options) {
        if (in.peek() == JsonToken::String) {
            return json_detail::enumFromText(in, value);
        }
        Underlying number;
        if (!JsonCodec<Underlying>::read(in, number, options)) {
            return false;
        }
        if (!json_detail::isDeclaredValue(static_cast<E>(number))) {
            return in.failAt(in.valueOffset(),
                             std::to_string(+number) + " is not a value of this enumeration");
        }
        value = static_cast<E>(number);
        return true;
    }
};

namespace json_detail {

// Per record type, built once: the field names in declared order with the finished key text for the
// writer and a type-erased reader for each, and the names sorted for the fallback lookup. The fields
// themselves are always reached through hx::forEachField on the record at hand.
class FieldTable {
public:
    using ReadFn = bool (*)(JsonReader&, void*, const JsonOptions&);
    struct Entry {
        std::string_view name;
        std::string key; // "name": - field names are identifiers, nothing to escape
        ReadFn read;
    };

    template <class T> static const FieldTable& of(const T& sample) {
        static const FieldTable table = build(sample);
        return table;
    }

    std::size_t size() const { return entries_.size(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

    // Files are written in declared order, so the field after the previous one is tried first; the
    // sorted names catch everything else in O(log n). Returns size() if there is no such field.
    std::size_t find(std::string_view key, std::size_t expected) const {
        if (expected < entries_.size() && sameText(entries_[expected].name, key)) {
            return expected;
        }
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                   [](const auto& entry, std::string_view k) { return entry.first < k; });
        if (it != sorted_.end() && it->first == key) {
            return it->second;
        }
        return entries_.size();
    }

private:
    template <class T> static FieldTable build(const T& sample) {
        FieldTable table;
        forEachField(sample, [&table](const char* name, const auto& field) {
            using F = std::remove_cvref_t<decltype(field)>;
            table.entries_.push_back({name, "\"" + std::string(name) + "\":", &readErased<F>});
        });
        for (std::uint32_t i = 0; i < table.entries_.size(); ++i) {
            table.sorted_.emplace_back(table.entries_[i].name, i);
        }
        std::sort(table.sorted_.begin(), table.sorted_.end());
        return table;
    }

    // Field names are short: an inline loop beats a call into memcmp.
    static bool sameText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    template <class F> static bool readErased(JsonReader& in, void* field, const JsonOptions& options) {
        return readJson(in, *static_cast<F*>(field), options);
    }

    std::vector<Entry> entries_;
    std::vector<std::pair<std::string_view, std::uint32_t>> sorted_;
};

} // namespace json_detail

template <HasFields T> struct JsonCodec<T> {
    static void write(JsonWriter& out, const T& record, const JsonOptions& options) {
        const json_detail::FieldTable& table = json_detail::FieldTable::of(record);
        out.beginObject();
        std::size_t index = 0;
        forEachField(record, [&](const char*, const auto& field) {
            out.rawKey(table[index++].key);
            appendJson(out, field, options);
        });
        out.endObject();
    }

    static bool read(JsonReader& in, T& record, const JsonOptions& options) {
        const json_detail::FieldTable& table = json_detail::FieldTable::of(std::as_const(record));
        if (!in.beginObject()) {
            return false;
        }
        // Where each field of this record lives, gathered in one pass so a key costs O(1) to store.
        constexpr std::size_t kInline = 48;
        void* inlineSlots[kInline];
        std::unique_ptr<void*[]> heapSlots;
        void** slots = inlineSlots;
        if (table.size() > kInline) {
            heapSlots = std::make_unique<void*[]>(table.size());
            slots = heapSlots.get();
        }
        std::size_t count = 0;
        forEachField(record, [&](const char*, auto& field) { slots[count++] = std::addressof(field); });

        // Which keys came, only while the keys are audited.
        KeyAudit* audit = options.keyAudit;
        bool seenInline[kInline];
        std::unique_ptr<bool[]> seenHeap;
        bool* seen = nullptr;
        if (audit) {
            seen = seenInline;
            if (table.size() > kInline) {
                seenHeap = std::make_unique<bool[]>(table.size());
                seen = seenHeap.get();
            }
            std::fill(seen, seen + table.size(), false);
        }

        std::size_t expected = 0;
        std::string_view key;
        while (in.nextKey(key)) {
            std::size_t index = table.find(key, expected);
            if (index == table.size()) {
                if (options.rejectUnknownFields) {
                    return in.failAt(in.offset(), "unknown field \"" + std::string(key) + "\"");
                }
                if (audit) {
                    audit->unknownKey(key);
                }
                if (!in.skipValue()) {
                    return false;
                }
                continue;
            }
            if (audit) {
                seen[index] = true;
                audit->enter(table[index].name);
            }
            const bool ok = table[index].read(in, slots[index], options);
            if (audit) {
                audit->leave();
            }
            if (!ok) {
                in.prependErrorPath(table[index].name);
                return false;
            }
            expected = index + 1;
        }
        if (audit && in.ok()) {
            for (std::size_t i = 0; i < table.size(); ++i) {
                if (!seen[i]) {
                    audit->missingKey(typeKey<T>(), table[i].name);
                }
            }
        }
        return in.ok();
    }
};

template <class T> struct JsonCodec<std::vector<T>> {
    static void write(JsonWriter& out, const std::vector<T>& list, const JsonOptions& options) {
        out.beginArray();
        for (const auto& element : list) {
            appendJson(out, static_cast<const T&>(element), options);
        }
        out.endArray();
    }

    static bool read(JsonReader& in, std::vector<T>& list, const JsonOptions& options) {
        if (!in.beginArray()) {
            return false;
        }
        list.clear();
        while (in.nextElement()) {
            bool ok;
            if constexpr (std::is_same_v<T, bool>) {
                bool element = false; // std::vector<bool> hands out proxies, not references
                ok = readJson(in, element, options);
                list.push_back(element);
            } else {
                ok = readJson(in, list.emplace_back(), options);
            }
            if (!ok) {
                in.prependErrorIndex(list.size() - 1);
                return false;
            }
        }
        return in.ok();
    }
};

template <class T, std::size_t N> struct JsonCodec<std::array<T, N>> {
    static void write(JsonWriter& out, const std::array<T, N>& items, const JsonOptions& options) {
        out.beginArray();
        for (const auto& element : items) {
            appendJson(out, element, options);
        }
        out.endArray();
    }

    static bool read(JsonReader& in, std::array<T, N>& items, const JsonOptions& options) {
        if (!in.beginArray()) {
            return false;
        }
        std::size_t start = in.valueOffset();
        std::size_t count = 0;
        while (in.nextElement()) {
            if (count == N) {
                return in.failAt(start, "expected an array of exactly " + std::to_string(N) +
                                            " elements, found more");
            }
            if (!readJson(in, items[count], options)) {
                in.prependErrorIndex(count);
                return false;
            }
            ++count;
        }
        if (in.ok() && count != N) {
            return in.failAt(start, "expected an array of exactly " + std::to_string(N) +
                                        " elements, found " + std::to_string(count));
        }
        return in.ok();
    }
};

template <class T> struct JsonCodec<std::optional<T>> {
    static void write(JsonWriter& out, const std::optional<T>& value, const JsonOptions& options) {
        if (value) {
            appendJson(out, *value, options);
        } else {
            out.null();
        }
    }

    static bool read(JsonReader& in, std::optional<T>& value, const JsonOptions& options) {
        if (in.tryNull()) {
            value.reset();
            return true;
        }
        if (!in.ok()) {
            return false;
        }
        if (!value) {
            value.emplace();
        }
        return readJson(in, *value, options);
    }
};

// Map keys: JSON object keys are strings, so integer and enum keys are spelled as text.
template <class K> struct JsonKey;

template <> struct JsonKey<std::string> {
    static void write(JsonWriter& out, const std::string& key, const JsonOptions&) { out.key(key); }
    static bool parse(std::string_view text, std::string& key, const JsonOptions&) {
        key.assign(text.data(), text.size());
        return true;
    }
    static std::string text(const std::string& key) { return key; }
};

template <class K>
requires(std::is_integral_v<K> && !std::is_same_v<K, bool>) struct JsonKey<K> {
    static void write(JsonWriter& out, K key, const JsonOptions&) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, key);
        out.key(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    }
    static bool parse(std::string_view text, K& key, const JsonOptions&) {
        auto result = std::from_chars(text.data(), text.data() + text.size(), key);
        return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
    }
    static std::string text(K key) { return std::to_string(key); }
};

template <class E>
requires std::is_enum_v<E>
struct JsonKey<E> {
    using Underlying = std::underlying_type_t<E>;
    static void write(JsonWriter& out, E key, const JsonOptions& options) {
        if constexpr (HasEnumNames<E>) {
            if (options.enumsAsNames) {
                if (auto name = enumName(key)) {
                    out.key(*name);
                    return;
                }
            }
        }
        JsonKey<Underlying>::write(out, static_cast<Underlying>(key), options);
    }
    static bool parse(std::string_view text, E& key, const JsonOptions& options) {
        if constexpr (HasEnumNames<E>) {
            if (auto found = enumFromName<E>(text)) {
                key = *found;
                return true;
            }
        }
        Underlying number;
        if (!JsonKey<Underlying>::parse(text, number, options) || !json_detail::isDeclaredValue(E(number))) {
            return false;
        }
        key = static_cast<E>(number);
        return true;
    }
    static std::string text(E key) { return std::to_string(+static_cast<Underlying>(key)); }
};

namespace json_detail {

template <class Map> struct MapCodec {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;

    static void write(JsonWriter& out, const Map& map, const JsonOptions& options) {
        out.beginObject();
        for (const auto& [key, value] : map) {
            JsonKey<K>::write(out, key, options);
            appendJson(out, value, options);
        }
        out.endObject();
    }

    static bool read(JsonReader& in, Map& map, const JsonOptions& options) {
        if (!in.beginObject()) {
            return false;
        }
        map.clear();
        std::string_view text;
        while (in.nextKey(text)) {
            K key{};
            if (!JsonKey<K>::parse(text, key, options)) {
                return in.failAt(in.offset(), "invalid key \"" + std::string(text) + "\" for this map");
            }
            V value{};
            if (!readJson(in, value, options)) {
                in.prependErrorPath(JsonKey<K>::text(key));
                return false;
            }
            map.insert_or_assign(std::move(key), std::move(value)); // a repeated key: the last one wins
        }
        return in.ok();
    }
};

} // namespace json_detail

template <class K, class V, class H>
struct JsonCodec<OrderedMap<K, V, H>> : json_detail::MapCodec<OrderedMap<K, V, H>> {};

template <class K, class V, class C, class A>
struct JsonCodec<std::map<K, V, C, A>> : json_detail::MapCodec<std::map<K, V, C, A>> {};

} // namespace hx

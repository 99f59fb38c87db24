/*
 * Turns a sequence of calls into JSON text, gathering bytes in chunk_ and passing them on to the
 * caller's string when room runs short, a root value ends, buffer() is called or the writer is
 * destroyed. Keys and values first run beforeValue(), which writes any comma and line break due
 * unless a key has just been written, then put their own text at pos_. first_ describes only the
 * innermost container, with no stack behind it: open() sets it, and close() clears it because the
 * parent now has a member.
 */
#include "engine/platform/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace hx {
namespace {

// 1 for the bytes a JSON string may not hold raw: control characters, the quote and the backslash.
constexpr std::array<std::uint8_t, 256> makeEscapeTable() {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[c] = 1;
    }
    table['"'] = 1;
    table['\\'] = 1;
    return table;
}
constexpr auto kNeedsEscape = makeEscapeTable();

// True if any of the eight bytes needs an escape (below 0x20, '"' or '\\'): texts are scanned a word
// at a time since almost none of their bytes need one.
inline bool wordNeedsEscape(std::uint64_t word) {
    // Bytes that drop below zero in the subtraction keep their high bit: 0x1f - 0x20 gives 0xff
    // and is flagged, 0x20 gives 0 and is not. Masking with ~word ignores bytes from 0x80 up, so
    // UTF-8 text passes. A borrow can flag a neighbour wrongly, but only if a lower byte really
    // matched, so the yes-or-no answer is exact.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    std::uint64_t below = (word - ones * 0x20) & ~word & highs;
    return (below | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))) != 0;
}

} // namespace

JsonWriter::JsonWriter(std::string& out, bool pretty) : out_(out), pos_(chunk_), pretty_(pretty) {}

JsonWriter::~JsonWriter() {
    spill();
}

void JsonWriter::spill() {
    out_.append(chunk_, pos_);
    pos_ = chunk_;
}

// Reached when size exceeds the free room. Spilling first keeps earlier text ahead of this block;
// up to 2048 bytes then fit in the emptied chunk.
void JsonWriter::putLarge(const char* data, std::size_t size) {
    spill();
    if (size > kChunk / 2) {
        out_.append(data, size);
        return;
    }
    std::memcpy(pos_, data, size);
    pos_ += size;
}

void JsonWriter::newline() {
    std::size_t indent = static_cast<std::size_t>(depth_) * 2;
    room(indent + 1);
    // From depth 2048 the indent no longer fits the chunk. room() has already spilled, so
    // appending directly keeps the order.
    if (indent + 1 > kChunk) {
        out_ += '\n';
        out_.append(indent, ' ');
        return;
    }
    *pos_++ = '\n';
    std::memset(pos_, ' ', indent);
    pos_ += indent;
}

void JsonWriter::separate() {
    if (!first_) {
        put(',');
    }
    first_ = false;
    if (pretty_ && depth_ > 0) {
        newline();
    }
}

void JsonWriter::beginObject() {
    open('{');
}
void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::beginArray() {
    open('[');
}
void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::open(char bracket) {
    beforeValue();
    put(bracket);
    ++depth_;
    first_ = true;
}

void JsonWriter::close(char bracket) {
    --depth_;
    // An empty container stays on one line, as {}. Otherwise the bracket lines up with the
    // parent's indent, which is why depth_ drops first.
    if (pretty_ && !first_) {
        newline();
    }
    put(bracket);
    first_ = false;
    afterScalar();
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    quoted(name);
    put(':');
    if (pretty_) {
        put(' ');
    }
    afterKey_ = true;
}

void JsonWriter::quoted(std::string_view text) {
    put('"');
    const char* p = text.data();
    const char* end = p + text.size();
    // Start of the bytes not yet copied, so plain stretches go out in one piece: a"b is written as
    // a, the escape, then b.
    const char* run = p;
    while (p != end) {
        if (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (!wordNeedsEscape(word)) {
                p += 8;
                continue;
            }
        }
        auto c = static_cast<unsigned char>(*p);
        if (!kNeedsEscape[c]) {
            ++p;
            continue;
        }
        putRaw(run, static_cast<std::size_t>(p - run));
        run = ++p;
        room(6);
        switch (c) {
        case '"':
            pos_ = std::copy_n("\\\"", 2, pos_);
            break;
        case '\\':
            pos_ = std::copy_n("\\\\", 2, pos_);
            break;
        case '\n':
            pos_ = std::copy_n("\\n", 2, pos_);
            break;
        case '\r':
            pos_ = std::copy_n("\\r", 2, pos_);
            break;
        case '\t':
            pos_ = std::copy_n("\\t", 2, pos_);
            break;
        case '\b':
            pos_ = std::copy_n("\\b", 2, pos_);
            break;
        case '\f':
            pos_ = std::copy_n("\\f", 2, pos_);
            break;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            pos_ = std::copy_n(escape, 6, pos_);
        }
        }
    }
    putRaw(run, static_cast<std::size_t>(end - run));
    put('"');
}

void JsonWriter::string(std::string_view text) {
    beforeValue();
    quoted(text);
    afterScalar();
}

void JsonWriter::unsignedInteger(std::uint64_t value) {
    beforeValue();
    room(24);
    pos_ = std::to_chars(pos_, pos_ + 24, value).ptr;
    afterScalar();
}

namespace {

// NaN and the infinities have no number spelling in JSON.
template <class F> const char* specialSpelling(F value) {
    if (std::isnan(value)) {
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    }
    return nullptr;
}

} // namespace

void JsonWriter::number(double value) {
    beforeValue();
    if (const char* special = specialSpelling(value)) {
        putRaw(special, std::strlen(special));
    } else {
        room(32);
        pos_ = std::to_chars(pos_, pos_ + 32, value).ptr;
    }
    afterScalar();
}

void JsonWriter::number(float value) {
    beforeValue();
    if (const char* special = specialSpelling(value)) {
        putRaw(special, std::strlen(special));
    } else {
        room(32);
        pos_ = std::to_chars(pos_, pos_ + 32, value).ptr;
    }
    afterScalar();
}

void JsonWriter::boolean(bool value) {
    beforeValue();
    if (value) {
        putRaw("true", 4);
    } else {
        putRaw("false", 5);
    }
    afterScalar();
}

void JsonWriter::null() {
    beforeValue();
    putRaw("null", 4);
    afterScalar();
}

} // namespace hx

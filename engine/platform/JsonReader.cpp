/*
 * Pulls JSON values one at a time out of a text held by the caller, without building a tree.
 * Control stays with the caller, who opens a container, loops on nextKey() or nextElement() and
 * reads or skips one value per round; one cursor, p_, moves forward through it all. The first
 * failure clears ok_, after which the reading calls return false, so a caller may run on and look
 * at the error once at the end. Strings without escapes come back as views into the text, others
 * as views into a shared scratch buffer. finish() rejects whatever follows the root value.
 */
#include "engine/platform/JsonReader.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

namespace hx {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes that end the fast scan of a string: the closing quote, an escape or a raw control character.
constexpr bool stopsString(unsigned char c) {
    return c == '"' || c == '\\' || c < 0x20;
}

// True if any of the eight bytes would stop the scan; strings are mostly plain, so they are scanned a
// word at a time.
inline bool wordStopsString(std::uint64_t word) {
    // Each test leaves a byte's top bit set on a match. Subtracting 0x20 from a newline (0x0A)
    // gives 0xEA, top bit set; from 'A' (0x41) it gives 0x21, not set. Masking with ~word drops
    // bytes of 0x80 and up, so UTF-8 text does not stop the scan.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    std::uint64_t below = (word - ones * 0x20) & ~word & highs;
    // XOR with a repeated character turns its matches into zero bytes, which hasZero finds. A
    // borrow can spill into the next byte only from a byte that really matched, so the yes or no
    // for the whole word is exact, though the position is not.
    return (below | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\'))) != 0;
}

// Returns the first byte that needs attention, or `end` if there is none. The word loop only
// learns that a stop lies within the next eight bytes; the byte loop then finds it, and also
// covers a tail shorter than eight.
const char* scanPlain(const char* p, const char* end) {
    while (end - p >= 8) {
        std::uint64_t word;
        // memcpy because p may be unaligned. Byte order does not matter, since the test asks only
        // whether some byte matches.
        std::memcpy(&word, p, 8);
        if (wordStopsString(word)) {
            break;
        }
        p += 8;
    }
    while (p != end && !stopsString(static_cast<unsigned char>(*p))) {
        ++p;
    }
    return p;
}

bool startsWith(const char* p, const char* end, std::string_view word) {
    return static_cast<std::size_t>(end - p) >= word.size() && std::memcmp(p, word.data(), word.size()) == 0;
}

// Expects a code point up to 0x10FFFF that is not a surrogate; appendEscape() sees to both. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

// The text is not copied: it must outlive the reader and the views handed out from it.
JsonReader::JsonReader(std::string_view text, int maxDepth)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

// Only the first error is kept. Later ones are usually consequences of it and would hide the real
// cause.
void JsonReader::recordError(std::size_t offset, std::string_view message) {
    if (ok_) {
        ok_ = false;
        errorOffset_ = offset;
        error_ = message;
    }
}

// The path grows from the inside out, each enclosing level adding itself in front. For a bad name
// in the third player: "name", then "[2].name" from prependErrorIndex(2), then "players[2].name".
// No dot goes before a '['.
void JsonReader::prependErrorPath(std::string_view fieldName) {
    // Built by appending (not inserting at the front): cheap enough for the one error of a read.
    std::string path(fieldName);
    if (!errorPath_.empty() && errorPath_.front() != '[') {
        path += '.';
    }
    path += errorPath_;
    errorPath_ = std::move(path);
}

void JsonReader::prependErrorIndex(std::size_t index) {
    std::string path;
    path += '[';
    path += std::to_string(index);
    path += ']';
    if (!errorPath_.empty() && errorPath_.front() != '[') {
        path += '.';
    }
    path += errorPath_;
    errorPath_ = std::move(path);
}

std::string JsonReader::describeError() const {
    if (ok_) {
        return {};
    }
    if (errorPath_.empty()) {
        return "offset " + std::to_string(errorOffset_) + ": " + error_;
    }
    return "field " + errorPath_ + ": " + error_ + " (offset " + std::to_string(errorOffset_) + ")";
}

void JsonReader::skipWhitespace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
        ++p_;
    }
}

// Skips whitespace but consumes nothing of the value, so it can be called repeatedly. It judges by
// the first character except for literals: a lone '-' counts as a Number here and is rejected
// later by scanNumber().
JsonToken JsonReader::peek() {
    if (!ok_) {
        return JsonToken::Invalid;
    }
    skipWhitespace();
    if (p_ == end_) {
        return JsonToken::End;
    }
    switch (*p_) {
    case '{':
        return JsonToken::ObjectBegin;
    case '[':
        return JsonToken::ArrayBegin;
    case '"':
        return JsonToken::String;
    // A literal counts only when spelled out, so "nonsense" is not reported as null.
    case 't':
        return startsWith(p_, end_, "true") ? JsonToken::Bool : JsonToken::Invalid;
    case 'f':
        return startsWith(p_, end_, "false") ? JsonToken::Bool : JsonToken::Invalid;
    case 'n':
        return startsWith(p_, end_, "null") ? JsonToken::Null : JsonToken::Invalid;
    case '}':
        return JsonToken::ObjectEnd;
    case ']':
        return JsonToken::ArrayEnd;
    default:
        return (*p_ == '-' || isDigit(*p_)) ? JsonToken::Number : JsonToken::Invalid;
    }
}

// Positions at the next value and reports what it is, for "expected X, found Y" messages.
static const char* describe(JsonToken token) {
    switch (token) {
    case JsonToken::ObjectBegin:
        return "an object";
    case JsonToken::ArrayBegin:
        return "an array";
    case JsonToken::String:
        return "a string";
    case JsonToken::Number:
        return "a number";
    case JsonToken::Bool:
        return "a boolean";
    case JsonToken::Null:
        return "null";
    case JsonToken::ObjectEnd:
        return "'}'";
    case JsonToken::ArrayEnd:
        return "']'";
    case JsonToken::End:
        return "the end of the input";
    case JsonToken::Invalid:
        break;
    }
    return "an invalid character";
}

// Remembers where the value begins, so that an error noticed after p_ has moved past it, such as
// an integer out of range, can still point at its start.
bool JsonReader::expectValueStart() {
    skipWhitespace();
    valueStart_ = offset();
    return true;
}

// Runs after the bracket is consumed, hence the offset minus one. With a limit of 2, "[[[" fails
// at offset 2, the third bracket. The limit also bounds the recursion in skipValue().
bool JsonReader::enter() {
    if (++depth_ > maxDepth_) {
        return failAt(offset() - 1, "nesting deeper than " + std::to_string(maxDepth_) + " levels");
    }
    pendingFirst_ = true;
    return true;
}

bool JsonReader::beginObject() {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    if (p_ == end_ || *p_ != '{') {
        // describe(peek()) is evaluated before fail() records the error; afterwards peek() would
        // answer Invalid whatever stands there.
        return fail(std::string("expected an object, found ") + describe(peek()));
    }
    ++p_;
    return enter();
}

bool JsonReader::beginArray() {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    if (p_ == end_ || *p_ != '[') {
        return fail(std::string("expected an array, found ") + describe(peek()));
    }
    ++p_;
    return enter();
}

// Steps to the next entry of the open container. False means either that the container was closed
// or that an error occurred, so a caller must check for an error after its loop, as skipValue()
// does with ok_.
bool JsonReader::nextMember(char closing, const char* where) {
    if (!ok_) {
        return false;
    }
    skipWhitespace();
    if (p_ == end_) {
        return fail(std::string("unexpected end of input inside an ") + where);
    }
    if (*p_ == closing) {
        ++p_;
        --depth_;
        // Needed for empty containers: in "[[],1]" the flag set by the inner '[' would otherwise
        // still be up, and the outer array would take its ',' for the start of a first element.
        pendingFirst_ = false;
        return false;
    }
    if (pendingFirst_) {
        pendingFirst_ = false;
        return true;
    }
    if (*p_ != ',') {
        return fail(std::string("expected ',' or '") + closing + "' in an " + where);
    }
    // A trailing comma is not caught here: for "[1,]" this returns true and the read of the next
    // value then fails on the ']'. In an object, nextKey() fails on the '}'.
    ++p_;
    return true;
}

// Leaves the cursor just after the colon; the caller must read or skip the value before asking for
// the next key. Duplicate keys are handed out as they come. A key with escapes lives in scratch_,
// so copy it if it is needed after another string is read.
bool JsonReader::nextKey(std::string_view& key) {
    if (!nextMember('}', "object")) {
        return false;
    }
    skipWhitespace();
    if (p_ == end_ || *p_ != '"') {
        return fail("expected a key string");
    }
    if (!parseString(key)) {
        return false;
    }
    skipWhitespace();
    if (p_ == end_ || *p_ != ':') {
        return fail("expected ':' after a key");
    }
    ++p_;
    return true;
}

bool JsonReader::nextElement() {
    return nextMember(']', "array");
}

// Does not look at what follows the word: "truex" passes here, and the 'x' fails at the next
// structural step or in finish().
bool JsonReader::literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) {
        return fail("invalid literal");
    }
    p_ += word.size();
    return true;
}

// Checks the JSON grammar and finds the extent of the number without converting it. This has to
// come before std::from_chars, which accepts forms JSON forbids, such as "inf". p_ moves only on
// success.
bool JsonReader::scanNumber(const char*& start, const char*& end, bool& integral) {
    const char* q = p_;
    if (q != end_ && *q == '-') {
        ++q;
    }
    if (q == end_) {
        return fail("truncated number");
    }
    // A leading zero stands alone: "012" scans as "0", and the "12" left over is refused by
    // whatever reads on.
    if (*q == '0') {
        ++q;
    } else if (isDigit(*q)) {
        while (q != end_ && isDigit(*q)) {
            ++q;
        }
    } else {
        return fail("invalid number");
    }
    // Tells how the number is written, not its value: "1e3" is not integral, so the integer
    // readers refuse it.
    integral = true;
    if (q != end_ && *q == '.') {
        ++q;
        integral = false;
        if (q == end_ || !isDigit(*q)) {
            return failAt(static_cast<std::size_t>(q - begin_), "expected a digit after the decimal point");
        }
        while (q != end_ && isDigit(*q)) {
            ++q;
        }
    }
    if (q != end_ && (*q == 'e' || *q == 'E')) {
        ++q;
        integral = false;
        if (q != end_ && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q == end_ || !isDigit(*q)) {
            return failAt(static_cast<std::size_t>(q - begin_), "expected a digit in the exponent");
        }
        while (q != end_ && isDigit(*q)) {
            ++q;
        }
    }
    start = p_;
    end = q;
    p_ = q;
    return true;
}

bool JsonReader::readInt64(std::int64_t& out) {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    // Fast path, one pass: up to 18 digits cannot overflow. Anything else (longer, fractions, bad
    // grammar) goes the careful way below, which also words the errors.
    bool negative = p_ != end_ && *p_ == '-';
    const char* digits = p_ + (negative ? 1 : 0);
    const char* q = digits;
    std::uint64_t magnitude = 0;
    // Eighteen nines stay below the int64 limit of about 9.22e18, so neither the sum nor the
    // negation can overflow.
    while (q != end_ && isDigit(*q) && q - digits < 18) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*q - '0');
        ++q;
    }
    std::ptrdiff_t count = q - digits;
    // Accepts only a complete plain integer. No digits ("-"), a leading zero ("007"), a nineteenth
    // digit, a fraction or an exponent all fall through with p_ still at the start of the value.
    if (count > 0 && !(count > 1 && *digits == '0') &&
        (q == end_ || (!isDigit(*q) && *q != '.' && *q != 'e' && *q != 'E'))) {
        auto value = static_cast<std::int64_t>(magnitude);
        out = negative ? -value : value;
        p_ = q;
        return true;
    }
    if (peek() != JsonToken::Number) {
        return fail(std::string("expected an integer, found ") + describe(peek()));
    }
    const char* start;
    const char* end;
    bool integral;
    if (!scanNumber(start, end, integral)) {
        return false;
    }
    if (!integral) {
        return failAt(valueStart_, "expected an integer, found a number with a fraction or exponent");
    }
    // Parsing the sign together with the digits lets the smallest int64 through, whose magnitude
    // alone would not fit.
    auto result = std::from_chars(start, end, out);
    if (result.ec != std::errc() || result.ptr != end) {
        return failAt(valueStart_, "integer out of range");
    }
    return true;
}

bool JsonReader::readUint64(std::uint64_t& out) {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    if (peek() != JsonToken::Number) {
        return fail(std::string("expected an integer, found ") + describe(peek()));
    }
    const char* start;
    const char* end;
    bool integral;
    if (!scanNumber(start, end, integral)) {
        return false;
    }
    if (!integral) {
        return failAt(valueStart_, "expected an integer, found a number with a fraction or exponent");
    }
    if (*start == '-') {
        // "-0" is still zero; anything else negative does not fit.
        if (end - start == 2 && start[1] == '0') {
            out = 0;
            return true;
        }
        return failAt(valueStart_, "integer out of range (negative for an unsigned value)");
    }
    auto result = std::from_chars(start, end, out);
    if (result.ec != std::errc() || result.ptr != end) {
        return failAt(valueStart_, "integer out of range");
    }
    return true;
}

namespace {

// JSON numbers cannot express these values, so they travel as strings. The match is exact and
// case-sensitive.
template <class F> bool specialFloat(std::string_view text, F& out) {
    if (text == "NaN") {
        out = std::numeric_limits<F>::quiet_NaN();
    } else if (text == "Infinity") {
        out = std::numeric_limits<F>::infinity();
    } else if (text == "-Infinity") {
        out = -std::numeric_limits<F>::infinity();
    } else {
        return false;
    }
    return true;
}

} // namespace

template <class F> static bool readFloating(JsonReader& reader, F& out, const char* start, const char* end) {
    // Converts straight to F, so a float is rounded once rather than by way of a double. A value
    // too large for F, such as 1e39 for a float, is an error and does not become infinity.
    auto result = std::from_chars(start, end, out);
    if (result.ec != std::errc() || result.ptr != end) {
        return reader.failAt(reader.valueOffset(), "number out of range");
    }
    return true;
}

template <class F> bool JsonReader::readFloatingValue(F& out) {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    JsonToken token = peek();
    if (token == JsonToken::String) {
        std::string_view text;
        if (!parseString(text)) {
            return false;
        }
        // parseString() has already moved past the string, so the error is placed at valueStart_.
        return specialFloat(text, out) || failAt(valueStart_, "expected a number, found a string");
    }
    if (token != JsonToken::Number) {
        return fail(std::string("expected a number, found ") + describe(token));
    }
    const char* start;
    const char* end;
    bool integral;
    return scanNumber(start, end, integral) && readFloating(*this, out, start, end);
}

bool JsonReader::readDouble(double& out) {
    return readFloatingValue(out);
}

bool JsonReader::readFloat(float& out) {
    return readFloatingValue(out);
}

bool JsonReader::readBool(bool& out) {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    if (p_ != end_ && *p_ == 't') {
        // Set before the spelling is checked: use `out` only when the call returns true.
        out = true;
        return literal("true");
    }
    if (p_ != end_ && *p_ == 'f') {
        out = false;
        return literal("false");
    }
    return fail(std::string("expected a boolean, found ") + describe(peek()));
}

// False usually means that another value stands here, untouched and ready for the next read call.
// A misspelled literal such as "nul" also gives false, but records an error.
bool JsonReader::tryNull() {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    if (p_ != end_ && *p_ == 'n') {
        return literal("null");
    }
    return false;
}

bool JsonReader::readStringView(std::string_view& out) {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    if (p_ == end_ || *p_ != '"') {
        return fail(std::string("expected a string, found ") + describe(peek()));
    }
    return parseString(out);
}

bool JsonReader::readString(std::string& out) {
    std::string_view view;
    if (!readStringView(view)) {
        return false;
    }
    out.assign(view.data(), view.size());
    return true;
}

bool JsonReader::parseString(std::string_view& out) {
    // At the opening quote. Most strings have no escapes: hand out a view of the text itself.
    const char* start = ++p_;
    const char* q = scanPlain(start, end_);
    if (q != end_ && *q == '"') {
        out = std::string_view(start, static_cast<std::size_t>(q - start));
        p_ = q + 1;
        return true;
    }
    // The slow path starts with the plain part already scanned. For a\nb, scratch_ holds "a",
    // appendEscape() adds the newline, and the run "b" follows. Assigning overwrites the previous
    // escaped string, which ends the life of views to it.
    scratch_.assign(start, q);
    p_ = q;
    while (true) {
        if (p_ == end_) {
            return fail("unterminated string");
        }
        auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            break;
        }
        if (c == '\\') {
            if (!appendEscape(scratch_)) {
                return false;
            }
            continue;
        }
        if (c < 0x20) {
            return fail("control character inside a string");
        }
        const char* run = p_;
        // The byte at p_ is known not to be a stop, so this advances by at least one and the loop
        // always makes progress.
        p_ = scanPlain(p_, end_);
        scratch_.append(run, p_);
    }
    out = scratch_;
    return true;
}

bool JsonReader::appendEscape(std::string& out) {
    // At the backslash.
    ++p_;
    if (p_ == end_) {
        return fail("unterminated string");
    }
    char c = *p_++;
    switch (c) {
    case '"':
        out += '"';
        return true;
    case '\\':
        out += '\\';
        return true;
    case '/':
        out += '/';
        return true;
    case 'b':
        out += '\b';
        return true;
    case 'f':
        out += '\f';
        return true;
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'u':
        break;
    default:
        // Two characters have been consumed, so this points at the backslash.
        return failAt(offset() - 2, "invalid escape in a string");
    }
    auto hex4 = [this](std::uint32_t& code) {
        if (end_ - p_ < 4) {
            return fail("truncated \\u escape");
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            char h = *p_++;
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                return fail("invalid hex digit in a \\u escape");
            }
        }
        return true;
    };
    std::uint32_t code = 0;
    if (!hex4(code)) {
        return false;
    }
    // Surrogates are valid only as a high and low pair; encoding one alone would produce invalid
    // UTF-8.
    if (code >= 0xDC00 && code <= 0xDFFF) {
        return fail("unpaired low surrogate in a \\u escape");
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
            return fail("high surrogate without a low surrogate in a \\u escape");
        }
        p_ += 2;
        std::uint32_t low = 0;
        if (!hex4(low)) {
            return false;
        }
        if (low < 0xDC00 || low > 0xDFFF) {
            return fail("high surrogate without a low surrogate in a \\u escape");
        }
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, code);
    return true;
}

// Consumes one whole value, nested ones by recursion, and checks its grammar on the way. Numbers
// are not converted, so 1e999 can be skipped although readDouble() would refuse it.
bool JsonReader::skipValue() {
    if (!ok_) {
        return false;
    }
    expectValueStart();
    const char* start;
    const char* end;
    bool integral;
    std::string_view ignored;
    switch (peek()) {
    case JsonToken::ObjectBegin:
        // The result can be ignored: if opening fails, for instance on the depth limit, nextKey()
        // returns false at once and ok_ carries the failure out.
        beginObject();
        while (nextKey(ignored)) {
            if (!skipValue()) {
                return false;
            }
        }
        return ok_;
    case JsonToken::ArrayBegin:
        beginArray();
        while (nextElement()) {
            if (!skipValue()) {
                return false;
            }
        }
        return ok_;
    case JsonToken::String:
        return parseString(ignored);
    case JsonToken::Number:
        return scanNumber(start, end, integral);
    case JsonToken::Bool:
        // peek() has skipped the whitespace and matched the full word, so the first letter is
        // enough to choose.
        return literal(*p_ == 't' ? "true" : "false");
    case JsonToken::Null:
        return literal("null");
    default:
        return fail(std::string("expected a value, found ") + describe(peek()));
    }
}

bool JsonReader::finish() {
    if (!ok_) {
        return false;
    }
    skipWhitespace();
    if (p_ != end_) {
        return fail("unexpected characters after the root value");
    }
    return true;
}

} // namespace hx

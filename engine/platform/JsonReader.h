#pragma once

// A strict pull parser over JSON text (RFC 8259, no comments, no trailing commas). The caller asks for
// what it expects next - an object, a key, an integer - and the reader checks and consumes it; values
// nobody asked for are skipped with skipValue(). Nothing is built in between, so records are read
// straight from the text.
//
// Errors never throw: the first one is recorded (byte offset and message) and from then on every call
// fails at once, so a caller may check ok() only at the end. Nesting deeper than the depth limit is an
// error, which keeps hostile input from exhausting the stack. The reader never looks past the text.
//
// Usage:
//     reader.beginObject();
//     std::string_view key;
//     while (reader.nextKey(key)) { ... read or skip the value ... }
//     reader.beginArray();
//     while (reader.nextElement()) { ... read one value ... }

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hx {

enum class JsonToken {
    ObjectBegin,
    ArrayBegin,
    String,
    Number,
    Bool,
    Null,
    ObjectEnd,
    ArrayEnd,
    End,
    Invalid
};

class JsonReader {
public:
    static constexpr int kDefaultMaxDepth = 256;

    explicit JsonReader(std::string_view text, int maxDepth = kDefaultMaxDepth);

    // What the next value is, without consuming it (Invalid after an error or on a character that
    // cannot start a value).
    JsonToken peek();

    bool beginObject();
    // Reads the next key of the current object and the colon after it. Returns false at the closing
    // brace (consumed) or on error. The view stays valid until the next call on this reader.
    bool nextKey(std::string_view& key);

    bool beginArray();
    // True if another element follows (the caller reads it next); false at the closing bracket
    // (consumed) or on error.
    bool nextElement();

    // Integers must be written without fraction or exponent and fit the type.
    bool readInt64(std::int64_t& out);
    bool readUint64(std::uint64_t& out);
    // Any JSON number, or the strings "NaN", "Infinity", "-Infinity". A number beyond the type's range
    // is an error.
    bool readDouble(double& out);
    bool readFloat(float& out);
    bool readBool(bool& out);
    bool readString(std::string& out);
    // Like readString but the view points into the text or into a scratch buffer (valid until the next
    // call); no allocation when the string has no escapes.
    bool readStringView(std::string_view& out);
    // Consumes a null and returns true if one comes next; otherwise consumes nothing and returns false.
    bool tryNull();
    bool skipValue();
    // Checks that only whitespace follows the root value.
    bool finish();

    bool ok() const { return ok_; }
    // Records an error (only the first one counts) and returns false, so codecs can `return fail(...)`.
    // Inline, so the compiler sees that such a return is always false: a codec that returns true has
    // written its value (otherwise every caller reading into a local is warned of an unwritten one).
    bool fail(std::string_view message) { return failAt(offset(), message); }
    bool failAt(std::size_t offset, std::string_view message) {
        recordError(offset, message);
        return false;
    }
    std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }
    // Where the last value read (or attempted) started; codecs report range errors there.
    std::size_t valueOffset() const { return valueStart_; }
    std::size_t errorOffset() const { return errorOffset_; }
    const std::string& errorMessage() const { return error_; }

    // Where in the value tree the error happened, built while unwinding ("deck[3].cost").
    void prependErrorPath(std::string_view fieldName);
    void prependErrorIndex(std::size_t index);
    const std::string& errorPath() const { return errorPath_; }
    // "offset N: message", or "field P: message (offset N)" when the path is known.
    std::string describeError() const;

private:
    void recordError(std::size_t offset, std::string_view message);
    // The separator before the next member of an object or array; false at its end (or on error).
    bool nextMember(char closing, const char* where);
    // Shared by readDouble and readFloat: a number, or one of the strings written for NaN and infinities.
    template <class F> bool readFloatingValue(F& out);
    void skipWhitespace();
    bool expectValueStart();
    bool enter();
    bool literal(std::string_view word);
    // Scans a number at the current position, checking the grammar; sets [start, end) and whether it is
    // integral.
    bool scanNumber(const char*& start, const char*& end, bool& integral);
    bool parseString(std::string_view& out);
    bool appendEscape(std::string& out);

    const char* begin_;
    const char* p_;
    const char* end_;
    std::size_t valueStart_ = 0;
    int depth_ = 0;
    int maxDepth_;
    bool ok_ = true;
    bool pendingFirst_ = false; // the container just opened, no element or key read yet
    std::size_t errorOffset_ = 0;
    std::string error_;
    std::string errorPath_;
    std::string scratch_;
};

} // namespace hx

#pragma once

// Appends JSON text to a caller's string, straight from the values handed to it: no document tree, so a
// profile of several megabytes can be rewritten at the end of every move. Compact by default; pretty
// printing (two-space indent) is for content files and debugging.
//
// The writer trusts its caller to produce a well-formed sequence (a key before every value inside an
// object, balanced begin/end); it does not check, to stay cheap on the hot path.
//
// Text is gathered in a small buffer inside the writer and handed to the string in blocks (a call into
// std::string per number or key costs more than the formatting). The string is complete whenever a root
// value has been closed, when buffer() is called, and when the writer is destroyed.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace hx {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out, bool pretty = false);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    // A key given as its finished text, quotes and colon included (`"Name":`), for callers that
    // prepare their keys once - the record serialiser does, per field.
    void rawKey(std::string_view quotedWithColon) {
        beforeValue();
        putRaw(quotedWithColon.data(), quotedWithColon.size());
        if (pretty_) {
            put(' ');
        }
        afterKey_ = true;
    }

    // Escapes quotes, backslashes and control characters; every other byte (UTF-8 text) is kept as is.
    void string(std::string_view text);
    void integer(std::int64_t value) {
        beforeValue();
        room(24);
        pos_ = std::to_chars(pos_, pos_ + 24, value).ptr;
        afterScalar();
    }
    void unsignedInteger(std::uint64_t value);
    // Shortest text that reads back to the same bits. NaN and the infinities have no JSON number
    // spelling and are written as the strings "NaN", "Infinity" and "-Infinity".
    void number(double value);
    void number(float value);
    void boolean(bool value);
    void null();

    bool pretty() const { return pretty_; }
    // The string with everything written so far.
    std::string& buffer() {
        spill();
        return out_;
    }

private:
    void open(char bracket);
    void close(char bracket);
    static constexpr std::size_t kChunk = 4096;

    void beforeValue() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        separate();
    }
    void separate();
    void afterScalar() {
        if (depth_ == 0) {
            spill();
        }
    }
    void newline();
    void quoted(std::string_view text);
    void spill();
    void room(std::size_t bytes) {
        if (static_cast<std::size_t>(chunk_ + kChunk - pos_) < bytes) {
            spill();
        }
    }
    void put(char c) {
        room(1);
        *pos_++ = c;
    }
    void putRaw(const char* data, std::size_t size) {
        if (static_cast<std::size_t>(chunk_ + kChunk - pos_) < size) {
            putLarge(data, size);
            return;
        }
        std::memcpy(pos_, data, size);
        pos_ += size;
    }
    void putLarge(const char* data, std::size_t size);

    std::string& out_;
    char* pos_;
    int depth_ = 0;
    bool pretty_;
    bool first_ = true;     // no value yet in the current container (or at the root)
    bool afterKey_ = false; // a key was written, its value comes next without a separator
    char chunk_[kChunk];
};

} // namespace hx

// Arbitrary bytes into a record with every field kind. Whatever parses must write back and parse again
// to the same value (floats compared bit for bit), in every writer mode.

#include "engine/platform/RecordJson.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

namespace fuzzrec {

// Reads the input once into a record, then makes four passes over it, one for each pairing of the
// two writer options. A pass writes the record, reads that text into a second record under the
// same options, compares the values, and last compares the text of a second write. The comparison
// picks its branch by type at compile time and calls itself for fields, elements and optional
// contents.
enum class Colour : std::uint8_t { Light, Wind, Water, Fire };
HX_ENUM_NAMES(Colour, Light, Wind, Water, Fire)
enum class Raw : std::int16_t { A = -3, B = 7 }; // no value names

struct Inner {
    std::string Id;
    int Level = 0;
    std::vector<Colour> Colours;
    HX_FIELDS(Id, Level, Colours)
};

struct Base {
    bool Flag = false;
    std::int8_t I8 = 0;
    std::uint8_t U8 = 0;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    HX_FIELDS(Flag, I8, U8, I16, U16)
};

struct Record : Base {
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    std::string Text;
    Colour Element = Colour::Light;
    Raw Code = Raw::A;
    Inner Child;
    std::vector<Inner> Children;
    std::array<int, 3> Fixed{};
    std::vector<std::vector<int>> Jagged;
    std::array<std::array<float, 2>, 2> Matrix{};
    std::vector<std::string> Lines;
    std::vector<bool> Bits;
    std::vector<double> Doubles;
    std::optional<int> MaybeInt;
    std::optional<std::vector<int>> MaybeList;
    std::optional<Inner> MaybeChild;
    hx::OrderedMap<std::string, int> Counters;
    hx::OrderedMap<int, Inner> ById;
    hx::OrderedMap<Colour, std::vector<int>> PerColour;
    std::map<std::string, double> Table;
    std::map<std::int64_t, std::string> Names;
    HX_FIELDS_EXTEND(Base, I32, U32, I64, U64, F, D, Text, Element, Code, Child, Children, Fixed, Jagged,
                     Matrix, Lines, Bits, Doubles, MaybeInt, MaybeList, MaybeChild, Counters, ById, PerColour,
                     Table, Names)
};

// Deep equality with floats compared by their bits (NaN equals NaN, -0 differs from 0).
template <class T> bool same(const T& a, const T& b);
// Elements of a std::map arrive here as pairs. Without this overload they would reach the plain ==
// at the end of the general form, and a NaN held in Table would make an unchanged record look
// different.
template <class A, class B> bool same(const std::pair<A, B>& a, const std::pair<A, B>& b) {
    return same(a.first, b.first) && same(a.second, b.second);
}

template <class T> bool sameRange(const T& a, const T& b) {
    // The loop steps through b without testing for its end, so unequal sizes have to be turned
    // away first.
    if (a.size() != b.size()) {
        return false;
    }
    auto ib = b.begin();
    for (const auto& element : a) {
        if (!same(element, *ib++)) {
            return false;
        }
    }
    return true;
}

template <class T> struct IsSequence : std::false_type {};
template <class T> struct IsSequence<std::vector<T>> : std::true_type {};
template <class T, std::size_t N> struct IsSequence<std::array<T, N>> : std::true_type {};
template <class K, class V> struct IsSequence<hx::OrderedMap<K, V>> : std::true_type {};
template <class K, class V> struct IsSequence<std::map<K, V>> : std::true_type {};

template <class T> bool same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else if constexpr (hx::HasFields<T>) {
        bool equal = true;
        std::size_t i = 0;
        // Fields are matched by position: for Level, the second field of Inner, i is 1 and only
        // the inner step with j at 1 compares. The type test must be if constexpr, as the inner
        // lambda is compiled for each pairing of field types and same() takes two values of one
        // type.
        hx::forEachField(a, [&](const char*, const auto& fa) {
            std::size_t j = 0;
            hx::forEachField(b, [&](const char*, const auto& fb) {
                if constexpr (std::is_same_v<decltype(fa), decltype(fb)>) {
                    if (i == j) {
                        equal = equal && same(fa, fb);
                    }
                }
                ++j;
            });
            ++i;
        });
        return equal;
    } else if constexpr (IsSequence<T>::value) {
        return sameRange(a, b);
    } else if constexpr (requires {
                             a.has_value();
                             *a;
                         }) {
        // Two empty optionals are equal; the contents are read only once both are known to hold
        // one.
        return a.has_value() == b.has_value() && (!a.has_value() || same(*a, *b));
    } else {
        return a == b;
    }
}

} // namespace fuzzrec

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzzrec::Record record;
    hx::ReadResult result = hx::fromJson(text, record);
    if (!result) {
        if (result.error.empty()) {
            std::abort(); // a failed read always says why
        }
        return 0;
    }
    for (bool pretty : {false, true}) {
        for (bool names : {false, true}) {
            hx::JsonOptions options;
            options.pretty = pretty;
            options.enumsAsNames = names;
            std::string written = hx::toJson(record, options);
            // Made anew in each pass, so a value left from the pass before cannot stand in for one
            // the text lost.
            fuzzrec::Record again;
            if (!hx::fromJson(written, again, options)) {
                std::abort();
            }
            // The text check below cannot replace this one: if the writer dropped a Level of 5,
            // the second record would hold 0 and both texts would still agree.
            if (!fuzzrec::same(record, again)) {
                std::abort();
            }
            if (hx::toJson(again, options) != written) {
                std::abort();
            }
        }
    }
    return 0;
}

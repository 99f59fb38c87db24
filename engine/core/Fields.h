#pragma once

// The one field-declaration mechanism. A record, a table row or a component lists its fields once:
//
//     struct Card {
//         int Number = 0;
//         std::string Name;
//         HX_FIELDS(Number, Name)
//     };
//
// and everything that needs to know a type's fields walks them through hx::forEachField: the record
// serialiser, template copying (handle remapping) and loading, the content tables and the packer's checks.
// The visitor is called as visit("Number", obj.Number) for each field, in declaration order. Fields that
// are not listed are invisible to all of these.
//
// Enumerations get value names the same way (content files spell enums by name, saves by number):
//
//     enum class Colour { Light, Wind, Water };
//     HX_ENUM_NAMES(Colour, Light, Wind, Water)          // at namespace scope, right after the enum
//
//     struct CardDateBase { enum ColourType { Empty, Light }; HX_ENUM_NAMES_IN_CLASS(ColourType, Empty, Light) };

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

// Preprocessor iteration over up to 256 arguments.
#define HX_PP_PARENS ()
#define HX_PP_EXPAND(...) HX_PP_EXPAND4(HX_PP_EXPAND4(HX_PP_EXPAND4(HX_PP_EXPAND4(__VA_ARGS__))))
#define HX_PP_EXPAND4(...) HX_PP_EXPAND3(HX_PP_EXPAND3(HX_PP_EXPAND3(HX_PP_EXPAND3(__VA_ARGS__))))
#define HX_PP_EXPAND3(...) HX_PP_EXPAND2(HX_PP_EXPAND2(HX_PP_EXPAND2(HX_PP_EXPAND2(__VA_ARGS__))))
#define HX_PP_EXPAND2(...) HX_PP_EXPAND1(HX_PP_EXPAND1(HX_PP_EXPAND1(HX_PP_EXPAND1(__VA_ARGS__))))
#define HX_PP_EXPAND1(...) __VA_ARGS__

#define HX_PP_FOR_EACH(macro, arg, ...) __VA_OPT__(HX_PP_EXPAND(HX_PP_FOR_EACH_STEP(macro, arg, __VA_ARGS__)))
#define HX_PP_FOR_EACH_STEP(macro, arg, first, ...)                                                          \
    macro(arg, first) __VA_OPT__(HX_PP_FOR_EACH_AGAIN HX_PP_PARENS(macro, arg, __VA_ARGS__))
#define HX_PP_FOR_EACH_AGAIN() HX_PP_FOR_EACH_STEP

#define HX_FIELD_VISIT_ONE(self, name) visit(#name, self.name);

// Declares the fields of the enclosing type, in order. Use inside the type's body.
#define HX_FIELDS(...)                                                                                      \
    template <class HxSelf, class HxVisitor> static void hxVisitFields(HxSelf& self, HxVisitor&& visit) {    \
        HX_PP_FOR_EACH(HX_FIELD_VISIT_ONE, self, __VA_ARGS__)                                               \
    }

// The same for a type that adds fields to a base type that declares its own (base fields come first).
#define HX_FIELDS_EXTEND(Base, ...)                                                                         \
    template <class HxSelf, class HxVisitor> static void hxVisitFields(HxSelf& self, HxVisitor&& visit) {    \
        Base::hxVisitFields(self, visit);                                                                   \
        HX_PP_FOR_EACH(HX_FIELD_VISIT_ONE, self, __VA_ARGS__)                                               \
    }

#define HX_ENUM_ENTRY_ONE(Type, name) ::hx::EnumEntry<Type>{Type::name, #name},
#define HX_ENUM_TABLE(Type, ...)                                                                            \
    static constexpr ::hx::EnumEntry<Type> table[] = {HX_PP_FOR_EACH(HX_ENUM_ENTRY_ONE, Type, __VA_ARGS__)}; \
    return std::span<const ::hx::EnumEntry<Type>>(table);

// Value names of an enumeration declared at namespace scope (found by argument-dependent lookup).
#define HX_ENUM_NAMES(Type, ...)                                                                            \
    [[maybe_unused]] inline std::span<const ::hx::EnumEntry<Type>> hxEnumNames(Type) {                       \
        HX_ENUM_TABLE(Type, __VA_ARGS__)                                                                    \
    }

// The same for an enumeration declared inside a class.
#define HX_ENUM_NAMES_IN_CLASS(Type, ...)                                                                   \
    [[maybe_unused]] friend std::span<const ::hx::EnumEntry<Type>> hxEnumNames(Type) {                       \
        HX_ENUM_TABLE(Type, __VA_ARGS__)                                                                    \
    }

namespace hx {

template <class E> struct EnumEntry {
    E value;
    std::string_view name;
};

// True for types that declare their fields with HX_FIELDS.
template <class T>
concept HasFields = requires(T& t) { T::hxVisitFields(t, [](const char*, auto&) {}); };

// True for enumerations that declare value names.
template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) { hxEnumNames(e); };

// Calls visit(name, field) for every declared field of `obj`, in declaration order. Works on const
// objects too (the fields are then const).
template <HasFields T, class V> void forEachField(T& obj, V&& visit) {
    std::remove_const_t<T>::hxVisitFields(obj, visit);
}

// Copies every declared field of `from` to the declared field of `to` that has the same name and the
// same type; fields of `to` without such a twin keep their values. Records that mirror each other (the
// run save and the game state, an old file form and its successor) share their fields this way, so
// only the fields that differ are written out by hand.
template <HasFields From, HasFields To> void copyFieldsByName(const From& from, To& to) {
    forEachField(to, [&](const char* toName, auto& toField) {
        using ToField = std::remove_cvref_t<decltype(toField)>;
        forEachField(from, [&](const char* fromName, const auto& fromField) {
            using FromField = std::remove_cvref_t<decltype(fromField)>;
            if constexpr (std::is_same_v<ToField, FromField>) {
                if (std::string_view(toName) == fromName) {
                    toField = fromField;
                }
            }
        });
    });
}

template <HasEnumNames E> std::span<const EnumEntry<E>> enumNames() { return hxEnumNames(E{}); }

template <HasEnumNames E> std::optional<std::string_view> enumName(E value) {
    for (const auto& entry : enumNames<E>()) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return std::nullopt;
}

template <HasEnumNames E> std::optional<E> enumFromName(std::string_view name) {
    for (const auto& entry : enumNames<E>()) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace hx

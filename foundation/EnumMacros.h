// Defines an enumeration together with the name of each member, for log lines and analytics.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#define GAME_ENUM_MEMBER(name, value) name = value,
#define GAME_ENUM_CASE(name, value) \
    case value:                     \
        return #name;

// GAME_ENUM(Type, LIST) where LIST(X) expands to X(MEMBER, value) for every member.
#define GAME_ENUM(Type, LIST)                                  \
    enum class Type : std::int32_t { LIST(GAME_ENUM_MEMBER) }; \
    constexpr std::string_view EnumName(Type v) {              \
        switch (static_cast<std::int32_t>(v)) {                \
            LIST(GAME_ENUM_CASE)                               \
            default:                                           \
                return "UNKNOWN";                              \
        }                                                      \
    }

template <class E>
requires std::is_enum_v<E>
constexpr std::int32_t ToInt(E e) {
    return static_cast<std::int32_t>(e);
}

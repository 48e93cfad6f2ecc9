// Strict JSON helpers for the game's records: missing members keep their defaults, members of the wrong type
// throw.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using Json = nlohmann::ordered_json;

// Thrown when a member is present but has the wrong type; callers log it and keep what they had.
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonRead {

template <class T>
void Value(const Json& j, const char* name, T& out);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept HasFromJson = requires(T t, const Json& j) {
    t.FromJson(j);
};

[[noreturn]] inline void Fail(const char* name, const char* expected, const Json& j) {
    throw JsonTypeError(std::string("member '") + name + "' should be " + expected + ", is " + j.type_name());
}

// An integer that fits T; a number out of its range would otherwise wrap silently into another value.
template <class T>
T Integer(const Json& j, const char* name) {
    if (!j.is_number_integer())
        Fail(name, "an integer", j);
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw JsonTypeError(std::string("member '") + name + "' is out of range");
    } else {
        const auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (std::is_signed_v<T> && v > static_cast<std::int64_t>(std::numeric_limits<T>::max())))
            throw JsonTypeError(std::string("member '") + name + "' is out of range");
    }
    return j.get<T>();
}

template <class T>
void Convert(const Json& j, const char* name, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            Fail(name, "a boolean", j);
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<T>(Integer<std::underlying_type_t<T>>(j, name));
    } else if constexpr (std::is_integral_v<T>) {
        out = Integer<T>(j, name);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number())
            Fail(name, "a number", j);
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string())
            Fail(name, "a text", j);
        out = j.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            Fail(name, "an array", j);
        T result;
        result.reserve(j.size());
        for (const auto& element : j) {
            typename T::value_type item{};
            Convert(element, name, item);
            result.push_back(std::move(item));
        }
        out = std::move(result);
    } else if constexpr (HasFromJson<T>) {
        if (!j.is_object())
            Fail(name, "an object", j);
        out.FromJson(j);
    } else {
        static_assert(sizeof(T) == 0, "no JSON conversion for this type");
    }
}
}  // namespace detail

// Reads member `name` into `out` when present (null counts as absent); a wrong type throws JsonTypeError.
template <class T>
void Value(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null())
        return;
    detail::Convert(*it, name, out);
}

// Parses a whole document, or throws JsonTypeError for text that is not JSON or not an object.
inline Json ParseObject(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded())
        throw JsonTypeError("not valid JSON");
    if (!j.is_object())
        throw JsonTypeError("expected a JSON object");
    return j;
}

}  // namespace JsonRead

// Writes a vector of records (each with ToJson) as a JSON array.
template <class T>
Json ToJsonArray(const std::vector<T>& items) {
    Json a = Json::array();
    for (const auto& item : items) {
        if constexpr (std::is_enum_v<T>) {
            a.push_back(static_cast<std::underlying_type_t<T>>(item));
        } else if constexpr (requires { item.ToJson(); }) {
            a.push_back(item.ToJson());
        } else {
            a.push_back(item);
        }
    }
    return a;
}

// JSON helpers for the game's records: missing members keep their defaults; a member of the wrong type throws
// (strict read, for documents) or takes its default and is listed (tolerant read, for stored records).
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

// The members a tolerant read left at their defaults, one line each with where it sits
// ("items[2]: member 'quantity' should be an integer, is string").
class Problems {
public:
    bool Empty() const { return _lines.empty(); }
    const std::vector<std::string>& Lines() const { return _lines; }
    void Add(const std::string& why) {
        std::string place;
        for (const auto& p : _place)
            place += place.empty() ? p : "." + p;
        _lines.push_back(place.empty() ? why : place + ": " + why);
    }

    // The member or element being read while it lives, so nested problems say where they are.
    class Place {
    public:
        Place(Problems* problems, std::string name) : _problems(problems) {
            if (_problems)
                _problems->_place.push_back(std::move(name));
        }
        ~Place() {
            if (_problems)
                _problems->_place.pop_back();
        }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        Problems* _problems;
    };

private:
    std::vector<std::string> _lines;
    std::vector<std::string> _place;
};

// A member that cannot be taken: thrown in a strict read (problems null), listed in a tolerant one.
inline void Report(Problems* problems, const std::string& why) {
    if (!problems)
        throw JsonTypeError(why);
    problems->Add(why);
}

template <class T>
void Value(const Json& j, const char* name, T& out, Problems* problems = nullptr);

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept HasFromJson = requires(T t, const Json& j) {
    t.FromJson(j);
};
template <class T>
concept HasTolerantFromJson = requires(T t, const Json& j, Problems* p) {
    t.FromJson(j, p);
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

// Throws JsonTypeError when `j` cannot become a T. With `problems`, arrays drop (and list) the elements that
// cannot be read and records read their own members tolerantly.
template <class T>
void Convert(const Json& j, const char* name, T& out, Problems* problems) {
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
        std::size_t index = 0;
        for (const auto& element : j) {
            typename T::value_type item{};
            if (!problems) {
                Convert(element, name, item, nullptr);
                result.push_back(std::move(item));
                continue;
            }
            Problems::Place place(problems, std::string(name) + "[" + std::to_string(index++) + "]");
            try {
                Convert(element, name, item, problems);
                result.push_back(std::move(item));
            } catch (const JsonTypeError& e) {
                problems->Add(e.what());
            }
        }
        out = std::move(result);
    } else if constexpr (HasFromJson<T>) {
        if (!j.is_object())
            Fail(name, "an object", j);
        if constexpr (HasTolerantFromJson<T>) {
            out.FromJson(j, problems);
        } else {
            out.FromJson(j);
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON conversion for this type");
    }
}
}  // namespace detail

// Reads member `name` into `out` when present (null counts as absent). A wrong type throws JsonTypeError, or
// with `problems` leaves `out` as it was and is listed there.
template <class T>
void Value(const Json& j, const char* name, T& out, Problems* problems) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null())
        return;
    if (!problems) {
        detail::Convert(*it, name, out, nullptr);
        return;
    }
    try {
        T value = out;
        // A nested record names its own members; the place says whose they are.
        Problems::Place place(detail::HasTolerantFromJson<T> ? problems : nullptr, name);
        detail::Convert(*it, name, value, problems);
        out = std::move(value);
    } catch (const JsonTypeError& e) {
        problems->Add(e.what());
    }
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

// The C++20 library parts the browser toolchain's libc++ (Emscripten 3.1.6) lacks and the game uses,
// included ahead of every file of the browser build; each is left out where the library has it.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
// find(range, value) and any_of(range, predicate), the forms the game calls.
template <class Range, class Value>
auto find(Range&& range, const Value& value) {
    auto it = std::begin(range);
    for (; it != std::end(range); ++it)
        if (*it == value)
            break;
    return it;
}
template <class Range, class Predicate>
bool any_of(Range&& range, Predicate predicate) {
    for (auto&& item : range)
        if (predicate(item))
            return true;
    return false;
}
}  // namespace std::ranges

namespace std {
// Floating-point text conversion: the same contract as the standard's (no leading space or '+', the C
// locale, result_out_of_range past the type's range), over strtod.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    const string text(first, last);
    char* end = nullptr;
    const double parsed = strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (parsed == HUGE_VAL || parsed == -HUGE_VAL)
        return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double wide = 0;
    const auto result = from_chars(first, last, wide);
    if (result.ec != errc())
        return result;
    if (wide > 3.402823466e38 || wide < -3.402823466e38)
        return {result.ptr, errc::result_out_of_range};
    value = static_cast<float>(wide);
    return result;
}
// Fixed notation with the fewest digits after the point that read back as the same float.
inline to_chars_result to_chars(char* first, char* last, float value, chars_format) {
    char buffer[64];
    int length = 0;
    for (int digits = 0; digits <= 9; ++digits) {
        length = snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
        if (length > 0 && strtof(buffer, nullptr) == value)
            break;
    }
    if (length <= 0 || length > last - first)
        return {last, errc::value_too_large};
    for (int i = 0; i < length; ++i)
        first[i] = buffer[i];
    return {first + length, errc()};
}
}  // namespace std
#endif

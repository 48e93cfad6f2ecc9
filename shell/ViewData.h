// The array of boxed values handed to a screen's Show or a popup's Init, as the callers build it.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

using ViewData = std::vector<std::any>;

// Element `index` as a T, or none when it is missing or of another type.
template <class T>
std::optional<T> DataAt(const ViewData& data, std::size_t index) {
    if (index >= data.size())
        return std::nullopt;
    if (const T* value = std::any_cast<T>(&data[index]))
        return *value;
    return std::nullopt;
}

// A callable element (std::function<void()>); none when the element is not callable.
inline std::function<void()> CallbackAt(const ViewData& data, std::size_t index) {
    auto f = DataAt<std::function<void()>>(data, index);
    return f && *f ? *f : std::function<void()>{};
}

// Reaching a single instance that a call needs: a missing one is a construction fault, reported loudly
// (a logged error and an exception), never a reward or a save silently skipped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class MissingInstanceError final : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Logs "<name> is required but was not constructed" and throws MissingInstanceError with that text.
[[noreturn]] void FailMissingInstance(std::string_view name);

template <class T>
T& RequireInstance(T* instance, std::string_view name) {
    if (!instance)
        FailMissingInstance(name);
    return *instance;
}

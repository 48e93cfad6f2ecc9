// The loud failure of a missing single instance.
#include "platform/Required.h"

#include "platform/Log.h"

void FailMissingInstance(std::string_view name) {
    std::string text = std::string(name) + " is required but was not constructed";
    Log::Error(text);
    throw MissingInstanceError(text);
}

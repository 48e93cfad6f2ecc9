// Base64 on the packaged libb64 codec.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Base64 {
// One line of Base64 text without line breaks.
std::string Encode(std::string_view bytes);
// nullopt for text that is not Base64 (white space is ignored).
std::optional<std::string> Decode(std::string_view text);
}  // namespace Base64

// Base64 on libb64, with the validation libb64 leaves out.
#include "platform/Base64.h"

#include <algorithm>
#include <cctype>
#include <vector>

extern "C" {  // the C headers of libb64 do not say so themselves
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

namespace Base64 {

// Turns bytes into Base64 text and back. Encode removes the line breaks libb64 inserts; Decode
// checks characters, length and padding before the library sees the text.
std::string Encode(std::string_view bytes) {
    std::vector<char> out(bytes.size() * 2 + 8);
    base64_encodestate state;
    base64_init_encodestate(&state);
    int n = base64_encode_block(bytes.data(), static_cast<int>(bytes.size()), out.data(), &state);
    n += base64_encode_blockend(out.data() + n, &state);
    std::string text(out.data(), static_cast<std::size_t>(n));
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });  // libb64 wraps lines
    return text;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            return std::nullopt;
        clean.push_back(c);
    }
    // Padding is required: QQ== decodes to the letter A, while QQ is refused. Empty text passes
    // and gives an empty string.
    if (clean.size() % 4 != 0)
        return std::nullopt;
    const auto firstPad = clean.find('=');
    // At most two padding signs, and nothing after them, so Q=== and QQ=A are refused.
    if (firstPad != std::string::npos &&
        (clean.size() - firstPad > 2 || clean.find_first_not_of('=', firstPad) != std::string::npos))
        return std::nullopt;
    std::vector<char> out(clean.size() / 4 * 3 + 4);
    base64_decodestate state;
    base64_init_decodestate(&state);
    // The buffer is larger than the result; n is the number of bytes really decoded.
    const int n = base64_decode_block(clean.data(), static_cast<int>(clean.size()), out.data(), &state);
    return std::string(out.data(), static_cast<std::size_t>(n));
}

}  // namespace Base64

// HTML entity decoding for the answer-page parsers.
#include "wordstack/HtmlText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace {
// Turns HTML entities into UTF-8 and strips white space from the ends of a text. Decode scans once
// from left to right, hands each short body between '&' and ';' to EntityValue and encodes the
// result with AppendUtf8; 0 means unknown, and the characters are then copied unchanged.
// AppendUtf8 checks nothing itself and relies on EntityValue for valid code points. Trim returns a
// view into its argument, whose buffer must outlive it.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For example, 0xA0 becomes C2 A0.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, 0x2019 becomes E2 80 99.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Names are matched exactly, including case, so "AMP" is unknown.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 9> NAMED = {{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
    {"nbsp", 0xA0},
    {"rsquo", 0x2019},
    {"lsquo", 0x2018},
    {"hellip", 0x2026},
}};

// The code point of the entity body (between '&' and ';'), or 0 when it is not one we know.
std::uint32_t EntityValue(std::string_view body) {
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        std::string_view digits = body.substr(hex ? 2 : 1);
        std::uint32_t cp = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        // The number must fill the whole body: "#12a" stops at the 'a' and is rejected, as are
        // "#x" with no digits and a value too large for 32 bits.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
            return 0;
        // No control characters, surrogates or values outside Unicode.
        if (cp < 0x20 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return cp;
    }
    for (const auto& [name, cp] : NAMED)
        if (body == name)
            return cp;
    return 0;
}
}  // namespace

namespace HtmlText {

std::string Decode(std::string_view text) {
    constexpr std::size_t LONGEST_ENTITY = 10;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const std::size_t semi = text.find(';', i + 1);
            // The limit leaves room for the longest plain numeric form, "#x10FFFF" with 8
            // characters, and stops a stray '&' from pairing with a distant semicolon.
            if (semi != std::string_view::npos && semi - i - 1 <= LONGEST_ENTITY) {
                if (const std::uint32_t cp = EntityValue(text.substr(i + 1, semi - i - 1)); cp != 0) {
                    AppendUtf8(out, cp);
                    // Continuing after the semicolon means decoded output is not decoded again:
                    // "&amp;lt;" gives "&lt;", not "<".
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    // A no-break space (UTF-8 C2 A0) counts as white space too.
    constexpr std::string_view NBSP = "\xC2\xA0";
    constexpr std::string_view SPACES = " \t\n\r\f\v";
    // Repeats until neither kind matches, so mixed runs of spaces and no-break spaces are removed;
    // the empty check protects front(), which needs at least one character.
    for (bool changed = true; changed && !text.empty();) {
        changed = false;
        if (SPACES.find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
            changed = true;
        } else if (text.starts_with(NBSP)) {
            text.remove_prefix(NBSP.size());
            changed = true;
        }
    }
    for (bool changed = true; changed && !text.empty();) {
        changed = false;
        if (SPACES.find(text.back()) != std::string_view::npos) {
            text.remove_suffix(1);
            changed = true;
        } else if (text.ends_with(NBSP)) {
            // Both bytes have to match: "à" is C3 A0, so removing a lone A0 would cut that letter
            // in half.
            text.remove_suffix(NBSP.size());
            changed = true;
        }
    }
    return text;
}

}  // namespace HtmlText

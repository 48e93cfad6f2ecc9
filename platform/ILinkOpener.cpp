// Link checks, the SDL opener and the recording fake.
#include "platform/ILinkOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Log.h"

ILinkOpener* ILinkOpener::Instance = nullptr;

ILinkOpener::ILinkOpener() {
    Instance = this;
}

ILinkOpener::~ILinkOpener() {
    // An older opener may die after a newer one took over: with A made, then B, destroying A
    // leaves Instance at B.
    if (Instance == this)
        Instance = nullptr;
}

bool ILinkOpener::IsAllowedLink(std::string_view url) {
    constexpr std::size_t MAX_LENGTH = 2048;
    if (url.empty() || url.size() > MAX_LENGTH)
        return false;
    if (std::any_of(url.begin(), url.end(), [](char c) {
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters without this cast.
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F;
        }))
        return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return false;
    // The scheme is compared in lower case, so "HTTPS:" is accepted like "https:".
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // "//" then a host before any path, query or fragment.
        if (!rest.starts_with("//"))
            return false;
        const std::string_view authority = rest.substr(2);
        const std::size_t end = authority.find_first_of("/?#");
        return end != 0 && !authority.empty();
    }
    // The length test refuses a lone "@".
    if (scheme == "mailto")
        return rest.size() > 1 && rest.find('@') != std::string_view::npos;
    return false;
}

bool SdlLinkOpener::OpenLink(std::string_view url) {
    if (!IsAllowedLink(url)) {
        Log::Warningf("Link refused: {}", url);
        return false;
    }
    // The link check has already run, so a headless run refuses the same links and reports the
    // others as opened.
    if (!_launch) {
        Log::Infof("Link {} (headless: not opened)", url);
        return true;
    }
    // A string_view need not end in a null character, which SDL's C string requires.
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::Warningf("Link {} could not be opened: {}", url, SDL_GetError());
        return false;
    }
    Log::Infof("Link opened: {}", url);
    return true;
}

bool RecordingLinkOpener::OpenLink(std::string_view url) {
    if (!IsAllowedLink(url)) {
        refused.emplace_back(url);
        return false;
    }
    opened.emplace_back(url);
    return true;
}

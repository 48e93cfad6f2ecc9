// Link checks, the SDL opener and the recording fake.
#include "platform/ILinkOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Log.h"

// Decides which links may leave the game and passes them on. Both openers put a link through
// IsAllowedLink before anything else, so the recording fake accepts and refuses the same links as
// the SDL one. The check is an allow list: length and characters first, then the scheme, then the
// rules of that scheme, and whatever matches no scheme is refused.
ILinkOpener* ILinkOpener::Instance = nullptr;

ILinkOpener::ILinkOpener() {
    Instance = this;
}

ILinkOpener::~ILinkOpener() {
    // Destroying an older opener after a newer one was made leaves the newer one registered.
    if (Instance == this)
        Instance = nullptr;
}

bool ILinkOpener::IsAllowedLink(std::string_view url) {
    constexpr std::size_t MAX_LENGTH = 2048;
    if (url.empty() || url.size() > MAX_LENGTH)
        return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative, count as below
    // 0x20 and get every UTF-8 link refused.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F;
        }))
        return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        // "//" then a plain host (and port) before any path, query or fragment: no user or password, which
        // would show the player one site and open another.
        if (!rest.starts_with("//"))
            return false;
        const std::string_view tail = rest.substr(2);
        // With no delimiter the position is npos and the whole tail is taken; "host:80/a?b" gives
        // "host:80". An '@' is outside the accepted characters, which is what refuses a user name.
        const std::string_view authority = tail.substr(0, tail.find_first_of("/?#"));
        return !authority.empty() && std::all_of(authority.begin(), authority.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return std::isalnum(u) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']';
        }) && url.find('\\') == std::string_view::npos;
    }
    if (scheme == "mailto") {
        // An address, and only the headers of a plain message: a mail client may take others (attach=)
        // as files of the device to send.
        const std::size_t query = rest.find('?');
        const std::string_view address = rest.substr(0, query);
        if (address.size() < 3 || address.find('@') == std::string_view::npos)
            return false;
        if (query == std::string_view::npos)
            return true;
        std::string_view headers = rest.substr(query + 1);
        // One header per round: "subject=Hi&body=Yo" checks "subject", goes on with "body=Yo" and
        // then ends. An empty header between two '&' is refused, a trailing '&' is not.
        while (!headers.empty()) {
            const std::size_t amp = headers.find('&');
            const std::string_view header = headers.substr(0, amp);
            std::string name(header.substr(0, header.find('=')));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (name != "subject" && name != "body" && name != "cc" && name != "bcc" && name != "to")
                return false;
            headers = amp == std::string_view::npos ? std::string_view{} : headers.substr(amp + 1);
        }
        return true;
    }
    return false;
}

bool SdlLinkOpener::OpenLink(std::string_view url) {
    if (!IsAllowedLink(url)) {
        Log::Warningf("Link refused: {}", url);
        return false;
    }
    if (!_launch) {
        Log::Infof("Link {} (headless: not opened)", url);
        return true;
    }
    // SDL needs a null-terminated string, which a string_view does not promise.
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

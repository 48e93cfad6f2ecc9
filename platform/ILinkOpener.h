// Opening web and mail links with the system's handler: the interface, the real opener and a recording fake.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Required.h"
class ILinkOpener {
public:
    ILinkOpener();
    virtual ~ILinkOpener();
    ILinkOpener(const ILinkOpener&) = delete;
    ILinkOpener& operator=(const ILinkOpener&) = delete;

    // The opener of the run (the last one made that still lives), or none.
    static ILinkOpener* Instance;
    static ILinkOpener& Get() { return RequireInstance(Instance, "ILinkOpener"); }

    // Only http and https links with a plain host (no user or password) and mailto links with an address
    // and no headers but subject, body, to, cc and bcc; no spaces, backslashes or control characters.
    // Links come from the remote configuration, so anything else is refused.
    static bool IsAllowedLink(std::string_view url);

    // Hands an allowed link to the system; false (logged) for a refused link or a failing handler.
    virtual bool OpenLink(std::string_view url) = 0;
};

// The system's handler through SDL. Headless runs only log the link: no browser starts under a test.
class SdlLinkOpener final : public ILinkOpener {
public:
    explicit SdlLinkOpener(bool launch) : _launch(launch) {}
    bool OpenLink(std::string_view url) override;

private:
    bool _launch;
};

// Remembers the links it was asked to open, allowed or not (tests read `opened`).
class RecordingLinkOpener final : public ILinkOpener {
public:
    bool OpenLink(std::string_view url) override;

    std::vector<std::string> opened;  // the allowed links, in order
    std::vector<std::string> refused;
};

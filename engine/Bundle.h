// The content bundle "mainab.hirez": a zip archive mounted read-only with PhysFS.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Required.h"
class Bundle final {
public:
    static constexpr const char* FILE_NAME = "mainab.hirez";

    Bundle();
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    static Bundle* Instance;

    static Bundle& Get() { return RequireInstance(Instance, "Bundle"); }

    // Mounts an archive (or, for development, a folder); false, with the reason logged, when it cannot.
    bool Mount(const std::string& path);
    bool IsLoaded() const { return _loaded; }

    bool Exists(const std::string& path) const;
    std::optional<std::string> Read(const std::string& path) const;
    std::vector<std::string> List(const std::string& folder) const;

private:
    bool _loaded = false;
    std::vector<std::string> _mounted;
};
